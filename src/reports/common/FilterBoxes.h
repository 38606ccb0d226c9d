#pragma once

#include <QDate>
#include <QString>

class MatchCombo;
class QDateEdit;
class QWidget;
class Recordset;

// The pickers of the report filter panels, made alike in every window: a period date box
// ("dd-MM-yyyy", a calendar, 1 January 2000 to 31 December 2030) and a drop-down over rows that
// must match one of them.
namespace FilterBoxes {

QDateEdit* dateBox(QWidget* parent, const QString& name, const QDate& date = {});
MatchCombo* listBox(QWidget* parent, const QString& name, const Recordset& rows, const QString& idColumn,
                    const QString& nameColumn);

} // namespace FilterBoxes
