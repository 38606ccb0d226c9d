#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;

// Financial years and the two transactions every year carries: the year-opening transaction
// (type 11), on which opening balances hang, and the year-closing transaction (type 51) with
// its two closing-stock lines. Used by the financial-years window, the clearing of a year and
// the making of a new data file.
namespace FinancialYearStore {

inline constexpr int OpeningType = 11;
inline constexpr int ClosingType = 51;
inline constexpr int MaxYearId = 255; // the year id is a byte
inline constexpr qint64 ClosingStockAccount = 13001001;
inline constexpr qint64 ClosingStockContraAccount = 50001006;
inline constexpr char EndNotAfterStartMessage[] =
    "The ending date should be greater than the beginning date.";

// "2008-09" for 1 July 2008 to 30 June 2009; "2010-10" for the calendar year 2010.
QString abbreviation(const QDate& start, const QDate& end);

// The id a new year takes: the highest stored id plus 1 (1 when there is none).
int nextYearId(const Database& db);

// The July-to-June year that contains the day.
QDate julyYearStart(const QDate& day);
QDate julyYearEnd(const QDate& day);

// Stores a new year with its opening and closing transactions and the two closing lines, all
// in one database transaction: either everything is written or nothing is. Returns the new
// year's id. Throws DbError when the end is not after the start, when no year id is left,
// or when the database refuses a row.
int addYear(const Database& db, const QDate& start, const QDate& end, int userId,
            const QDateTime& now = QDateTime::currentDateTime());

// Stores new dates for a stored year and rewrites its opening and closing headers to match,
// in one database transaction. The headers keep their TranNo, creator and creation time; their
// lines (opening balances, the closing lines with their amounts) are not touched. Saving a year
// unchanged still rewrites both headers. Throws DbError when the end is not after the start,
// when the year is not stored, or when the database refuses a row.
void updateYear(const Database& db, int fyid, const QDate& start, const QDate& end, int userId,
                const QDateTime& now = QDateTime::currentDateTime());

// The year-opening transaction of a year (no lines); returns its TranNo. Clearing a year
// writes a fresh one the same way.
qint64 insertOpeningTransaction(const Database& db, int fyid, const QDate& start, int userId,
                                const QDateTime& now);

// The year-closing transaction with its debit line on 13001001 and credit line on 50001006,
// both at 0; returns its TranNo.
qint64 insertClosingTransaction(const Database& db, int fyid, const QDate& start, const QDate& end,
                                int userId, const QDateTime& now);

// One closing line of the year-closing transaction: the debit on ClosingStockAccount or the
// credit on ClosingStockContraAccount.
void insertClosingLine(const Database& db, qint64 tranNo, qint64 account, double amount);

} // namespace FinancialYearStore
