#include "devtools/BenchReceipts.h"

namespace BenchReceipts {

QList<BenchOperation> operations(BenchBook& book)
{
    (void)book;
    return {};
}

} // namespace BenchReceipts
