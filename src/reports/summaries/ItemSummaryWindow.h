#pragma once

#include "reports/summaries/ItemSummary.h"
#include "reports/summaries/SummaryWindow.h"

// SaleReportItem / PurchaseReportItem: what of each item was sold or bought in the year, returns
// taken off, with the lowest, highest and mean rate of its lines and the amounts' total.
class ItemSummaryWindow : public SummaryWindow
{
    Q_OBJECT
public:
    ItemSummaryWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

protected:
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    ItemSummary m_query;
};
