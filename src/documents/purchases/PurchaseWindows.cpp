/*
 * Registers the purchase bill window under its name, with a factory that builds it on a given
 * context and parent.
 */
#include "documents/purchases/PurchaseBillsSimple.h"
#include "shell/WindowRegistry.h"

void registerPurchaseWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("PurchaseBillsSimple"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PurchaseBillsSimple(ctx, parent); });
}
