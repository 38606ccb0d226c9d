#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The ledger reports' rows of the benchmark: the journal report of the year's last day with
// ledger lines, and the rewrite of the stored running balances with every line stale and again
// when they are up to date, and the multi-ledger print of every account for the year with its
// own peak memory.
namespace BenchJournal {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchJournal
