#include "devtools/BenchAnalysis.h"

namespace BenchAnalysis {

QList<BenchOperation> operations(BenchBook& book)
{
    (void)book;
    return {};
}

} // namespace BenchAnalysis
