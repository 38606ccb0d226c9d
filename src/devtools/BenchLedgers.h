#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

// The ledger reports' rows of the benchmark: the account ledger of the busiest account (Cash in
// Hand) shown, scrolled to its end, printed and exported.
QList<BenchOperation> ledgerOperations(BenchBook& book);
