#pragma once

#include <QString>

class Database;

// The running stock balance stored on every stock line of a year (StockFlow.Balance), which the
// multiple item ledgers print shows: per item over every location together, by date and then
// the order the lines were written (FlowId), from the year's first line. Only lines of documents
// that are not cancelled and of the stock-moving types carry one; other lines keep what they hold.
namespace StockRunningBalances {

// Recomputes the balances of the year in one statement and one transaction, rounded at the
// cent, writing only the lines whose stored balance differs. After a first run in the program,
// only the items whose lines (their dates, order, quantities or stored balances) are not as the
// last run left them are recomputed. Only Balance changes, which no kept
// sum watches, so the kept balances' triggers do not run. `invMove` is the context's stock-moving
// condition (StockMoves::condition). Returns the lines written. Throws DbError, leaving every
// line as it was.
int rewrite(const Database& db, int fyid, const QString& invMove);

} // namespace StockRunningBalances
