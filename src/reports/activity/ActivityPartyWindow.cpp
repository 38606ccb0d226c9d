/*
 * Shows one grid of parties with their activity and a line of totals. run() reads all rows for the
 * current filter at once, puts them in the model and derives the totals from that same recordset,
 * so the grid and its totals agree. It also stores the heading, and print() later builds the
 * report from the model's rows and that heading without a new query.
 */
#include "reports/activity/ActivityPartyWindow.h"

#include "print/Format.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"
#include "ui/RecordsetModel.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {

QList<RecordsetModel::Column> columns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Plain;
    return {{sale ? "Customer" : "Vendor", "AccName", {}},
            {"Employee", "EmpName", {}},
            {sale ? "   Total Sales" : "Total Purchase", "TrAmounts", money, Qt::AlignRight},
            {sale ? " Amt. Received" : "     Amt. Paid", "Payments", money, Qt::AlignRight},
            {sale ? "Sale Return" : "Pur. Return", "Returns", money, Qt::AlignRight},
            {"  W.H. Tax", "WHTaxs", money, Qt::AlignRight},
            {"   Adv. Adj.", "AdvAdjs", money, Qt::AlignRight},
            {"  Discount", "Discounts", money, Qt::AlignRight},
            {" Total Realized", "TotPayments", money, Qt::AlignRight},
            {"      Balance", "TotBalance", money, Qt::AlignRight}};
}

} // namespace

ActivityPartyWindow::ActivityPartyWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : ActivityReportWindow(
          ctx, side,
          {QStringLiteral("SaleActivityReportParty"), QStringLiteral("PurchaseActivityReportParty")},
          {QStringLiteral("Sale Activity Report - Customer Wise"),
           QStringLiteral("Purchase Activity Report - Party Wise")},
          parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    m_model = new RecordsetModel(columns(side), this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 0);
    body()->addWidget(m_grid, 1);
    m_totals = addTotalsFrame(QStringLiteral("DetailTotals"), QStringLiteral("MLbl"),
                              {"InvTxt", "RecTxt", "RetTxt", "WHTxt", "AdvTxt", "DisTxt", "CrTxt", "BalTxt"});
    // Last, because run() needs the model, the grid and the totals boxes.
    display(); // opens on every party of the year
}

void ActivityPartyWindow::run()
{
    hidePartyList();
    const Recordset rows = m_query.rows(filter());
    m_model->setRows(rows);
    m_ran = heading();
    const PartyActivity::Totals t = PartyActivity::totals(rows);
    // Matched by position to the eight boxes named in the constructor: the total realized goes to
    // CrTxt and the balance to BalTxt.
    showTotals(m_totals, {t.amounts, t.payments, t.returns, t.whTaxes, t.advances, t.discounts, t.totPayments,
                          t.balance});
    // With no rows there is no index to select.
    if (rows.recordCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void ActivityPartyWindow::print()
{
    // Printed from what the grid holds, so the paper matches the screen even if the filter fields
    // were edited after the run.
    const Recordset& rows = m_model->rows();
    const QStringList fields = ActivityPrint::partyFields(m_side);
    QList<QVariantList> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        // Each output row follows the order of fields, the same list given to ReportData, so the
        // value at position 2 belongs to the field at position 2.
        for (const QString& f : fields)
            values << rows.value(r, f);
        out << values;
    }
    preview(ActivityPrint::partyLayout(m_ctx, m_ran), Print::ReportData(fields, out));
}
