#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The inventory reports' rows of the benchmark: the item ledger of the item
// with the most lines in the year, its first screen.
QList<BenchOperation> inventoryOperations(BenchBook& book);
