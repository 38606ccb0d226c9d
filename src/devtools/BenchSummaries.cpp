#include "devtools/BenchSummaries.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchTrade.h"
#include "reports/summaries/ItemSummary.h"
#include "reports/summaries/PartySummary.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchSummaries {

namespace {

// What the window's Display runs: the grouped read, its rows and their totals.
template <class Query> BenchOperation summary(BenchBook& book, const QString& name, bool month)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, month, found] {
        const Query q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const QList<QVariantList> rows = q.rows(q.run(month ? BenchTrade::latestMonth(book) : TradeFilter{}));
        if constexpr (std::is_same_v<Query, PartySummary>)
            PartySummary::totals(rows);
        else
            ItemSummary::total(rows);
        *found = rows.size();
    };
    op.note = [found] { return QStringLiteral("%1 rows").arg(*found); };
    return op;
}

// The item summary of the year for one customer, the one with the most sale documents: the
// kept item sums hold no party, so this is the lines' path.
BenchOperation oneCustomersItems(BenchBook& book)
{
    auto filter = std::make_shared<TradeFilter>();
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = QStringLiteral("items sale summary year, the busiest customer");
    op.prepare = [&book, filter] { *filter = BenchTrade::busiestCustomer(book); };
    op.run = [&book, filter, found] {
        const ItemSummary q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const QList<QVariantList> rows = q.rows(q.run(*filter));
        ItemSummary::total(rows);
        *found = rows.size();
    };
    op.note = [filter, found] {
        return QStringLiteral("customer %1: %2 rows").arg(filter->party.value_or(0)).arg(*found);
    };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {summary<PartySummary>(book, QStringLiteral("party sale summary a month"), true),
            summary<PartySummary>(book, QStringLiteral("party sale summary year"), false),
            summary<ItemSummary>(book, QStringLiteral("items sale summary a month"), true),
            summary<ItemSummary>(book, QStringLiteral("items sale summary year"), false),
            oneCustomersItems(book)};
}

} // namespace BenchSummaries
