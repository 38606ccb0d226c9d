/*
 * Registers four child windows, one per trade side for each of two classes, by a name and a
 * factory that builds the window when called.
 */
#include "reports/activity/ActivityInvoiceWindow.h"
#include "reports/activity/ActivityPartyWindow.h"
#include "shell/WindowRegistry.h"

void registerActivityReportWindows(WindowRegistry& registry)
{
    struct Entry
    {
        const char* name;
        TradeSide side;
        bool invoices;
    };
    // Each factory copies the side and the flag, since the entries live only as long as this loop
    // and the factory may be called later.
    for (const Entry& e : {Entry{"SaleActivityReportInvoice", TradeSide::Sale, true},
                           Entry{"PurchaseActivityReportInvoice", TradeSide::Purchase, true},
                           Entry{"SaleActivityReportParty", TradeSide::Sale, false},
                           Entry{"PurchaseActivityReportParty", TradeSide::Purchase, false}})
        registry.add(QString::fromLatin1(e.name), WindowRegistry::Kind::Child,
                     [side = e.side, invoices = e.invoices](AppContext& ctx, QWidget* parent) -> QWidget* {
                         if (invoices)
                             return new ActivityInvoiceWindow(ctx, side, parent);
                         return new ActivityPartyWindow(ctx, side, parent);
                     });
}
