/*
 * Declares the builder of the item analysis operations for an opened book.
 */
#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

namespace BenchAnalysis {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchAnalysis
