#pragma once

#include "reports/common/LedgerPrintWindow.h"

// "Print Inventory Ledgers": the item ledgers of all items, of a category or sub-category, or of
// a range of codes (StockBinRptMulti), after the stock running balances are rewritten.
class PrintBins : public LedgerPrintWindow
{
    Q_OBJECT
public:
    explicit PrintBins(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void rewrite(const std::function<void()>& beat) override;
    Print::ReportData data(const Chosen& chosen) override;
    Print::Layout layout(const LedgerPrintOptions& shown) const override;
};
