#include "shell/WindowRegistry.h"

void registerChartWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
