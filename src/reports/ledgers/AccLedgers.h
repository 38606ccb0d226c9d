#pragma once

#include "reports/common/LedgerWindow.h"
#include "reports/ledgers/AccLedgerPrint.h"
#include "reports/ledgers/AccountLedger.h"

#include <optional>

// The account ledger window "Accounts Ledgers": one account's ledger for the year or a period,
// with the balance brought forward, the running balance of every line and the totals; prints,
// exports, and opens a line's document on a double-click or Return.
class AccLedgers : public LedgerWindow
{
    Q_OBJECT
public:
    explicit AccLedgers(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the ledger for the account in the code box and the period as the window shows it.
    void ShowLedger();

protected:
    void showLedger() override { ShowLedger(); }
    void print() override;
    void exportSheet() override;

private:
    // What the last run showed: what its print and sheet are made of.
    AccLedgerPrint::Heading m_shown;
    std::optional<AccountLedger::Figures> m_figures;
};
