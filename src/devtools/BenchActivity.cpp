#include "devtools/BenchActivity.h"

namespace BenchActivity {

QList<BenchOperation> operations(BenchBook& book)
{
    (void)book;
    return {};
}

} // namespace BenchActivity
