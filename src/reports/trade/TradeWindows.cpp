/*
 * Registers the summary and register windows for sales and purchases from one table, in which the
 * side and the lines flag decide what each name opens.
 */
#include "reports/trade/TradeRegisterWindow.h"
#include "reports/trade/TradeSummaryWindow.h"
#include "shell/WindowRegistry.h"

void registerTradeReportWindows(WindowRegistry& registry)
{
    struct Entry
    {
        const char* name;
        TradeSide side;
        bool lines;
    };
    // The factory copies side and lines out of the entry, because the table no longer exists when
    // a window is opened later.
    for (const Entry& e :
         {Entry{"SaleReport", TradeSide::Sale, false}, Entry{"PurchaseReport", TradeSide::Purchase, false},
          Entry{"SaleReportRegister", TradeSide::Sale, true},
          Entry{"PurchaseReportRegister", TradeSide::Purchase, true}})
        registry.add(QString::fromLatin1(e.name), WindowRegistry::Kind::Child,
                     [side = e.side, lines = e.lines](AppContext& ctx, QWidget* parent) -> QWidget* {
                         if (lines)
                             return new TradeRegisterWindow(ctx, side, parent);
                         return new TradeSummaryWindow(ctx, side, parent);
                     });
}
