#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The benchmark's rows of the sale summary and register: the queries the windows run, each for
// a month (its first page and totals) and for the whole year.
namespace BenchTrade {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchTrade
