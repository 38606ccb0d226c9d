#include "shell/WindowRegistry.h"

// Each feature folder adds one line here for its own registration function.
void registerShellWindows(WindowRegistry& registry);
void registerPasswordWindows(WindowRegistry& registry);

void registerAllWindows(WindowRegistry& registry)
{
    registerShellWindows(registry);
    registerPasswordWindows(registry);
}
