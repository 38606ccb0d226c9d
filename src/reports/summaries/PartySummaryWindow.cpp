/*
 * Runs one side's party summary, fills the grid and the totals boxes from it, and passes its
 * figures on to the print and the sheet. The constructor builds the columns and boxes before
 * display(), as run() needs the boxes in place. run() leaves its sums in m_run, from which print()
 * gets its rows, while exportSheet() takes the rows and box texts already shown.
 */
#include "reports/summaries/PartySummaryWindow.h"

#include "print/Format.h"
#include "reports/summaries/SummaryPrint.h"
#include "shell/AppContext.h"

#include <QLineEdit>

namespace {

QList<PagedRowsModel::Column> columns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Money;
    return {{sale ? "Customer Code" : "   Vendor Code", "PartyCode2", {}, Qt::AlignHCenter},
            {sale ? "Customer Name" : "Vendor Name", "Text1", {}},
            {" No. of Invoices", "TotInvoices", Format::Whole, Qt::AlignHCenter},
            {"     Gross Total", "TotGross", money, Qt::AlignRight},
            {"      Discount", "TotDiscount", money, Qt::AlignRight},
            {"          Total", "TotExTax", money, Qt::AlignRight},
            {"Carriage / Freight", "TotCarriage", money, Qt::AlignRight},
            {"       Net Total", "TotTrAmount", money, Qt::AlignRight}};
}

} // namespace

PartySummaryWindow::PartySummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : SummaryWindow(ctx, side, {QStringLiteral("SaleReportParty"), QStringLiteral("PurchaseReportParty")},
                    {QStringLiteral("Party Sale Summary"), QStringLiteral("Party Purchase Summary")}, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    // The boxes stand in the order in which run() passes its values to showTotals() and
    // partySheet() sets the texts under its last six columns, so a box moved here must move there
    // too.
    makeResult(columns(side), {{"TotInv"}, {"TotGr"}, {"TotDisc"}, {"TotExc"}, {"TotFr"}, {"TotInc"}});
    display(); // opens on the whole year
}

void PartySummaryWindow::run()
{
    // Kept in the member because print() builds its rows from these sums: it prints the last run,
    // even if the filter has been changed since.
    m_run = m_query.run(filter());
    const QList<QVariantList> rows = m_query.rows(m_run);
    showSummary(PartySummary::fields(), rows);
    const PartySummary::Totals t = PartySummary::totals(rows);
    showTotals({t.invoices, t.gross, t.discount, t.exTax, t.carriage, t.net});
    // A count, not an amount.
    findChild<QLineEdit*>(QStringLiteral("TotInv"))->setText(Format::number(t.invoices, "#,##0; (#,##0)"));
}

void PartySummaryWindow::print()
{
    printPreview(SummaryPrint::partyLayout(m_ctx, heading()), SummaryPrint::partyRows(m_query, m_run));
}

void PartySummaryWindow::exportSheet()
{
    openSheet(SummaryPrint::partySheet(heading(), shownRows(), totalTexts()));
}
