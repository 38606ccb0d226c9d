/*
 * Registers a factory for the inventory balances window, so an instance is made only when the
 * factory is called.
 */
#include "reports/inventory/InventoryBalances.h"
#include "shell/WindowRegistry.h"

void registerInventoryBalanceWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("InventoryBalances"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InventoryBalances(ctx, parent); });
}
