#include "shell/WindowRegistry.h"

void registerAnalysisReportWindows(WindowRegistry& registry)
{
    (void)registry;
}
