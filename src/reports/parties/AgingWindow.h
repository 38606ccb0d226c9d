#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/parties/Aging.h"

class AccountPickBox;
class MatchCombo;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class PagedRowsModel;

// AgingDebtors and AgingCreditors: every open invoice (bill) of the year, of all parties or one,
// optionally of one employee's customers, aged against today in both bucket sets; the Days Gap
// option only picks the set shown, totalled and printed. Opens with every open invoice.
class AgingWindow : public ReportWindow
{
    Q_OBJECT
public:
    AgingWindow(AppContext& ctx, Aging::Side side, QWidget* parent = nullptr);
    ~AgingWindow() override;

    // The rows of the last run, read as the grid scrolls.
    PagedRowsModel* model() const { return m_model; }
    int rowCount() const { return m_summary.rows; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    void showGap();

    Aging::Side m_side;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_select = nullptr;
    AccountPickBox* m_pick = nullptr;
    QCheckBox* m_byEmployee = nullptr;
    MatchCombo* m_employees = nullptr;
    QRadioButton* m_gap10 = nullptr;
    QRadioButton* m_gap30 = nullptr;
    QTableView* m_grid = nullptr;
    PagedRowsModel* m_model = nullptr;
    Aging::Summary m_summary;
    QList<QLineEdit*> m_totals; // T1..T9
};
