/*
 * Builds benchmark rows for the receipts and payments reports. Each run makes a ReceiptQuery for
 * the book's year, reads the totals for a filter and then the first page, and keeps the document
 * count for the note. The rows differ in their filter: the latest month with entries, the whole
 * year, or one customer.
 */
#include "devtools/BenchReceipts.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/receipts/ReceiptQuery.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchReceipts {

namespace {

// The month of the year's latest receipt: a month as full as the book has.
ReceiptFilter latestMonth(BenchBook& book, TradeSide side)
{
    // With no such transaction MAX gives NULL, which becomes an invalid date, and the month of the
    // year's start is used instead.
    const QDate last = QDate::fromString(
        book.db()
            .scalar(QStringLiteral("SELECT MAX(TranDate) FROM Transactions WHERE FYID = ? AND TranType = ?"),
                    {book.ctx().FYID, ReceiptQuery::types(side).bank})
            .toString(),
        Qt::ISODate);
    ReceiptFilter f;
    const QDate day = last.isValid() ? last : book.ctx().FYStart;
    f.from = QDate(day.year(), day.month(), 1);
    // Going to the next month's first day and back one day handles every month length: for a
    // latest receipt on 17 February 2024, from is 1 February and to is 1 March less a day, 29
    // February.
    f.to = f.from->addMonths(1).addDays(-1);
    return f;
}

// What the window's Display reads: the totals and the grid's first page.
BenchOperation firstScreen(BenchBook& book, const QString& name, TradeSide side, bool month)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, side, month, found] {
        const ReceiptQuery q(book.db(), book.ctx().FYID, side);
        // The month is looked up inside the run, so its MAX query is part of the measured time;
        // the year's row passes an empty filter and has no such query.
        const ReceiptFilter f = month ? latestMonth(book, side) : ReceiptFilter{};
        *found = q.totals(f).documents;
        // The page is read for its time alone; the note's count comes from the totals.
        q.page(f, nullptr, PagedRowsModel::DefaultPageSize);
    };
    op.note = [found] { return QStringLiteral("%1 documents").arg(*found); };
    return op;
}

// The year of the customer with the most receipts: the walk along the numbers by the party index.
BenchOperation busiestCustomer(BenchBook& book)
{
    auto party = std::make_shared<qint64>(0);
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = QStringLiteral("receipts report a customer's year");
    // The customer is picked once, before the runs, so the grouping over the whole year stays out
    // of the timing. The run reads the choice through the shared party.
    op.prepare = [&book, party] {
        *party =
            book.db()
                .scalar(QStringLiteral("SELECT partycode FROM Transactions WHERE FYID = ? AND TranType = 38"
                                       " GROUP BY partycode ORDER BY COUNT(*) DESC LIMIT 1"),
                        {book.ctx().FYID})
                .toLongLong();
    };
    op.run = [&book, party, found] {
        const ReceiptQuery q(book.db(), book.ctx().FYID, TradeSide::Sale);
        ReceiptFilter f;
        f.party = *party;
        *found = q.totals(f).documents;
        q.page(f, nullptr, PagedRowsModel::DefaultPageSize);
    };
    op.note = [found] { return QStringLiteral("%1 documents").arg(*found); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {firstScreen(book, QStringLiteral("receipts report a month"), TradeSide::Sale, true),
            firstScreen(book, QStringLiteral("receipts report year first screen"), TradeSide::Sale, false),
            firstScreen(book, QStringLiteral("payments report a month"), TradeSide::Purchase, true),
            busiestCustomer(book)};
}

} // namespace BenchReceipts
