#pragma once

#include "print/ReportData.h"
#include "reports/common/ReportWindow.h"
#include "reports/ledgers/AccLedgerMulti.h"

#include <optional>

class AccountPickBox;
class MatchCombo;
class OneShotTimer;
class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QRadioButton;

// "Print Accounts Ledgers": prints the ledgers of all accounts, of a main or sub type, or of a
// range of codes, for the year or a period, each optionally on a new page. On opening it first
// rewrites the stored running balances of the year, which the print shows, and only then
// offers its options.
class PrintLedgers : public ReportWindow
{
    Q_OBJECT
public:
    explicit PrintLedgers(AppContext& ctx, QWidget* parent = nullptr);

    // Runs the rewrite due after opening (tests fire it instead of waiting).
    OneShotTimer* rewriteTimer() const { return m_timer; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    enum Choice { All = 0, MainType = 1, Range = 2 };
    Choice choice() const;
    void rewriteBalances();
    void choose(Choice c);
    void mainTypeChanged();

    QLabel* m_wait;
    QLabel* m_wait2;
    QProgressBar* m_waitBar;
    QWidget* m_frame;
    QRadioButton* m_options[3];
    MatchCombo* m_main;
    QCheckBox* m_subOpt;
    MatchCombo* m_sub;
    AccountPickBox* m_pick;
    QCheckBox* m_periodOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QCheckBox* m_newPage;
    OneShotTimer* m_timer;
    // What the last run built, printed once and let go.
    std::optional<Print::ReportData> m_data;
    AccLedgerMulti::Options m_shown;
};
