#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Database;

// The journal report: every ledger line with an amount of the year's documents dated within
// a period, across all accounts and types, cancelled documents included; by date, then the
// document's short reference as text, then debits before credits, largest first. Columns:
// TranNo, TranDate, TranType, TranRefLong, TranRefShort, AccCode, AccName, Desc, Debit, Credit,
// FYID, Cancel. Lines of a type the TranType table does not name are left out.
namespace JournalReport {

struct Query
{
    QString sql;
    QVariantList params;
};

// The rows' statement, for a grid that reads them as it scrolls.
Query query(int fyid, const QDate& from, const QDate& to);
Recordset rows(const Database& db, int fyid, const QDate& from, const QDate& to);

struct Totals
{
    double debit = 0;
    double credit = 0;
    int cancelledLines = 0; // lines of cancelled documents among those listed
};
// The sums of the listed lines, cancelled documents' lines included: the kept balances for the
// rest, so that a long period costs no more than a day.
Totals totals(const Database& db, int fyid, const QDate& from, const QDate& to);

// What the grid shows in its last column.
inline const QString CancelledMark = QStringLiteral("Cancelled");
QString cancelMark(const QVariant& cancel);

} // namespace JournalReport
