/*
 * Registers the item analysis window once per trade side, each under its own key.
 */
#include "reports/analysis/ItemAnalysisWindow.h"
#include "shell/WindowRegistry.h"

void registerAnalysisReportWindows(WindowRegistry& registry)
{
    // The factory captures the side by value, as it may run after this loop is over.
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase})
        registry.add(side == TradeSide::Sale ? QStringLiteral("InventorySaleAnalysis")
                                             : QStringLiteral("InventoryPurchAnalysis"),
                     WindowRegistry::Kind::Child, [side](AppContext& ctx, QWidget* parent) -> QWidget* {
                         return new ItemAnalysisWindow(ctx, side, parent);
                     });
}
