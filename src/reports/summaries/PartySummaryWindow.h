#pragma once

#include "reports/summaries/PartySummary.h"
#include "reports/summaries/SummaryWindow.h"

// SaleReportParty / PurchaseReportParty: what each customer bought or each vendor sold in the
// year, returns taken off, with the signed totals under the grid.
class PartySummaryWindow : public SummaryWindow
{
    Q_OBJECT
public:
    PartySummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

protected:
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    PartySummary m_query;
    PartySummary::Run m_run;
};
