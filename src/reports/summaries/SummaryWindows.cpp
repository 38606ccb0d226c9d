#include "shell/WindowRegistry.h"

void registerSummaryReportWindows(WindowRegistry& registry)
{
    (void)registry;
}
