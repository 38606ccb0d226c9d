#include "shell/WindowRegistry.h"

void registerYearWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
