/*
 * Runs the inventory balances query with three filters and keeps a short summary of each result
 * for the note. A filter is passed as a function of the context, so its dates are worked out when
 * the operation runs, not when the list is built. No window is used, just the context and its
 * connection.
 */
#include "devtools/BenchInventoryBalances.h"

#include "devtools/BenchBook.h"
#include "reports/inventory/InventoryBalancesQuery.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchInventoryBalances {

namespace {

using Filter = InventoryBalancesQuery::Filter;

BenchOperation balances(BenchBook& book, const QString& name, std::function<Filter(const AppContext&)> filter)
{
    auto found = std::make_shared<QString>();
    BenchOperation op;
    op.name = name;
    op.run = [&book, filter, found] {
        const AppContext& ctx = book.ctx();
        // Building the filter and adding up the value below are part of the measured run, along
        // with the query.
        const Recordset rows = InventoryBalancesQuery(*ctx.AppConn, ctx.FYID, ctx.InvMove).run(filter(ctx));
        *found = QStringLiteral("%1 items, value %2")
                     .arg(rows.recordCount())
                     .arg(InventoryBalancesQuery::totalValue(rows), 0, 'f', 2);
    };
    op.note = [found] { return *found; };
    return op;
}

// A period that starts and ends inside months, as a user's usually does.
Filter period(const AppContext& ctx)
{
    Filter f;
    // For a year that starts on 1 July, this gives 10 October, and the end below is 20 March.
    f.from = ctx.FYStart.addMonths(3).addDays(9);
    f.to = ctx.FYStart.addMonths(8).addDays(19);
    return f;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {
        balances(book, QStringLiteral("inventory balances all items a period"), period),
        balances(book, QStringLiteral("inventory balances all items a year"),
                 [](const AppContext& ctx) {
                     Filter f;
                     f.from = ctx.FYStart;
                     f.to = ctx.FYEnd;
                     return f;
                 }),
        balances(book, QStringLiteral("inventory balances a location a period"), [](const AppContext& ctx) {
            // Starts from the same period as the first operation, so the two differ by the
            // location alone and their times can be compared.
            Filter f = period(ctx);
            f.locationId = 1;
            return f;
        })};
}

} // namespace BenchInventoryBalances
