#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/ledgers/AccLedgerPrint.h"
#include "reports/ledgers/AccountLedger.h"

#include <optional>

class AccountPickBox;
class LineOpener;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The account ledger window "Accounts Ledgers": one account's ledger for the year or a period,
// with the balance brought forward, the running balance of every line and the totals; prints,
// exports, and opens a line's document on a double-click or Return.
class AccLedgers : public ReportWindow
{
    Q_OBJECT
public:
    explicit AccLedgers(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the ledger for the account in the code box and the period as the window shows it.
    void ShowLedger();

    PagedRowsModel* ledgerModel() const { return m_model; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    AccountPickBox* m_pick;
    QCheckBox* m_dateOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_ob[3];
    QTableView* m_grid;
    PagedRowsModel* m_model;
    QLineEdit* m_totalDr;
    QLineEdit* m_totalCr;
    QLineEdit* m_balance;
    QLineEdit* m_status;
    QLabel* m_tranType;
    // The current line's document opens in its own window (double-click, Return).
    LineOpener* m_lines;
    QPushButton* m_multi;
    // What the last run showed: what its print and sheet are made of.
    AccLedgerPrint::Heading m_shown;
    std::optional<AccountLedger::Figures> m_figures;
};
