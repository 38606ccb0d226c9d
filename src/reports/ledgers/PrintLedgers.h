#pragma once

#include "reports/common/LedgerPrintWindow.h"

// "Print Accounts Ledgers": the ledgers of all accounts, of a main or sub type, or of a range of
// codes (AccLedgerMulti), after the running balances are rewritten.
class PrintLedgers : public LedgerPrintWindow
{
    Q_OBJECT
public:
    explicit PrintLedgers(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void rewrite(const std::function<void()>& beat) override;
    Print::ReportData data(const Chosen& chosen) override;
    Print::Layout layout(const LedgerPrintOptions& shown) const override;
};
