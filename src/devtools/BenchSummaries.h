/*
 * Offers the benchmark operations for the party and item sale summaries, which keep a reference to
 * `book`.
 */
#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

namespace BenchSummaries {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchSummaries
