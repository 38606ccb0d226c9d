/*
 * Registers the sale order, challan and purchase order windows as child windows, each under a name
 * equal to its class and object name.
 */
#include "documents/orders/OrderChallanWindow.h"
#include "shell/WindowRegistry.h"

// The factories return plain pointers, with the given parent passed on to the new window.
void registerOrderWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SaleOrders"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new SaleOrders(ctx, parent); });
    registry.add(
        QStringLiteral("DeliveryChallans"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new DeliveryChallans(ctx, parent); });
    registry.add(
        QStringLiteral("PurchaseOrders"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PurchaseOrders(ctx, parent); });
}
