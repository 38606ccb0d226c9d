/*
 * Registers the brand, location, price, re-order and valuation windows as modal windows, each
 * under its class name with a function that creates it. No window is built during registration;
 * that happens when a function is called with a context and a parent. The functions capture
 * nothing, so they stay usable after the registration has returned.
 */
#include "masters/inventory/InvBrands.h"
#include "masters/inventory/InvLocations.h"
#include "masters/inventory/InvPrices.h"
#include "masters/inventory/InvReorderSettings.h"
#include "masters/inventory/InvValuation.h"
#include "shell/WindowRegistry.h"

void registerInventorySettingsWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    // The written return type gives QWidget* instead of the window's own pointer type.
    registry.add(QStringLiteral("InvBrands"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvBrands(ctx, parent); });
    registry.add(QStringLiteral("InvLocations"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvLocations(ctx, parent); });
    registry.add(QStringLiteral("InvPrices"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvPrices(ctx, parent); });
    registry.add(
        QStringLiteral("InvReorderSettings"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvReorderSettings(ctx, parent); });
    registry.add(QStringLiteral("InvValuation"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvValuation(ctx, parent); });
}
