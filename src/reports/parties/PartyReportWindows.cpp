/*
 * Gives the window registry a named factory for each party report, so a window is built only when
 * its factory is called. Two window classes serve all the names: the kind or side fixed in each
 * factory decides what the window lists.
 */
#include "reports/parties/AgingWindow.h"
#include "reports/parties/PartyBalancesWindow.h"
#include "shell/WindowRegistry.h"

void registerPartyReportWindows(WindowRegistry& registry)
{
    using Kind = PartyBalances::Kind;
    const struct
    {
        const char* name;
        Kind kind;
    } balances[] = {{"CustomerBalances", Kind::Customers},
                    {"VendorBalances", Kind::Vendors},
                    {"CashBalances", Kind::Cash}};
    // The kind is captured by value, as the table and b are local and end with this function. The
    // names equal the object names the balance windows give themselves.
    for (const auto& b : balances)
        registry.add(QString::fromLatin1(b.name), WindowRegistry::Kind::Child,
                     [kind = b.kind](AppContext& ctx, QWidget* parent) -> QWidget* {
                         return new PartyBalancesWindow(ctx, kind, parent);
                     });
    registry.add(QStringLiteral("AgingDebtors"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new AgingWindow(ctx, Aging::Side::Receivable, parent);
                 });
    registry.add(QStringLiteral("AgingCreditors"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new AgingWindow(ctx, Aging::Side::Payable, parent);
                 });
}
