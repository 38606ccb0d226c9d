#include "reports/ledgers/AccLedgers.h"
#include "shell/WindowRegistry.h"

// The ledger reports' windows; each ledger report adds its own here.
void registerLedgerWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("AccLedgers"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new AccLedgers(ctx, parent); });
}
