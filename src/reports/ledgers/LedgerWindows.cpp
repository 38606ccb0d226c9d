#include "reports/ledgers/AccLedgers.h"
#include "reports/ledgers/DailyJournal.h"
#include "reports/ledgers/PrintLedgers.h"
#include "shell/WindowRegistry.h"

// The ledger reports' windows; each ledger report adds its own here.
void registerLedgerWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("AccLedgers"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new AccLedgers(ctx, parent); });
    registry.add(QStringLiteral("PrintLedgers"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PrintLedgers(ctx, parent); });
    registry.add(QStringLiteral("DailyJournal"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new DailyJournal(ctx, parent); });
}
