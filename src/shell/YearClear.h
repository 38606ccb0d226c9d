#pragma once

#include <QDate>
#include <QDateTime>

class Database;

// Empties a financial year so that its books can start again: every document of the year
// (the year-opening transaction with its opening balances included) goes with its lines, and
// so do the year's open-invoice and open-bill rows; the year-closing transaction with its
// two lines, the year itself, other years and all master data stay.
namespace YearClear {

// Runs the clearing in one database transaction and writes a fresh, empty year-opening
// transaction dated the day before yearStart. Returns its TranNo. Throws DbError (and
// leaves every row as it was) when the database refuses any step.
qint64 clear(const Database& db, int fyid, const QDate& yearStart, int userId,
             const QDateTime& now = QDateTime::currentDateTime());

} // namespace YearClear
