#include "devtools/BenchParties.h"

#include "devtools/BenchBook.h"
#include "reports/parties/Aging.h"
#include "reports/parties/PartyBalances.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchParties {

namespace {

// The to-date a balance window opens with: today inside the year, else the year's end.
QDate toDate(const AppContext& ctx)
{
    const QDate today = QDate::currentDate();
    return today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd;
}

BenchOperation balances(BenchBook& book, PartyBalances::Kind kind, const QString& name)
{
    auto listed = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = name;
    op.run = [&book, kind, listed] {
        const AppContext& ctx = book.ctx();
        const Recordset rows = PartyBalances(*ctx.AppConn, kind, ctx.FYID).run(ctx.FYStart, toDate(ctx));
        PartyBalances::Totals::of(rows);
        *listed = rows.recordCount();
    };
    op.note = [listed] { return QStringLiteral("%1 accounts").arg(*listed); };
    return op;
}

BenchOperation aging(BenchBook& book, Aging::Side side, const QString& name)
{
    auto listed = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = name;
    op.run = [&book, side, listed] {
        const AppContext& ctx = book.ctx();
        const Recordset rows = Aging(*ctx.AppConn, side, ctx.FYID).build(QDate::currentDate());
        Aging::Totals::of(rows);
        *listed = rows.recordCount();
    };
    op.note = [listed] { return QStringLiteral("%1 open invoices").arg(*listed); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {balances(book, PartyBalances::Kind::Customers, QStringLiteral("customer balances")),
            balances(book, PartyBalances::Kind::Vendors, QStringLiteral("vendor balances")),
            balances(book, PartyBalances::Kind::Cash, QStringLiteral("cash and bank balances")),
            aging(book, Aging::Side::Receivable, QStringLiteral("receivables aging")),
            aging(book, Aging::Side::Payable, QStringLiteral("payables aging"))};
}

} // namespace BenchParties
