#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/statements/TrialBalance.h"

class AccountPickBox;
class MatchCombo;
class PagedRowsModel;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTableView;
class QWidget;

// The trial balance window: every account, one main type, one sub type or a range of codes,
// for a period of the year, in six or two columns; both are computed by every run (which first
// works out the costs and the closing stock), printed in the shape shown and exported. A double
// click on an account opens its ledger.
class AccBalances : public ReportWindow
{
    Q_OBJECT
public:
    explicit AccBalances(AppContext& ctx, QWidget* parent = nullptr);

    // The last run's figures.
    const TrialBalance::Result& result() const { return m_result; }
    bool sixColumns() const;

    // Opens the ledger of the account on the grid's current row (right 240); nothing before a run.
    void openLedger();

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    void chooseScope();
    void mainTypeChanged();
    void showShape();
    TrialBalance::Selection selection() const;

    QRadioButton* m_all;
    QRadioButton* m_select;
    QRadioButton* m_range;
    MatchCombo* m_acc;
    QCheckBox* m_subType;
    MatchCombo* m_subList;
    AccountPickBox* m_pick;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QRadioButton* m_six;
    QRadioButton* m_two;
    PagedRowsModel* m_sixModel;
    PagedRowsModel* m_twoModel;
    QTableView* m_sixGrid;
    QTableView* m_twoGrid;
    QWidget* m_sixTotals;
    QWidget* m_twoTotals;
    QLineEdit* m_openBalance;
    QLineEdit* m_totalDr;
    QLineEdit* m_totalCr;
    QLineEdit* m_closeBalance;
    QLineEdit* m_tDr;
    QLineEdit* m_tCr;
    TrialBalance::Result m_result;
    bool m_ran = false;
};
