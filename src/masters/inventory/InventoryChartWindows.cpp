#include "shell/WindowRegistry.h"

void registerInventoryChartWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
