#pragma once

#include <QString>

class Database;

// The running stock balance stored on every stock line of a year (StockFlow.Balance), which the
// multiple item ledgers print shows: per item over every location together, by date and then
// the order the lines were written (FlowId), from the year's first line. Only lines of documents
// that are not cancelled and of the stock-moving types carry one; other lines keep what they hold.
namespace StockRunningBalances {

// Recomputes the balances of the year in one statement and one transaction, rounded at the
// cent, writing only the lines whose stored balance differs. Only the items the data file has
// marked since the year's last rewrite (StockRunsStale) are recomputed, whichever process wrote
// or rewrote meanwhile; all of them when the year was never rewritten or was last rewritten under
// another `invMove`, the context's stock-moving condition (StockMoves::condition). Only Balance
// changes, which no kept sum watches, so the kept balances' triggers do not run. Returns the
// lines written. Throws DbError, leaving every line and mark as it was.
int rewrite(const Database& db, int fyid, const QString& invMove);

} // namespace StockRunningBalances
