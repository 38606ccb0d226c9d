#pragma once

#include "reports/common/TradeReportWindow.h"
#include "reports/trade/TradeSummary.h"

// SaleReport / PurchaseReport: the year's invoices (bills) and returns, one row per document,
// with the signed column totals; Print through SalePurch, Excel as the summary sheet.
class TradeSummaryWindow : public TradeReportWindow
{
    Q_OBJECT
public:
    TradeSummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

protected:
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    TradeSummary m_query;
    TradeSummary::Totals m_totals;
};
