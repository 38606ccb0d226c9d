/*
 * Registers the five inventory report windows by name, each with a factory that builds it from the
 * application context and a parent. Registration itself creates no window, so it needs no context.
 */
#include "reports/inventory/InvBelowReorder.h"
#include "reports/inventory/InventoryBalances.h"
#include "reports/inventory/InventoryLedgers.h"
#include "reports/inventory/ItemSaleProfit.h"
#include "reports/inventory/PrintBins.h"
#include "shell/WindowRegistry.h"

// The inventory reports' windows.
void registerInventoryReportWindows(WindowRegistry& registry)
{
    // The explicit QWidget* return type gives each lambda the same signature, whichever window
    // class it creates.
    registry.add(
        QStringLiteral("InventoryLedgers"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InventoryLedgers(ctx, parent); });
    registry.add(
        QStringLiteral("InventoryBalances"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InventoryBalances(ctx, parent); });
    registry.add(
        QStringLiteral("InvBelowReorder"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvBelowReorder(ctx, parent); });
    registry.add(
        QStringLiteral("ItemSaleProfit"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ItemSaleProfit(ctx, parent); });
    // The only modal entry here. The item ledger names this window in its multiWindow setting, so
    // the two strings have to stay equal.
    registry.add(QStringLiteral("PrintBins"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PrintBins(ctx, parent); });
}
