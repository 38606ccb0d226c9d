#pragma once

#include "data/Recordset.h"

#include <QString>

class Database;

// The active stock items whose balance of the year (in less out over the stock-moving types)
// is at or below their re-order level. An item that has not moved in the year holds nothing,
// so its balance is 0: it is below any positive level. The dashboard's count and the re-order
// list both read it here, so that they always agree. Balances come from the kept item stock.
namespace BelowReorder {

enum class Levels { All, AboveZero }; // AboveZero: only items whose level is above 0

// Columns ItemCode, TBal, ReorderLevel, Unit, ItemName, CatID, by item code. `invMove` is the
// context's stock-moving condition (StockMoves::condition). Throws DbError.
Recordset list(const Database& db, int fyid, const QString& invMove, Levels levels = Levels::All);
// How many items list() gives.
int count(const Database& db, int fyid, const QString& invMove, Levels levels = Levels::All);

} // namespace BelowReorder
