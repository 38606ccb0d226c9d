/*
 * Registers three inventory windows under the names they are opened by. Each entry holds a
 * factory, so a window is constructed only when its factory is called.
 */
#include "reports/inventory/InvBelowReorder.h"
#include "reports/inventory/ItemSaleProfit.h"
#include "reports/inventory/PrintBins.h"
#include "shell/WindowRegistry.h"

void registerInventoryListWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("InvBelowReorder"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvBelowReorder(ctx, parent); });
    registry.add(
        QStringLiteral("ItemSaleProfit"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ItemSaleProfit(ctx, parent); });
    // Modal, unlike the two child windows above; the name is also the one InventoryLedgers gives
    // as its multiple-print window.
    registry.add(QStringLiteral("PrintBins"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PrintBins(ctx, parent); });
}
