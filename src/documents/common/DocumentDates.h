#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QDateEdit;
class QWidget;
struct AppContext;

// The date pickers of the document and Find windows.
namespace DocumentDates {

inline const QDate First{2000, 1, 1};
inline const QDate Last{2030, 12, 31};

// A picker over First..Last showing dd-MM-yyyy.
QDateEdit* picker(QWidget* parent, const QString& objectName);

// A date typed into a text box: as the boxes show dates (dd/MM/yyyy), with dashes, or in the
// stored form (yyyy-MM-dd); blanks around it allowed. nullopt when it reads as none.
std::optional<QDate> read(const QString& typed);

// Where a picker preset from the year starts: today inside the year (both ends included),
// else the year's first day.
QDate preset(const AppContext& ctx, const QDate& today = QDate::currentDate());

} // namespace DocumentDates
