/*
 * Registration hook for the shell windows; it leaves the registry unchanged.
 */
#include "shell/WindowRegistry.h"

void registerShellWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
