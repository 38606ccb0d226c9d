#pragma once

#include "documents/opening/OpeningStore.h"

#include <functional>
#include <optional>

class Database;
struct AppContext;

// Carries another financial year's closing position into this year's year-opening transaction,
// each import in one transaction and set-based (a few grouped statements, whatever the size of
// the book). The year-opening row remembers which rows an import wrote, so a second import
// replaces them instead of adding them again.
namespace OpeningImport {

enum class Kind { Accounts, Stock };

inline constexpr qint64 ProfitAccount = 32001001;
inline constexpr qint64 OpeningInventoryAccount = OpeningStore::OpeningInventoryAccount;
inline constexpr qint64 ClosingInventoryAccount = OpeningStore::ClosingStockAccount;
inline constexpr int ClosingType = 51;

// Called between the steps of an import: steps done, steps in all.
using Progress = std::function<void(int done, int steps)>;

// The checks before an import, in order: a year chosen, not the current one, a year-opening
// transaction to write on, something in the chosen year to import.
std::optional<OpeningStore::Refusal> refusal(const Database& db, const AppContext& ctx, Kind kind,
                                             const std::optional<int>& sourceFyid);

// Whether this year's opening already holds rows of an import of this kind.
bool holdsImport(const Database& db, const AppContext& ctx, Kind kind);

// Adds 32001001 "Accumulated Profit & Loss" to the chart when it is missing.
void ensureProfitAccount(const Database& db);

struct Result
{
    int lines = 0;    // SubTransactions or StockFlow rows written
    int invoices = 0; // AgingDr rows
    int bills = 0;    // AgingCr rows
    double closingStock = 0;
};

// Balance-sheet balances, the closing stock valued by the cost rule at the chosen year's end
// (on 50001001 "Opening Inventory"), the profit on 32001001 and the open invoices and bills.
// Rows of an earlier account import into this year are replaced. Throws DbError (nothing
// written) when refusal() refuses or the database fails.
Result importAccounts(const Database& db, const AppContext& ctx, int sourceFyid,
                      const Progress& progress = {});

// The stock of every item and location in the chosen year at the item's current cost. Rows of an
// earlier stock import are replaced. Throws DbError as above.
Result importStock(const Database& db, const AppContext& ctx, int sourceFyid, const Progress& progress = {});

// The closing stock value of a year: each item's balance at the year's end times the cost the
// weighted-average rule gives it for that year (the item's stored cost when it bought nothing).
double closingStock(const Database& db, int fyid, const QString& invMove);

} // namespace OpeningImport
