#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The benchmark's rows of the trial balance and the two statements. Each run writes what a user's
// run writes (the items' costs, the year-closing transaction, TempBS); the book gets back what it
// held after the last run. With `program` (the benchmark's own path) the year's trial balance is
// timed as a whole process of it too.
namespace BenchStatements {

QList<BenchOperation> operations(BenchBook& book, const QString& program = {});

} // namespace BenchStatements
