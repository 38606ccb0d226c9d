#include "devtools/BenchSummaries.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/summaries/ItemSummary.h"
#include "reports/summaries/PartySummary.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchSummaries {

namespace {

// The month of the year's latest sale: a month as full as the book has.
TradeFilter latestMonth(BenchBook& book)
{
    const QDate last = QDate::fromString(
        book.db()
            .scalar(QStringLiteral("SELECT MAX(TranDate) FROM Transactions WHERE FYID = ? AND TranType = 32"),
                    {book.ctx().FYID})
            .toString(),
        Qt::ISODate);
    TradeFilter f;
    const QDate day = last.isValid() ? last : book.ctx().FYStart;
    f.from = QDate(day.year(), day.month(), 1);
    f.to = f.from->addMonths(1).addDays(-1);
    return f;
}

// What the window's Display runs: the grouped read, its rows and their totals.
template <class Query> BenchOperation summary(BenchBook& book, const QString& name, bool month)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, month, found] {
        const Query q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const QList<QVariantList> rows = q.rows(q.run(month ? latestMonth(book) : TradeFilter{}));
        if constexpr (std::is_same_v<Query, PartySummary>)
            PartySummary::totals(rows);
        else
            ItemSummary::total(rows);
        *found = rows.size();
    };
    op.note = [found] { return QStringLiteral("%1 rows").arg(*found); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {summary<PartySummary>(book, QStringLiteral("party sale summary a month"), true),
            summary<PartySummary>(book, QStringLiteral("party sale summary year"), false),
            summary<ItemSummary>(book, QStringLiteral("items sale summary a month"), true),
            summary<ItemSummary>(book, QStringLiteral("items sale summary year"), false)};
}

} // namespace BenchSummaries
