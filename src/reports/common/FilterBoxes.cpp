/*
 * Makes ready-configured filter controls, each owned by the parent passed and findable by its
 * object name.
 */
#include "reports/common/FilterBoxes.h"

#include "data/Recordset.h"
#include "ui/MatchCombo.h"

#include <QDateEdit>

namespace FilterBoxes {

QDateEdit* dateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    box->setCalendarPopup(true);
    box->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    // An invalid date, the default argument, leaves the control's own starting date. One outside
    // the range is moved to the nearer end: 5 March 2031 becomes 31-12-2030.
    if (date.isValid())
        box->setDate(date);
    return box;
}

MatchCombo* listBox(QWidget* parent, const QString& name, const Recordset& rows, const QString& idColumn,
                    const QString& nameColumn)
{
    auto* box = new MatchCombo(parent);
    box->setObjectName(name);
    box->setRows(rows, idColumn, nameColumn);
    return box;
}

} // namespace FilterBoxes
