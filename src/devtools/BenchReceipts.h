/*
 * Declares the receipt and payment report rows, which hold the book by reference and so must not
 * outlive it.
 */
#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

class BenchBook;

namespace BenchReceipts {

QList<BenchOperation> operations(BenchBook& book);

} // namespace BenchReceipts
