#pragma once

#include "data/KeptBalances.h"

#include <QList>
#include <QString>

class Database;

// The open invoices (OpenItemsDr, from AgingDr) and bills (OpenItemsCr, from AgingCr) of each
// year, one row per invoice on the key its rows match on, with the sums of its rows whose
// writing document is not cancelled. Kept by the data file's own triggers in the same
// transaction as the rows and the cancel mark, so that a party's open invoices are read from
// a handful of rows rather than worked out from the party's year of rows. The rows stay the
// truth; check() tells whether these still agree with them. The kept balances' check, rebuild,
// suspend and start-up step cover these too. Each row carries the due date of the document it
// is aged from (its TranNo), and the open ones with one own row are counted per year and due
// date (OpenItemsDueDr, OpenItemsDueCr) with their balances in cents, for an aging's totals. The
// rows are summed too per party and month or day of their date (OpenItemsPeriodDr, and per
// document employee OpenItemsPeriodCr), for a period's realisation per party.
namespace KeptOpenItems {

// Where the kept rows and a recount from AgingDr/AgingCr differ. Empty when they agree.
QList<KeptBalances::Difference> check(const Database& db);

// Throws the kept rows away and recounts them from the rows: one statement per side.
void rebuild(const Database& db);

// Drops the triggers (for a load of many documents); bringUpToDate() puts them back.
void suspend(const Database& db);

// Whether the tables, indexes and triggers are there as the program makes them.
bool present(const Database& db);

// For a file made before open items were kept, or whose triggers are missing or changed:
// makes the tables and triggers and counts the rows, in one transaction. With `verify`, a file
// that has them is also checked and recounted on any difference. True when it changed anything.
bool bringUpToDate(const Database& db, bool verify);

} // namespace KeptOpenItems
