#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The program's number and date formats, written once and used by windows and layouts alike.
// Patterns follow the classic Format() conventions: number patterns of up to three sections
// (positive;negative;zero) where the negative section prints without a sign, and date
// patterns in which m and M both mean the month (minutes only right after an hour).
// Output is English whatever the machine's locale. Rounding and reading amounts back are
// money/Amount's.
namespace Format {

// Number patterns in use.
inline const QString Money = QStringLiteral("#,##0.00;(#,##0.00)"); // print layouts
inline const QString Grid = QStringLiteral("#,##0.00; (#,##0.00)"); // grids, totals blocks
inline const QString Entry = QStringLiteral("0.00; (0.00)");        // entry boxes
inline const QString EntryShort = QStringLiteral("#0.00; (#0.00)"); // some entry boxes
inline const QString Plain = QStringLiteral("0.00;(0.00)");
inline const QString Whole = QStringLiteral("#,##0;(#,##0)");
inline const QString TwoPlaces = QStringLiteral("0.00");
inline const QString Thousands = QStringLiteral("#,##0");

// Date patterns in use.
inline const QString HeadingDate = QStringLiteral("mmmm dd, yyyy"); // report headings
inline const QString StatusDate = QStringLiteral("mmm d, yyyy");    // status bar
inline const QString LineDate = QStringLiteral("dd-MM-yy");         // report lines
inline const QString DocumentDate = QStringLiteral("dd-mm-yyyy");   // document prints
inline const QString VoucherDate = QStringLiteral("dd-MM-yyyy");    // vouchers
inline const QString NoteDate = QStringLiteral("d-M-yyyy");         // receipt notes

QString number(double value, const QString& pattern);
QString date(const QDate& date, const QString& pattern);
QString dateTime(const QDateTime& dateTime, const QString& pattern);

// Formats a database value: numbers (also numeric text) with a number pattern, dates (also
// ISO date text) with a date pattern. Null prints empty; text that fits neither prints as it is.
// Without a pattern a number prints in its shortest form (125.5) and anything else as text.
QString value(const QVariant& value, const QString& pattern = {});

// True when the pattern is a date pattern rather than a number pattern.
bool isDatePattern(const QString& pattern);

} // namespace Format
