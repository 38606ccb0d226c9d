/*
 * Shows the items that match a search text in a read-only grid, one row per item. Both
 * constructors end in search(), which stores the text, fetches the rows through ItemSearch and has
 * fillGrid() redraw the table from them. The Columns table drives the headings, the field lookups
 * and the cell formats, so the grid's column count and order follow it.
 */
#include "masters/inventory/SearchItem.h"

#include "data/Database.h"
#include "masters/inventory/ItemSearch.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Column
{
    // Name under which fillGrid() looks the value up in the recordset, so it must match a field
    // the search returns.
    const char* field;
    const char* caption;
    // Right-aligned and printed with Format::Money; the balance uses this too, not just the price.
    bool money;
};

const Column Columns[] = {
    {"ItemCode", "Item Code", false},    {"ItemName", "Item Name", false},
    {"CatName", "Category Name", false}, {"SubCatName", "Sub Category Name", false},
    {"BrandName", "Brand Name", false},  {"SellingPrice", "Selling Price", true},
    {"SumOfBal", "Balance", true},       {"Unit", "Unit", false},
};

} // namespace

SearchItem::SearchItem(AppContext& ctx, QWidget* parent) : SearchItem(ctx, welcomeSearchText(), parent) {}

SearchItem::SearchItem(AppContext& ctx, const QString& text, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("SearchItem"));
    setWindowTitle(QStringLiteral("Search Item"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const int count = int(std::size(Columns));
    m_grid = new QTableWidget(0, count, this);
    m_grid->setObjectName(QStringLiteral("ItemGrid"));
    for (int c = 0; c < count; ++c)
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(Columns[c].caption)));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_grid);
    resize(960, 480);

    // Comes last because fillGrid() writes into m_grid and needs its columns in place.
    search(text);
}

QString SearchItem::welcomeSearchText()
{
    for (QWidget* w : QApplication::allWidgets()) {
        // A widget named "Navigation" without a "SearchBox" is passed over and the loop goes on to
        // the next one.
        if (w->objectName() != QStringLiteral("Navigation"))
            continue;
        if (const auto* box = w->findChild<QLineEdit*>(QStringLiteral("SearchBox")))
            return box->text();
    }
    return {};
}

void SearchItem::search(const QString& text)
{
    m_text = text;
    try {
        m_rows = ItemSearch::find(m_ctx, text);
    } catch (const DbError& e) {
        // Dropping the earlier rows keeps old results from standing under the new text; the grid
        // is then refilled as empty.
        m_rows = Recordset();
        Msg::info(this, QStringLiteral("Search Item"), e.text());
    }
    fillGrid();
}

void SearchItem::fillGrid()
{
    // Going through zero rows discards the old cells and the current cell before the new rows are
    // made.
    m_grid->setRowCount(0);
    m_grid->setRowCount(m_rows.recordCount());
    for (int r = 0; r < m_rows.recordCount(); ++r)
        for (int c = 0; c < int(std::size(Columns)); ++c) {
            const QVariant v = m_rows.value(r, QString::fromLatin1(Columns[c].field));
            auto* cell =
                new QTableWidgetItem(Columns[c].money ? Format::value(v, Format::Money) : Format::value(v));
            if (Columns[c].money)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, cell);
        }
    // Every heading and value reads whole; a wide list scrolls sideways.
    m_grid->resizeColumnsToContents();
    if (m_rows.recordCount() > 0)
        m_grid->setCurrentCell(0, 0);
}

void SearchItem::done(int result)
{
    // Accepting and rejecting both pass through done(), so the rows are closed on either way out,
    // before QDialog announces the result.
    m_rows.close();
    QDialog::done(result);
}
