#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The journal report: every ledger line with an amount of the year's documents dated within
// a period, across all accounts and types, cancelled documents included; by date, then the
// document's short reference as text, then debits before credits, largest first. Lines of a
// type the TranType table does not name are left out.
namespace JournalReport {

using Row = QVariantList;

// The columns of a row: TranNo, TranDate, TranType, TranRefLong, TranRefShort, AccCode,
// AccName, Desc, Debit, Credit, FYID, Cancel, and Serial (the line, last in the order).
const QStringList& fields();

// At most `limit` rows after the row `after` (null: from the first). Read one date at a time,
// so that a page of a long period sorts no more than a day's lines.
QList<Row> page(const Database& db, int fyid, const QDate& from, const QDate& to, const Row* after,
                int limit);
// Every row of the period.
QList<Row> rows(const Database& db, int fyid, const QDate& from, const QDate& to);

struct Totals
{
    double debit = 0;
    double credit = 0;
};
// The sums of the listed lines, cancelled documents' lines included: the kept balances for the
// rest, so that a long period costs no more than a day.
Totals totals(const Database& db, int fyid, const QDate& from, const QDate& to);

// What the grid shows in its last column.
inline const QString CancelledMark = QStringLiteral("Cancelled");
QString cancelMark(const QVariant& cancel);

} // namespace JournalReport
