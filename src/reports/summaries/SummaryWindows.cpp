/*
 * Registers the party and item summaries of both sides under their names, each with a factory that
 * creates its window when called.
 */
#include "reports/summaries/ItemSummaryWindow.h"
#include "reports/summaries/PartySummaryWindow.h"
#include "shell/WindowRegistry.h"

void registerSummaryReportWindows(WindowRegistry& registry)
{
    struct Entry
    {
        const char* name;
        TradeSide side;
        bool items;
    };
    for (const Entry& e : {Entry{"SaleReportParty", TradeSide::Sale, false},
                           Entry{"PurchaseReportParty", TradeSide::Purchase, false},
                           Entry{"SaleReportItem", TradeSide::Sale, true},
                           Entry{"PurchaseReportItem", TradeSide::Purchase, true}})
        registry.add(QString::fromLatin1(e.name), WindowRegistry::Kind::Child,
                     [side = e.side, items = e.items](AppContext& ctx, QWidget* parent) -> QWidget* {
                         // `side` and `items` were captured by value because the list of entries
                         // is gone once the loop ends, while the registry may call the factory
                         // much later.
                         if (items)
                             return new ItemSummaryWindow(ctx, side, parent);
                         return new PartySummaryWindow(ctx, side, parent);
                     });
}
