/*
 * Builds four tick boxes with their controls on a report window and tells what each ticked one
 * selects. The position in m_opts ties the parts together: 0 is the party, 1 the employee, 2 the
 * party type and 3 the period, and the layout, getters and checks rely on that order. The checks
 * belong before the getters, which convert what is picked without testing it.
 */
#include "reports/common/PartyFilters.h"

#include "data/Database.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

DateBox* dateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* box = new DateBox(date, parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    box->setCalendarPopup(true);
    box->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    return box;
}

QString verb(ReportWindow::Action action)
{
    return action == ReportWindow::Action::Print ? QStringLiteral("print") : QStringLiteral("view");
}

} // namespace

// Both lists are filled here, so ctx.AppConn must be set before this runs. level1 picks the
// accounts offered and the party types read; 120 also gives the customer wording, and any other
// value the vendor wording. The lists are read once, so rows added later do not show in this
// window.
PartyFilters::PartyFilters(AppContext& ctx, ReportWindow* window, int level1) : m_customers(level1 == 120)
{
    const Database& db = *ctx.AppConn;
    m_party = CodePickBox::accounts(ctx, window, CodePickBox::Single, {level1},
                                    {{QStringLiteral("ACodeTxt")},
                                     {QStringLiteral("Acc")},
                                     QStringLiteral("AccCodeList"),
                                     QStringLiteral("AListTimer")});
    m_employees = listBox(window, QStringLiteral("EmployeeList"),
                          db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName")),
                          QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    m_types =
        listBox(window, QStringLiteral("SubList"),
                db.query(QStringLiteral(
                             "SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ? ORDER BY L2AccName"),
                         {level1}),
                QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from = dateBox(window, QStringLiteral("DateFrom"), opening.from);
    m_to = dateBox(window, QStringLiteral("DateTo"), opening.to);
    m_endLbl = new QLabel(QStringLiteral("To"), window);
    m_endLbl->setObjectName(QStringLiteral("EndLbl"));

    const QString party = m_customers ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    // The controls given with each option are the ones it governs, and the order of these four
    // calls fixes the indexes used everywhere below.
    m_opts << window->addOption(QStringLiteral("SelectionOpt0"), party,
                                {m_party->codeBox(), m_party->nameBox()});
    m_opts << window->addOption(QStringLiteral("SelectionOpt1"), QStringLiteral("Employee"), {m_employees});
    m_opts << window->addOption(QStringLiteral("SelectionOpt2"), party + QStringLiteral(" Type"), {m_types});
    m_opts << window->addOption(QStringLiteral("SelectionOpt3"), QStringLiteral("Period From"),
                                {m_from, m_to});
}

MatchCombo* PartyFilters::listBox(QWidget* parent, const QString& name, const Recordset& rows,
                                  const QString& id, const QString& shown)
{
    auto* box = new MatchCombo(parent);
    box->setObjectName(name);
    box->setRows(rows, id, shown);
    return box;
}

// Only positions the widgets, which already exist. With first = 1 the party is on row 1 and the
// period on row 4. The name box spans columns 2 and 3 and the two lists span 1 to 3, so they end
// level with the second date.
void PartyFilters::place(QGridLayout* grid, int first) const
{
    grid->addWidget(m_opts[0], first, 0);
    grid->addWidget(m_party->codeBox(), first, 1);
    grid->addWidget(m_party->nameBox(), first, 2, 1, 2);
    grid->addWidget(m_opts[1], first + 1, 0);
    grid->addWidget(m_employees, first + 1, 1, 1, 3);
    grid->addWidget(m_opts[2], first + 2, 0);
    grid->addWidget(m_types, first + 2, 1, 1, 3);
    grid->addWidget(m_opts[3], first + 3, 0);
    grid->addWidget(m_from, first + 3, 1);
    grid->addWidget(m_endLbl, first + 3, 2);
    grid->addWidget(m_to, first + 3, 3);
}

// An unticked box gives nullopt, meaning no filter, whatever the controls still hold. When ticked,
// text that is not a number converts to 0 rather than nullopt, so partyCheck() should have passed
// first.
std::optional<qint64> PartyFilters::party() const
{
    if (!m_opts[0]->isChecked())
        return std::nullopt;
    return m_party->code().toLongLong();
}

std::optional<qint64> PartyFilters::employee() const
{
    if (!m_opts[1]->isChecked())
        return std::nullopt;
    return m_employees->matchedId().toLongLong();
}

std::optional<qint64> PartyFilters::partyType() const
{
    if (!m_opts[2]->isChecked())
        return std::nullopt;
    return m_types->matchedId().toLongLong();
}

// from() and to() return their dates whether or not this is ticked, so a caller must ask here
// before it limits by them.
bool PartyFilters::period() const
{
    return m_opts[3]->isChecked();
}

QDate PartyFilters::from() const
{
    return m_from->date();
}

QDate PartyFilters::to() const
{
    return m_to->date();
}

// The condition is true when the report may go on: an unticked box passes at once, a ticked one
// needs a match in the list. It reads the controls when it is called, not when the check is made,
// and holds this object's pointer, so the object must outlive the check.
ReportWindow::Check PartyFilters::typeCheck() const
{
    // Its words are the same on Print.
    return {[this] { return !m_opts[2]->isChecked() || m_types->matches(); },
            m_customers ? QStringLiteral("Invalid Customer Type") : QStringLiteral("Invalid Vendor Type"),
            m_customers ? QStringLiteral("Select a valid customer type to view report")
                        : QStringLiteral("Select a valid vendor type to view report"),
            m_types};
}

ReportWindow::Check PartyFilters::partyCheck(ReportWindow::Action action) const
{
    // The %1 takes the verb, giving "Select a valid party to print report" for Print and "view"
    // for any other action.
    return {[this] { return !m_opts[0]->isChecked() || m_party->hasCode(); }, QStringLiteral("Invalid Party"),
            QStringLiteral("Select a valid party to %1 report").arg(verb(action)), m_party->codeBox()};
}

ReportWindow::Check PartyFilters::employeeCheck(ReportWindow::Action action) const
{
    return {[this] { return !m_opts[1]->isChecked() || m_employees->matches(); },
            QStringLiteral("Invalid Employee"),
            QStringLiteral("Select a valid employee to %1 report").arg(verb(action)), m_employees};
}
