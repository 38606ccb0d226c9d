#include "shell/WindowRegistry.h"

void registerAdminWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
