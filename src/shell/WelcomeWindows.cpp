#include "shell/WindowRegistry.h"

void registerWelcomeWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
