#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

#include <functional>

class BenchBook;

// The benchmark's rows of the inventory lists: the items below their re-order level and the
// item-wise profit as their windows open and show them, the multiple item ledgers print of every
// item for the year (with its peak memory), and the rewrite of the stored running stock balances.
namespace BenchInventoryLists {

using CloseWindow = std::function<void(const QString& window)>;

QList<BenchOperation> operations(BenchBook& book, const CloseWindow& closeWindow);

} // namespace BenchInventoryLists
