#pragma once

#include "data/KeptBalances.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

// Rows kept beside the balances by the data file's own triggers, for questions that would
// otherwise read a year of rows: each day's document totals per type (DayTotals), every ledger
// line of a document that is not cancelled under its account, year and date (AccountLines: an
// account's ledger in date and posting order straight from the key), and every stock line of a
// document that is not cancelled and of a type that moves stock under its item, year and date,
// with its location and its document's type, party and number (ItemLines: an item's ledger, and
// its latest sales and purchases, the same way). Like the balances they are never the only copy
// of a fact: check() compares them with the documents and rebuild() makes them again. Beside them,
// the items and accounts whose stored running balances may be stale since the year's last rewrite
// (StockRunsStale, StockRunsWritten, which the multiple item ledgers print's rewrite reads and
// empties, and AccRunsStale, AccRunsWritten, the multi-ledger print's); rebuild() forgets them,
// so that every balance is then recomputed.
// KeptBalances runs these with its own check, rebuild, suspend and start-up step, so every caller
// of those covers both.
namespace KeptRows {

// The sum of tramount of the documents of the given types dated on the day (those of
// negatedType counted negative), at the cent. Throws DbError.
double dayTotal(const Database& db, int fyid, const QDate& day, const QList<int>& types, int negatedType);

QList<KeptBalances::Difference> check(const Database& db);
// Recomputes the rows from the documents, in the caller's transaction when there is one.
void rebuild(const Database& db);
// Drops the triggers (see KeptBalances::suspend).
void suspend(const Database& db);
bool present(const Database& db);
// Makes the tables and triggers as the schema has them and fills the rows when they are not
// there as made, or (`verify`) when they differ from the documents. True when it changed
// anything.
bool bringUpToDate(const Database& db, bool verify);
bool isKeptTable(const QString& name);

// The stored running balances whose stale codes are marked: the stock lines' (items) and the
// ledger lines' (accounts).
enum class Runs { Stock, Ledger };

// The setting a year's balances were last written under (the stock-movement setting for the stock
// balances; '' for the ledger's, which have none), or none when the year was never written or its
// marks were forgotten. Read inside the rewrite's write. Throws DbError.
std::optional<QString> writtenUnder(const Database& db, Runs runs, int fyid);
// As a rewrite of the year begins, inside its write: the year written (the stock balances under
// `setting`), and the balances written until rewritten() marking nothing. Throws DbError.
void writing(const Database& db, Runs runs, int fyid, const QString& setting = {});

// A year's marks, read inside the rewrite's write: how many codes are stale, and whether the lines
// without a code are among them (they run apart from those of the empty code, under which they are
// marked). Throws DbError.
struct StaleRuns
{
    qint64 codes = 0;
    bool withoutCode = false;
};
StaleRuns staleRuns(const Database& db, Runs runs, int fyid);
// Before the stale codes' lines are read by the marks: the server counts the year's marks afresh,
// planned by old figures it would read every line of the year. Throws DbError.
void settleStaleFigures(const Database& db, Runs runs, int fyid);
// After a rewrite of the year: its marks taken away and its writing mark cleared. Throws DbError.
void rewritten(const Database& db, Runs runs, int fyid);

} // namespace KeptRows
