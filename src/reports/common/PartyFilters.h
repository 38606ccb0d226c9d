#pragma once

#include "reports/common/ReportWindow.h"

#include <QDate>
#include <QList>

#include <optional>

class CodePickBox;
class DateBox;
class MatchCombo;
class QCheckBox;
class QGridLayout;
class QLabel;
class Recordset;
struct AppContext;

// The filters of the reports over one side's documents: SelectionOpt0 the party (ACodeTxt, Acc),
// SelectionOpt1 the employee (EmployeeList), SelectionOpt2 the party type (SubList, the AccLevel2
// rows of the side), SelectionOpt3 the period (DateFrom "To" DateTo); each box enables its
// controls, and a value counts only while its box is ticked.
//
//     m_parties = new PartyFilters(ctx, this, 120); // customers
//     m_parties->place(filters(), 1);
//     ... checks: m_parties->typeCheck(), partyCheck(action), employeeCheck(action)
//     ... f.party = m_parties->party();
class PartyFilters
{
public:
    // `level1`: 120 customers, 210 vendors (the pick list's parties and the party types' TypeID).
    PartyFilters(AppContext& ctx, ReportWindow* window, int level1);
    PartyFilters(const PartyFilters&) = delete;
    PartyFilters& operator=(const PartyFilters&) = delete;

    // A filter's drop-down over (id, name) rows.
    static MatchCombo* listBox(QWidget* parent, const QString& name, const Recordset& rows, const QString& id,
                               const QString& shown);

    // Rows first to first + 3 of columns 0 to 3.
    void place(QGridLayout* grid, int first) const;

    QCheckBox* option(int index) const { return m_opts.value(index); }
    CodePickBox* partyBox() const { return m_party; }
    MatchCombo* employeeList() const { return m_employees; }
    MatchCombo* typeList() const { return m_types; }
    DateBox* fromBox() const { return m_from; }
    DateBox* toBox() const { return m_to; }

    // The ticked filters' values.
    std::optional<qint64> party() const;
    std::optional<qint64> employee() const;
    std::optional<qint64> partyType() const;
    bool period() const;
    QDate from() const;
    QDate to() const;

    // A ticked filter that names nothing: its title, its words (the party's and the employee's
    // by the action) and the control that takes the focus.
    ReportWindow::Check typeCheck() const;
    ReportWindow::Check partyCheck(ReportWindow::Action action) const;
    ReportWindow::Check employeeCheck(ReportWindow::Action action) const;

private:
    bool m_customers;
    QList<QCheckBox*> m_opts;
    CodePickBox* m_party;
    MatchCombo* m_employees;
    MatchCombo* m_types;
    DateBox* m_from;
    DateBox* m_to;
    QLabel* m_endLbl;
};
