#pragma once

#include "reports/common/ReportWindow.h"

#include <QDate>

class LineOpener;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

// The journal report window "Journal Report": every ledger line of a period across accounts
// and types, cancelled documents' lines marked, with the period's totals; prints the list and
// opens a line's document on a double-click or Return.
class DailyJournal : public ReportWindow
{
    Q_OBJECT
public:
    explicit DailyJournal(AppContext& ctx, QWidget* parent = nullptr);

    // Lists the period as the date boxes now show it and sums it.
    void LoadJournal();

    PagedRowsModel* journalModel() const { return m_model; }

protected:
    void run() override;
    void print() override;

private:
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTableView* m_grid;
    PagedRowsModel* m_model;
    QLineEdit* m_totalDr;
    QLineEdit* m_totalCr;
    QLabel* m_tranType;
    LineOpener* m_lines;
    // The period of the last run: what its print is made of.
    QDate m_shownFrom, m_shownTo;
};
