/*
 * Shows the sale or purchase documents in a table with a row of total boxes beneath, and passes
 * the same query to print and export. run() computes the totals before it shows the pages, both
 * from one copy of the filter, and keeps them because exportSheet() needs the document counts.
 */
#include "reports/trade/TradeSummaryWindow.h"

#include "print/Format.h"
#include "reports/trade/TradePrint.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"

#include <QTableView>

namespace {

QList<PagedRowsModel::Column> columns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Money;
    // The second text of each entry is a name from TradeSummary::fields(). Sales show their own
    // DocNo as the invoice number, purchases the vendor's D1.
    return {{"    Invoice No.", sale ? "DocNo" : "D1", {}, Qt::AlignHCenter},
            {"         Date", "TranDate", Format::LineDate, Qt::AlignHCenter},
            {sale ? "Customer" : "Vendor", "Text1", {}},
            {"    Quantity", "TotCrtn", money, Qt::AlignRight},
            {"      Bonus", "TotBonus", money, Qt::AlignRight},
            {"    Gross Amount", "TotGross", money, Qt::AlignRight},
            {"        Discount", "TotDiscount", money, Qt::AlignRight},
            {"        Carriage", "TotCarriage", money, Qt::AlignRight},
            {"      Net Amount", "TotAmount", money, Qt::AlignRight}};
}

} // namespace

TradeSummaryWindow::TradeSummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : TradeReportWindow(ctx, side, {QStringLiteral("SaleReport"), QStringLiteral("PurchaseReport")},
                        {QStringLiteral("Sale Report"), QStringLiteral("Purchase Report")}, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    // The order of these boxes is the order in which showTotals() receives its values and
    // totalTexts() is indexed. They must exist before display() is called.
    makeResult(columns(side), {{"TC"}, {"TB"}, {"TGr"}, {"TD"}, {"TFr"}, {"TIn"}, {"TEx", false}});
    display(); // opens on the whole year
}

void TradeSummaryWindow::run()
{
    const TradeFilter f = filter();
    m_totals = m_query.totals(f);
    showPages(m_query, f);
    // Same order as the boxes: carriage goes to TFr, amount to TIn and exTax to TEx.
    showTotals({m_totals.crtn, m_totals.bonus, m_totals.gross, m_totals.discount, m_totals.carriage,
                m_totals.amount, m_totals.exTax});
}

void TradeSummaryWindow::print()
{
    printPreview(TradePrint::summaryLayout(m_ctx, heading()), TradePrint::summaryRows(m_query, m_ran));
}

void TradeSummaryWindow::exportSheet()
{
    // The sheet's totals are the boxes' texts, the hidden TEx among them: Gross, Discount, Total,
    // Carriage, Net.
    const QStringList boxes = totalTexts();
    // Picked by box position so the figures read as a sum: gross 1050 less discount 100 is 950,
    // plus carriage 50 is net 1000.
    const XlsxExport x = TradePrint::summarySheet(
        heading(), rowsReader(), m_totals.mainDocuments + m_totals.returnDocuments,
        {boxes.value(2), boxes.value(3), boxes.value(6), boxes.value(4), boxes.value(5)});
    x.exportAndOpen(XlsxExport::tempPath(windowTitle()), this);
}
