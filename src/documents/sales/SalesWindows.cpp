#include "documents/sales/OrderChallanWindow.h"
#include "documents/sales/SaleInvoicesSimple.h"
#include "shell/WindowRegistry.h"

void registerSalesWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("SaleInvoicesSimple"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new SaleInvoicesSimple(ctx, parent); });
    registry.add(QStringLiteral("SaleOrders"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new SaleOrders(ctx, parent); });
    registry.add(
        QStringLiteral("DeliveryChallans"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new DeliveryChallans(ctx, parent); });
}
