/*
 * Builds two benchmark operations, one for sales and one for purchases, each working on a single
 * item over the context's year. The closures of an operation share one Run: prepare picks the
 * item, run stores its totals and first page size, and note words them. The book is captured by
 * reference and must outlive the operations.
 */
#include "devtools/BenchAnalysis.h"

#include "data/KeptBalances.h"
#include "devtools/BenchBook.h"
#include "reports/analysis/ItemAnalysis.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchAnalysis {

namespace {

struct Run
{
    QString item; // the item with the most lines of the side in the year
    qint64 lines = 0;
    qsizetype shown = 0;
    ItemAnalysis::Totals totals;
};

// What the window's Display does for the side's busiest item over the year: the totals and the
// grid's first page.
BenchOperation busiestItem(BenchBook& book, TradeSide side, const QString& name)
{
    auto r = std::make_shared<Run>();
    BenchOperation op;
    op.name = name;
    op.prepare = [&book, side, r] {
        const ItemAnalysis q(book.db(), book.ctx().FYID, side);
        // The query object serves here just to name the transaction types of the side.
        const QHash<QString, KeptBalances::StockTotals> items =
            KeptBalances::items(book.db(), book.ctx().FYID, {}, q.types());
        // The comparison is strict and starts from 0: with counts 3, 7 and 7 the first 7 met
        // stays. A QHash has no fixed order, so the winner among equals can change. With no items
        // the name stays empty.
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            if (it.value().lines > r->lines) {
                r->lines = it.value().lines;
                r->item = it.key();
            }
    };
    op.run = [&book, side, r] {
        const ItemAnalysis q(book.db(), book.ctx().FYID, side);
        r->totals = q.totals(r->item, {});
        // Keeps the number of rows returned, which can be below the page size asked for.
        r->shown = q.page(r->item, {}, nullptr, PagedRowsModel::DefaultPageSize).size();
    };
    op.note = [r] {
        return QStringLiteral("item %1: %2 lines, %3 on the first page, net %4")
            .arg(r->item)
            .arg(r->totals.lines)
            .arg(r->shown)
            .arg(r->totals.net, 0, 'f', 2);
    };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {
        busiestItem(book, TradeSide::Sale, QStringLiteral("item sale analysis busiest item year")),
        busiestItem(book, TradeSide::Purchase, QStringLiteral("item purchase analysis busiest item year"))};
}

} // namespace BenchAnalysis
