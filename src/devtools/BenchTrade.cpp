/*
 * Builds the timed operations of the sale summary and register, and the two filters they work on.
 * The lambdas of an operation share their state through shared pointers, because they run after
 * the function that made them has returned: a prepare step fills the filter, the run reads it and
 * stores a count, and the note shows both. They hold `book` by reference, so it must outlive them.
 */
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

// Works for any query with this constructor, `page` and `totals`. The totals are worked out and
// dropped, as only their cost matters here.
template <class Query>
BenchOperation firstPage(BenchBook& book, const QString& name, bool month, bool withTotals)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, month, withTotals, found] {
        const Query q(book.db(), book.ctx().FYID, TradeSide::Sale);
        // Looked up within the run, so the month's own query is part of each run's work.
        const TradeFilter f = month ? latestMonth(book) : TradeFilter{};
        *found = q.page(f, nullptr, PagedRowsModel::DefaultPageSize).size();
        if (withTotals)
            q.totals(f);
    };
    op.note = [found] { return QStringLiteral("%1 rows").arg(*found); };
    return op;
}

} // namespace

// Takes the newest date of type 32 in the year and widens it to its calendar month; with no such
// date the month of the year's start serves.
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
    // Going to the next month's first day and back one gives the right length: from 2027-02-01 it
    // goes to 2027-03-01, then to 2027-02-28.
    f.to = f.from->addMonths(1).addDays(-1);
    return f;
}

// Equal document counts are settled by the lower party code, so the same book gives the same
// customer each time.
TradeFilter busiestCustomer(BenchBook& book)
{
    TradeFilter f;
    const QVariant party = book.db().scalar(
        QStringLiteral("SELECT PartyCode FROM PartyTotals WHERE Grain = 0 AND FYID = ? AND TranType = 32 "
                       "AND PartyCode > 0 ORDER BY Documents DESC, PartyCode LIMIT 1"),
        {book.ctx().FYID});
    // With no row the party stays unset, and the notes then show customer 0.
    if (!party.isNull())
        f.party = party.toLongLong();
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
    // The same totals filtered by a customer: no kept sums per party serve them, the documents do.
    auto customer = std::make_shared<TradeFilter>();
    auto customerDocuments = std::make_shared<qint64>(0);
    BenchOperation filtered;
    filtered.name = QStringLiteral("sale summary year totals, the busiest customer");
    // The customer is sought here and not in the run, which keeps that query out of the run's
    // work. The filter is written through the shared pointer, so the run and the note see it.
    filtered.prepare = [&book, customer] { *customer = busiestCustomer(book); };
    filtered.run = [&book, customer, customerDocuments] {
        const TradeSummary q(book.db(), book.ctx().FYID, TradeSide::Sale);
        const TradeSummary::Totals t = q.totals(*customer);
        *customerDocuments = t.mainDocuments + t.returnDocuments;
    };
    filtered.note = [customer, customerDocuments] {
        return QStringLiteral("customer %1: %2 documents")
            .arg(customer->party.value_or(0))
            .arg(*customerDocuments);
    };
    // The year's first page goes without totals, since the year's totals have an operation of
    // their own.
    return {firstPage<TradeSummary>(book, QStringLiteral("sale summary a month"), true, true),
            firstPage<TradeSummary>(book, QStringLiteral("sale summary year first page"), false, false),
            totals, filtered,
            firstPage<TradeRegister>(book, QStringLiteral("sale register a month"), true, true)};
}

} // namespace BenchTrade
