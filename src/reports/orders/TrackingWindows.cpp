/*
 * Registers the sale and purchase tracking windows as child windows under their own names; each
 * factory builds the same window class for its side, with the context and parent the registry
 * passes in.
 */
#include "reports/orders/OrderTrackingWindow.h"
#include "shell/WindowRegistry.h"

void registerTrackingWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SaleOrdersTracking"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new OrderTrackingWindow(ctx, OrderTracking::Side::Sale, parent);
                 });
    registry.add(QStringLiteral("PurchaseOrdersTracking"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new OrderTrackingWindow(ctx, OrderTracking::Side::Purchase, parent);
                 });
}
