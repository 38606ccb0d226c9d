#include "shell/WindowRegistry.h"

void registerPartyWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}
