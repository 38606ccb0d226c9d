#include "reports/inventory/InventoryLedgers.h"
#include "shell/WindowRegistry.h"

// The inventory reports' windows; each inventory report adds its own here.
void registerInventoryReportWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("InventoryLedgers"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InventoryLedgers(ctx, parent); });
}
