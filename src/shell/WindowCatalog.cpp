/*
 * Gathers the windows of the whole program into one registry by calling the feature folders'
 * registration functions in turn. The functions are declared here by hand, so this code needs no
 * header from any feature folder, and a declared function that is called but defined nowhere shows
 * up only when the program is linked. A new feature needs both a declaration and a call: with the
 * declaration alone everything still builds, but its windows cannot be found by name.
 */
#include "shell/WindowRegistry.h"

// Each feature folder has one registration function for its windows.
void registerShellWindows(WindowRegistry& registry);
void registerPasswordWindows(WindowRegistry& registry);
void registerChartWindows(WindowRegistry& registry);
void registerPartyWindows(WindowRegistry& registry);
void registerInventoryChartWindows(WindowRegistry& registry);
void registerInventorySettingsWindows(WindowRegistry& registry);
void registerWelcomeWindows(WindowRegistry& registry);
void registerAdminWindows(WindowRegistry& registry);
void registerYearWindows(WindowRegistry& registry);
void registerSalesWindows(WindowRegistry& registry);
void registerPurchaseWindows(WindowRegistry& registry);
void registerOrderWindows(WindowRegistry& registry);
void registerJournalWindows(WindowRegistry& registry);
void registerCashWindows(WindowRegistry& registry);
void registerStockWindows(WindowRegistry& registry);
void registerReturnWindows(WindowRegistry& registry);
void registerTrackingWindows(WindowRegistry& registry);
void registerOpeningWindows(WindowRegistry& registry);
void registerLedgerWindows(WindowRegistry& registry);
void registerStatementWindows(WindowRegistry& registry);
void registerPartyReportWindows(WindowRegistry& registry);
void registerInventoryReportWindows(WindowRegistry& registry);
void registerTradeReportWindows(WindowRegistry& registry);
void registerSummaryReportWindows(WindowRegistry& registry);
void registerActivityReportWindows(WindowRegistry& registry);
void registerReceiptReportWindows(WindowRegistry& registry);
void registerAnalysisReportWindows(WindowRegistry& registry);

// WindowRegistry::all() runs this inside the initialiser of its static registry. A registration
// function must therefore work on the reference it gets and not call all(), which would enter that
// initialiser again. The order of the calls matters only if two folders use the same name, as the
// later entry then replaces the earlier one.
void registerAllWindows(WindowRegistry& registry)
{
    registerShellWindows(registry);
    registerPasswordWindows(registry);
    registerChartWindows(registry);
    registerPartyWindows(registry);
    registerInventoryChartWindows(registry);
    registerInventorySettingsWindows(registry);
    registerWelcomeWindows(registry);
    registerAdminWindows(registry);
    registerYearWindows(registry);
    registerSalesWindows(registry);
    registerPurchaseWindows(registry);
    registerOrderWindows(registry);
    registerJournalWindows(registry);
    registerCashWindows(registry);
    registerStockWindows(registry);
    registerReturnWindows(registry);
    registerTrackingWindows(registry);
    registerOpeningWindows(registry);
    registerLedgerWindows(registry);
    registerStatementWindows(registry);
    registerPartyReportWindows(registry);
    registerInventoryReportWindows(registry);
    registerTradeReportWindows(registry);
    registerSummaryReportWindows(registry);
    registerActivityReportWindows(registry);
    registerReceiptReportWindows(registry);
    registerAnalysisReportWindows(registry);
}
