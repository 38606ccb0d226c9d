/*
 * Shows the register's lines and totals in a window, for sales or purchases. run() reads the
 * totals and pages for the current filter and keeps the totals, whose line counts exportSheet()
 * uses later.
 */
#include "reports/trade/TradeRegisterWindow.h"

#include "print/Format.h"
#include "reports/trade/TradePrint.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"

namespace {

// Each column finds its value by a name from TradeRegister::fields(). The Tot columns are used for
// quantity and amounts so that returns show negative; Rate stays unsigned.
QList<PagedRowsModel::Column> columns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Money;
    return {{"  Invoice No.", sale ? "DocNo" : "D1", {}, Qt::AlignHCenter},
            {"     Date", "TranDate", Format::LineDate, Qt::AlignHCenter},
            {sale ? "Customer" : "Vendor", "Text1", {}},
            {"  Item Code", "ItemCode", {}},
            {"Item Name", "ItemName", {}},
            {"   Quantity", "TotCrtn", money, Qt::AlignRight},
            {"    Bonus", "TotBonus", money, Qt::AlignRight},
            {"      Rate", "Rate", money, Qt::AlignRight},
            {"Gross Amount", "TotExAmt", money, Qt::AlignRight},
            {"  Discount", "TotDiscount", money, Qt::AlignRight},
            {"  Net Amount", "TotInAmt", money, Qt::AlignRight}};
}

} // namespace

TradeRegisterWindow::TradeRegisterWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : TradeReportWindow(ctx, side,
                        {QStringLiteral("SaleReportRegister"), QStringLiteral("PurchaseReportRegister")},
                        {QStringLiteral("Sale Register"), QStringLiteral("Purchase Register")}, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    // Comes before display() because showTotals() fills the boxes made here, matching them by
    // position: gross, discount, net.
    makeResult(columns(side), {{"TEx"}, {"TDisc"}, {"TIn"}});
    display(); // opens on the whole year
}

void TradeRegisterWindow::run()
{
    const TradeFilter f = filter();
    m_totals = m_query.totals(f);
    showPages(m_query, f);
    showTotals({m_totals.gross, m_totals.discount, m_totals.net});
}

void TradeRegisterWindow::print()
{
    // The rows take m_ran, not a fresh reading of the boxes through filter().
    printPreview(TradePrint::registerLayout(m_ctx, heading()), TradePrint::registerRows(m_query, m_ran));
}

void TradeRegisterWindow::exportSheet()
{
    // The count is only approximate: kept sums may include sales whose customer has left the
    // chart, which the rows omit.
    const XlsxExport x = TradePrint::registerSheet(heading(), rowsReader(),
                                                   m_totals.mainLines + m_totals.returnLines, totalTexts());
    x.exportAndOpen(XlsxExport::tempPath(windowTitle()), this);
}
