#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The benchmark's rows of the party reports: each kind of party balance for the year to date
// and the full aging of receivables and payables.
namespace BenchParties {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchParties
