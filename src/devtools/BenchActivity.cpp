/*
 * Builds the benchmark operations for the sale and purchase activity reports: the invoice-wise
 * first screen, the history of one invoice, and the party-wise report over a year or a month.
 * Where something must be chosen first, an untimed step picks it; the timed step then makes a new
 * query object and reads, and a note tells how much was found. The steps of one operation share
 * their state through a shared_ptr, since the builder's locals are gone when they run. They hold
 * the book by reference, so it must outlive the list and be open when they are called.
 */
#include "devtools/BenchActivity.h"

#include "devtools/BenchBook.h"
#include "reports/activity/InvoiceActivity.h"
#include "reports/activity/PartyActivity.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"

#include <memory>
#include <optional>

namespace BenchActivity {

namespace {

// What the invoice-wise window runs on Display: the totals and the first page of the year.
BenchOperation firstScreen(BenchBook& book, const QString& name, TradeSide side)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, side, found] {
        const InvoiceActivity q(book.db(), book.ctx().FYID, side);
        const InvoiceActivity::Totals t = q.totals({});
        q.page({}, nullptr, PagedRowsModel::DefaultPageSize);
        *found = t.invoices;
    };
    op.note = [found] { return QStringLiteral("%1 invoices").arg(*found); };
    return op;
}

// What a row change reads: the history of the year's invoice with the most rows.
BenchOperation history(BenchBook& book, const QString& name, TradeSide side)
{
    struct State
    {
        // Empty means not looked for yet; a search that finds no invoice still fills it, with a
        // default key.
        std::optional<InvoiceActivity::Key> key;
        int rows = 0;
    };
    auto state = std::make_shared<State>();
    BenchOperation op;
    op.name = name;
    op.before = [&book, side, state] {
        // This step comes before every repeat but searches only once, so all repeats read the same
        // invoice.
        if (state->key)
            return;
        const InvoiceActivity q(book.db(), book.ctx().FYID, side);
        const bool sale = side == TradeSide::Sale;
        // Only purchases have a vendor's invoice number to read; sales select an empty text in its
        // place, so that column 3 exists for both sides.
        const Recordset busiest = book.db().query(
            QStringLiteral("SELECT PartyCode, DocNo, TranDate, %1 FROM %2 WHERE FYID = ? AND Invoices > 0 "
                           "ORDER BY Entries DESC LIMIT 1")
                .arg(sale ? QStringLiteral("''") : QStringLiteral("VendorInvNo"), ActivitySql::kept(side)),
            {book.ctx().FYID});
        InvoiceActivity::Key k;
        if (busiest.recordCount() > 0) {
            k.party = busiest.value(0, 0).toLongLong();
            k.docNo = busiest.value(0, 1).toLongLong();
            k.date = QDate::fromString(busiest.value(0, 2).toString(), Qt::ISODate);
            k.vendorInvNo = busiest.value(0, 3).toString();
        }
        state->key = k;
    };
    op.run = [&book, side, state] {
        const InvoiceActivity q(book.db(), book.ctx().FYID, side);
        state->rows = q.history(state->key.value_or(InvoiceActivity::Key{})).recordCount();
    };
    op.note = [state] { return QStringLiteral("%1 rows").arg(state->rows); };
    return op;
}

// What the party-wise window runs: every party of the year, or of the month of the year's
// latest sale (a month as full as the book has).
BenchOperation parties(BenchBook& book, const QString& name, TradeSide side, bool month)
{
    struct State
    {
        std::optional<ActivityFilter> filter;
        int rows = 0;
    };
    auto state = std::make_shared<State>();
    BenchOperation op;
    op.name = name;
    op.before = [&book, month, state] {
        // Chosen once, so that every repeat reads the same span of dates.
        if (state->filter)
            return;
        ActivityFilter f;
        // Without a month the filter stays as constructed and sets no dates of its own.
        if (month) {
            const QDate last = QDate::fromString(
                book.db()
                    .scalar(QStringLiteral(
                                "SELECT MAX(TranDate) FROM Transactions WHERE FYID = ? AND TranType = 32"),
                            {book.ctx().FYID})
                    .toString(),
                Qt::ISODate);
            // MAX over no rows is NULL, which gives no valid date; the first month of the year is
            // used then.
            const QDate day = last.isValid() ? last : book.ctx().FYStart;
            f.from = QDate(day.year(), day.month(), 1);
            // Stepping to the next month and back one day finds the last day whatever the month's
            // length: for a latest sale on 17 February 2024 the span is 1 to 29 February.
            // Purchases use this same month, since the query above looks at one kind of document
            // for both sides.
            f.to = f.from->addMonths(1).addDays(-1);
        }
        state->filter = f;
    };
    op.run = [&book, side, state] {
        const Recordset rows =
            PartyActivity(book.db(), book.ctx().FYID, side).rows(state->filter.value_or(ActivityFilter{}));
        // The result is dropped; the call is here so that adding up the rows is part of the time.
        PartyActivity::totals(rows);
        state->rows = rows.recordCount();
    };
    op.note = [state] { return QStringLiteral("%1 rows").arg(state->rows); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    // The names are what --only, --skip and --once compare in full, ignoring letter case, so each
    // must differ from the others.
    return {
        firstScreen(book, QStringLiteral("sale activity invoice-wise first screen"), TradeSide::Sale),
        history(book, QStringLiteral("sale activity invoice history"), TradeSide::Sale),
        firstScreen(book, QStringLiteral("purchase activity invoice-wise first screen"), TradeSide::Purchase),
        history(book, QStringLiteral("purchase activity invoice history"), TradeSide::Purchase),
        parties(book, QStringLiteral("sale activity party-wise year"), TradeSide::Sale, false),
        parties(book, QStringLiteral("purchase activity party-wise year"), TradeSide::Purchase, false),
        parties(book, QStringLiteral("sale activity party-wise a month"), TradeSide::Sale, true),
        parties(book, QStringLiteral("purchase activity party-wise a month"), TradeSide::Purchase, true)};
}

} // namespace BenchActivity
