#pragma once

#include "reports/trade/TradeRegister.h"
#include "reports/common/TradeReportWindow.h"

// SaleReportRegister / PurchaseReportRegister: the year's invoice (bill) and return lines, one
// row per item line, with the signed amount totals; Print through SalePurchDetail, Excel as the
// register sheet.
class TradeRegisterWindow : public TradeReportWindow
{
    Q_OBJECT
public:
    TradeRegisterWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

protected:
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    TradeRegister m_query;
    TradeRegister::Totals m_totals;
};
