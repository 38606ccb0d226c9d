#include "devtools/BenchSummaries.h"

namespace BenchSummaries {

QList<BenchOperation> operations(BenchBook& book)
{
    (void)book;
    return {};
}

} // namespace BenchSummaries
