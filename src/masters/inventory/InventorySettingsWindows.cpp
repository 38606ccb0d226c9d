#include "shell/WindowRegistry.h"

void registerInventorySettingsWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
