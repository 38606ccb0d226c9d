/*
 * Shows the item summary of one trade side in a window, prints it and exports it. The shown rows
 * and the printed ones come from the same query object but from separate reads, since the print
 * needs the items without the category filters. The sheet is built from what the window already
 * shows.
 */
#include "reports/summaries/ItemSummaryWindow.h"

#include "print/Format.h"
#include "reports/summaries/SummaryPrint.h"
#include "shell/AppContext.h"

namespace {

// Columns are tied to the result by field name, not by caption: the one headed Quantity shows
// Crtns, while the moved quantity is not among them.
QList<PagedRowsModel::Column> columns()
{
    const QString money = Format::Money;
    return {{"        Item Code", "ItemCode", {}, Qt::AlignHCenter},
            {"Item Name", "ItemName", {}},
            {"        Quantity", "Crtns", money, Qt::AlignRight},
            {"         Bonus", "Bonuss", money, Qt::AlignRight},
            {"         Amount", "ItemValues", money, Qt::AlignRight},
            {"   Minimum Rate", "MinRate", money, Qt::AlignRight},
            {"   Maximum Rate", "MaxRate", money, Qt::AlignRight},
            {"    Average Rate", "AvgRate", money, Qt::AlignRight}};
}

} // namespace

// The query takes its year from the context here and keeps it for the life of the window.
ItemSummaryWindow::ItemSummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : SummaryWindow(ctx, side, {QStringLiteral("SaleReportItem"), QStringLiteral("PurchaseReportItem")},
                    {QStringLiteral("Item Sale Summary"), QStringLiteral("Item Purchase Summary")}, parent,
                    Panel::Items),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    // The columns and the single total must exist before display() is called to fill them.
    makeResult(columns(), {{"Tot"}});
    display(); // opens on the whole year
}

void ItemSummaryWindow::run()
{
    // Both defaults of run() apply: category filters on, kept sums used when they can answer.
    const QList<QVariantList> rows = m_query.rows(m_query.run(filter()));
    showSummary(ItemSummary::fields(), rows);
    showTotals({ItemSummary::total(rows)});
}

void ItemSummaryWindow::print()
{
    // The print's groups take the category filters; its items are read without them.
    const TradeFilter f = filter();
    printPreview(SummaryPrint::itemLayout(m_ctx, heading()),
                 SummaryPrint::itemRows(*m_ctx.AppConn, m_query, m_query.run(f, false), f));
}

void ItemSummaryWindow::exportSheet()
{
    openSheet(SummaryPrint::itemSheet(heading(), shownRows(), totalTexts()));
}
