/*
 * Fills the general finder window with the item list and passes the chosen item to an editor. The
 * Columns table drives the grid: its order gives the field list for the base class, the headings,
 * the widths and the column indexes that pick() reads. Typing and heading clicks change the rows
 * inside m_finder, and fillGrid() then brings the grid into line with them.
 */
#include "masters/inventory/ChartofInventory.h"

#include "masters/common/DbGuard.h"
#include "masters/inventory/ItemSelectable.h"
#include "shell/AppContext.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

struct Column
{
    const char* field;
    const char* caption; // empty: hidden
    int twips;
};

// The order is fixed by CodeColumn, CatColumn and SubCatColumn below; inserting or moving an entry
// means changing those indexes too.
const Column Columns[] = {
    {"ItemCode", "Item Code", 1605},
    {"ItemName", "Item Name", 4005},
    {"CatID", "", 0},
    {"CatName", "Category Name", 2505},
    {"SubCatID", "", 0},
    {"SubCatName", "Sub Category Name", 2505},
    {"BrandName", "Brand Name", 2505},
};
constexpr int CodeColumn = 0;
constexpr int CatColumn = 2;
constexpr int SubCatColumn = 4;

QStringList fields()
{
    QStringList out;
    for (const Column& c : Columns)
        out << QString::fromLatin1(c.field);
    return out;
}

} // namespace

ChartofInventory::ChartofInventory(AppContext& ctx, QWidget* parent, ItemSelectable* editor)
    : FinderDialog({QStringLiteral("ChartofInventory"), QStringLiteral("Chart of Inventory"),
                    QStringLiteral("Search Item"), QStringLiteral("InvCode"), fields(), CodeColumn,
                    QSize(900, 480)},
                   parent),
      m_ctx(ctx), m_editor(editor ? editor : dynamic_cast<ItemSelectable*>(parent)), m_finder(*ctx.AppConn)
{
    for (int c = 0; c < int(std::size(Columns)); ++c) {
        const QString caption = QString::fromLatin1(Columns[c].caption);
        // A hidden column is still created, with its field name as heading, because pick() reads
        // the category and sub-category codes from the grid.
        m_grid->setHorizontalHeaderItem(
            c, new QTableWidgetItem(caption.isEmpty() ? QString::fromLatin1(Columns[c].field) : caption));
        if (caption.isEmpty())
            m_grid->setColumnHidden(c, true);
        else
            m_grid->setColumnWidth(c, Twips::toPixels(Columns[c].twips));
    }
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ChartofInventory::headingClicked);
    // Called in this constructor's body because m_finder exists only now, and virtual calls made
    // from the base constructor would not reach the overrides here.
    refresh();
}

void ChartofInventory::reload()
{
    m_finder.reload();
}

void ChartofInventory::searchKeyReleased()
{
    // Each key narrows from the whole list, so a text that matched nothing can still be
    // corrected or emptied without Refresh.
    if (m_finder.rows().sourceCount() == 0)
        return;
    DbGuard::run(this, windowTitle(), [this] { m_finder.narrow(m_search->text()); });
    fillGrid();
}

void ChartofInventory::headingClicked(int column)
{
    if (column < 0 || column >= int(std::size(Columns)))
        return;
    // The finder sorts by the visible caption, not the field name, and the grid is filled again
    // only when it returns true.
    if (m_finder.sortByHeading(QString::fromLatin1(Columns[column].caption)))
        fillGrid();
}

void ChartofInventory::pick()
{
    // Without a code there is no item to hand over, so the finder stays open.
    if (m_code->text().isEmpty())
        return;
    const int r = m_grid->currentRow();
    if (m_editor)
        m_editor->selectItem(m_grid->item(r, CatColumn)->text(), m_grid->item(r, SubCatColumn)->text(),
                             m_code->text());
    accept();
}
