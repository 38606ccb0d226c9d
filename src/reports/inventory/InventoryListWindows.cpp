#include "reports/inventory/InvBelowReorder.h"
#include "shell/WindowRegistry.h"

void registerInventoryListWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("InvBelowReorder"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InvBelowReorder(ctx, parent); });
}
