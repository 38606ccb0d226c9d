/*
 * Registers the sale invoice window by name, with a factory that creates it under the given
 * parent.
 */
#include "documents/sales/SaleInvoicesSimple.h"
#include "shell/WindowRegistry.h"

void registerSalesWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("SaleInvoicesSimple"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new SaleInvoicesSimple(ctx, parent); });
}
