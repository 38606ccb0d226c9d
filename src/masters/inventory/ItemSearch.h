#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>

class Database;
struct AppContext;

// The item search: items whose code, name, category, sub-category or brand name contains a
// text, each with its selling price and its stock balance in the current year.
namespace ItemSearch {

// Where a searched text is looked for: ItemCode, ItemName, CatName, SubCatName, BrandName.
const QStringList& searchedColumns();

// ItemCode, ItemName, CatName, SubCatName, BrandName, SellingPrice, SumOfBal, Unit by ItemCode.
// SumOfBal is Sum(StockIn) - Sum(StockOut) over the item's lines on this year's documents that
// are not cancelled and whose type moves stock (invMove, the context's condition); it is null
// for an item without such lines and for service items, which are never stock. Every item is
// listed, services and inactive ones included. The text is matched as a value, letter case
// ignored for every letter; % and _ in it are plain characters. Throws DbError, also for an invMove condition
// that is not one the program makes.
Recordset find(const Database& db, int fyid, const QString& invMove, const QString& text);

// The same for the context's year and stock-moving types.
Recordset find(const AppContext& ctx, const QString& text);

} // namespace ItemSearch
