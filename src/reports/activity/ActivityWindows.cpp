#include "shell/WindowRegistry.h"

void registerActivityReportWindows(WindowRegistry& registry)
{
    (void)registry;
}
