#pragma once

#include "stock/ClosingStock.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class Database;

// Weighted-average cost: for every item valued that way, the value of its stock-in lines of the
// year over their quantity, written to StockLevel3.ValuationCost2. A transfer's stock-in lines
// do not count: moving goods between locations leaves their cost as it was.
namespace CostJob {

// The weighted-average cost the rule gives each item with averaged stock-in up to fyEnd (keyed
// by KeptBalances::foldedCode): the value of its stock-in lines of the stock-moving types but a
// transfer's and a sale return's over their quantity, whatever the item's own valuation method;
// nothing is written.
QHash<QString, double> averageCosts(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove);
// The same from the year's stock, read by a caller that needs it too.
QHash<QString, double> averageCosts(const ClosingStock::Stock& year);

// Recomputes the costs from the year's stock-in lines of the stock-moving types in invMove
// (the context's " AND (Transactions.TranType=.. or ..)" condition; empty means every type)
// dated on or before fyEnd. All updates are one transaction. Returns the number of items
// whose cost was written. Throws DbError.
int recompute(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove);

// Writes each cost to the column of the item of that stored code; one transaction. Returns the
// number of items written.
int write(const Database& db, const QList<std::pair<QString, double>>& costs, const QString& column);

} // namespace CostJob
