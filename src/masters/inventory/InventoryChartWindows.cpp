#include "masters/inventory/ChartofInventory.h"
#include "masters/inventory/ModifyInventory.h"
#include "masters/inventory/SearchItem.h"
#include "shell/WindowRegistry.h"

void registerInventoryChartWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    registry.add(
        QStringLiteral("ModifyInventory"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ModifyInventory(ctx, parent); });
    // The finder moves the editor it was opened from; brought up by name it only lists.
    registry.add(
        QStringLiteral("ChartofInventory"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ChartofInventory(ctx, parent); });
    // Takes its search text from the welcome window's search box while it loads.
    registry.add(QStringLiteral("SearchItem"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new SearchItem(ctx, parent); });
}
