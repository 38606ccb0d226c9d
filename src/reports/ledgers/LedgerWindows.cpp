#include "shell/WindowRegistry.h"

// The ledger reports' windows; each ledger report adds its own here.
void registerLedgerWindows(WindowRegistry& registry)
{
    (void)registry;
}
