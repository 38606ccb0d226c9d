#include "masters/inventory/ChartofInventory.h"

#include "data/Database.h"
#include "masters/inventory/ItemSelectable.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char* field;
    const char* caption; // empty: hidden
    int twips;
};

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

} // namespace

ChartofInventory::ChartofInventory(AppContext& ctx, QWidget* parent, ItemSelectable* editor)
    : QDialog(parent), m_ctx(ctx), m_editor(editor ? editor : dynamic_cast<ItemSelectable*>(parent)),
      m_finder(*ctx.AppConn)
{
    setObjectName(QStringLiteral("ChartofInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(QStringLiteral("Chart of Inventory"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setMaxLength(250);
    m_search->installEventFilter(this);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("RefBttn"));
    m_refresh->setAutoDefault(false);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("InvCode"));
    m_code->setReadOnly(true);
    m_code->hide();

    const int count = int(std::size(Columns));
    m_grid = new QTableWidget(0, count, this);
    m_grid->setObjectName(QStringLiteral("InvGrid"));
    for (int c = 0; c < count; ++c) {
        const QString caption = QString::fromLatin1(Columns[c].caption);
        m_grid->setHorizontalHeaderItem(
            c, new QTableWidgetItem(caption.isEmpty() ? QString::fromLatin1(Columns[c].field) : caption));
        if (caption.isEmpty())
            m_grid->setColumnHidden(c, true);
        else
            m_grid->setColumnWidth(c, Columns[c].twips / 15);
    }
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->viewport()->installEventFilter(this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Item"), this));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_refresh);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(searchRow);
    outer->addWidget(m_grid, 1);
    resize(900, 480);

    connect(m_refresh, &QPushButton::clicked, this, &ChartofInventory::refresh);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &ChartofInventory::currentRowChanged);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ChartofInventory::headingClicked);
    refresh();
}

void ChartofInventory::refresh()
{
    try {
        m_finder.reload();
    } catch (const DbError& e) {
        m_finder.rows() = Recordset();
        Msg::info(this, QStringLiteral("Chart of Inventory"), e.text());
    }
    m_search->clear();
    fillGrid();
}

void ChartofInventory::searchKeyReleased()
{
    // Each key narrows from the whole list, so a text that matched nothing can still be
    // corrected or emptied without Refresh.
    if (m_finder.rows().sourceCount() == 0)
        return;
    try {
        m_finder.narrow(m_search->text());
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Chart of Inventory"), e.text());
    }
    fillGrid();
}

void ChartofInventory::headingClicked(int column)
{
    if (column < 0 || column >= int(std::size(Columns)))
        return;
    if (m_finder.sortByHeading(QString::fromLatin1(Columns[column].caption)))
        fillGrid();
}

void ChartofInventory::fillGrid()
{
    const Recordset& rows = m_finder.rows();
    m_grid->setRowCount(0);
    m_grid->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < int(std::size(Columns)); ++c) {
            const QVariant v = rows.value(r, QString::fromLatin1(Columns[c].field));
            m_grid->setItem(r, c, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
    if (rows.recordCount() > 0)
        m_grid->setCurrentCell(0, 0);
    currentRowChanged();
}

void ChartofInventory::currentRowChanged()
{
    const int r = m_grid->currentRow();
    const QTableWidgetItem* item = r >= 0 ? m_grid->item(r, CodeColumn) : nullptr;
    m_code->setText(item ? item->text() : QString());
}

void ChartofInventory::pick()
{
    if (m_code->text().isEmpty())
        return;
    const int r = m_grid->currentRow();
    if (m_editor)
        m_editor->selectItem(m_grid->item(r, CatColumn)->text(), m_grid->item(r, SubCatColumn)->text(),
                             m_code->text());
    accept();
}

bool ChartofInventory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyRelease) {
        searchKeyReleased();
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press has made its row current already; an empty list leaves InvCode empty.
        pick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ChartofInventory::done(int result)
{
    m_finder.rows().close();
    QDialog::done(result);
}
