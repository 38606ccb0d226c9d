#include "reports/activity/ActivityInvoiceWindow.h"
#include "reports/activity/ActivityPartyWindow.h"
#include "shell/WindowRegistry.h"

void registerActivityReportWindows(WindowRegistry& registry)
{
    struct Entry
    {
        const char* name;
        ActivitySide side;
        bool invoices;
    };
    for (const Entry& e : {Entry{"SaleActivityReportInvoice", ActivitySide::Sale, true},
                           Entry{"PurchaseActivityReportInvoice", ActivitySide::Purchase, true},
                           Entry{"SaleActivityReportParty", ActivitySide::Sale, false},
                           Entry{"PurchaseActivityReportParty", ActivitySide::Purchase, false}})
        registry.add(QString::fromLatin1(e.name), WindowRegistry::Kind::Child,
                     [side = e.side, invoices = e.invoices](AppContext& ctx, QWidget* parent) -> QWidget* {
                         if (invoices)
                             return new ActivityInvoiceWindow(ctx, side, parent);
                         return new ActivityPartyWindow(ctx, side, parent);
                     });
}
