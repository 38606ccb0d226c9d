#include "shell/WindowRegistry.h"

void registerReceiptReportWindows(WindowRegistry& registry)
{
    (void)registry;
}
