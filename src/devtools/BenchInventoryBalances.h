#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The benchmark's rows of the inventory balances: every item over a period inside the year, over
// the whole year, and at one location over the period. They read only.
namespace BenchInventoryBalances {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchInventoryBalances
