#include "devtools/BenchTrade.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/trade/TradeRegister.h"
#include "reports/trade/TradeSummary.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchTrade {

namespace {

template <class Query>
BenchOperation firstPage(BenchBook& book, const QString& name, bool month, bool withTotals)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, month, withTotals, found] {
        const Query q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const TradeFilter f = month ? latestMonth(book) : TradeFilter{};
        *found = q.page(f, nullptr, PagedRowsModel::DefaultPageSize).size();
        if (withTotals)
            q.totals(f);
    };
    op.note = [found] { return QStringLiteral("%1 rows").arg(*found); };
    return op;
}

} // namespace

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

QList<BenchOperation> operations(BenchBook& book)
{
    auto documents = std::make_shared<qint64>(0);
    BenchOperation totals;
    totals.name = QStringLiteral("sale summary year totals");
    totals.run = [&book, documents] {
        const TradeSummary q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const TradeSummary::Totals t = q.totals({});
        *documents = t.mainDocuments + t.returnDocuments;
    };
    totals.note = [documents] { return QStringLiteral("%1 documents").arg(*documents); };
    return {firstPage<TradeSummary>(book, QStringLiteral("sale summary a month"), true, true),
            firstPage<TradeSummary>(book, QStringLiteral("sale summary year first page"), false, false),
            totals, firstPage<TradeRegister>(book, QStringLiteral("sale register a month"), true, true)};
}

} // namespace BenchTrade
