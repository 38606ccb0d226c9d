#pragma once

#include <QString>

struct AppContext;

// A ledger window reads its open-this-code hand-over only as it loads: the links close a loaded
// one and bring it up again, so it shows the code handed over rather than its own.
namespace LedgerReopen {

void bringUpAnew(AppContext& ctx, const QString& window);

} // namespace LedgerReopen
