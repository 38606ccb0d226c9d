/*
 * Declares the function that builds the activity operations for an opened book.
 */
#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

namespace BenchActivity {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchActivity
