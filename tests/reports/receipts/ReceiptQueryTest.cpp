/*
 * Checks on both SQLite and PostgreSQL which documents ReceiptQuery keeps for a filter, in what
 * order, and with what totals. SetUp() fills a book of receipts and payments whose ids the tests
 * use, and listed() reads it page by page, handing the last row of one page to the call for the
 * next. Running the same filter at several page sizes shows that the page breaks neither lose nor
 * repeat a document.
 */
#include "reports/receipts/ReceiptQuery.h"

#include "ReceiptTestData.h"
#include "support/LoggedInBook.h"

#include <functional>

namespace {

// On each engine: the server plans the walk along the numbers by itself.
class ReceiptQueryTest : public LoggedInBookOnEachEngineTest
{
protected:
    void SetUp() override
    {
        LoggedInBookOnEachEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it is
        // tested here before the book is filled.
        if (IsSkipped() || HasFatalFailure())
            return;
        book = ReceiptTestData::make(db, ctx);
    }
    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // The references of every row, read a page of `pageSize` at a time.
    std::string listed(const ReceiptQuery& q, const ReceiptFilter& f, int pageSize = 100,
                       const QString& field = "TranRefShort") const
    {
        QStringList rows;
        QVariantList last;
        for (;;) {
            // The first page is asked for with a null pointer, and each later one with the last
            // row read, which marks where to go on.
            const auto page = q.page(f, rows.isEmpty() ? nullptr : &last, pageSize);
            for (const auto& r : page) {
                rows << r.value(ReceiptQuery::fields().indexOf(field)).toString();
                last = r;
            }
            // A short page marks the end. Six rows read in twos give three full pages, so a
            // fourth, empty one is needed to stop.
            if (page.size() < pageSize)
                break;
        }
        return rows.join('|').toStdString();
    }

    ReceiptTestData::Book book;
};

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptQueryTest,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// Lets a filter be written inside the case table: `set` changes the fields that matter and the
// rest keep their defaults.
ReceiptFilter with(const std::function<void(ReceiptFilter&)>& set)
{
    ReceiptFilter f;
    set(f);
    return f;
}

// Each filter keeps its documents, read whole or a page of one or two rows at a time, with the
// totals of just those rows (summed here by hand from the book).
TEST_P(ReceiptQueryTest, EachFilterKeepsItsDocumentsInNumberOrderWithTheirTotals)
{
    struct Case
    {
        const char* what;
        TradeSide side;
        ReceiptFilter filter;
        std::string refs;
        double received, withheld, advance, discount;
    };
    // The received amounts fit together: CR 1 is 100, PRV 1 is 30, CR 3 is 250 and CR 9 is 60,
    // while CR 2 and PRV 2 make 55.65, in all 495.65. CR 9 is dated day 2, so a period can keep it
    // while leaving out CR 3.
    const QList<Case> cases{
        {"the year", TradeSide::Sale, {}, "CR 1|PRV 1|CR 2|PRV 2|CR 3|CR 9", 495.65, 17.5, 10, 3.5},
        {"customer: petty receipts never match", TradeSide::Sale,
         with([](ReceiptFilter& f) { f.party = 12001002; }), "CR 3|CR 9", 310, 12.5, 0, 1},
        {"customer type", TradeSide::Sale, with([](ReceiptFilter& f) { f.partyType = 12001; }),
         "CR 1|CR 3|CR 9", 410, 17.5, 10, 3.5},
        {"employee", TradeSide::Sale, with([&](ReceiptFilter& f) { f.employee = book.ann; }), "CR 1|PRV 1",
         130, 5, 10, 2.5},
        {"period, a number entered out of date order", TradeSide::Sale,
         with([&](ReceiptFilter& f) { f.from = day(2), f.to = day(4); }), "PRV 1|CR 2|PRV 2|CR 9", 145.65, 0,
         0, 0},
        {"one day", TradeSide::Sale, with([&](ReceiptFilter& f) { f.from = f.to = day(2); }), "PRV 1|CR 9",
         90, 0, 0, 0},
        {"reversed period", TradeSide::Sale, with([&](ReceiptFilter& f) { f.from = day(4), f.to = day(2); }),
         "", 0, 0, 0, 0},
        {"type and employee", TradeSide::Sale,
         with([&](ReceiptFilter& f) { f.partyType = 12001, f.employee = book.bob; }), "CR 9", 60, 0, 0, 0},
        {"payments", TradeSide::Purchase, {}, "VP 1|PPV 1", 560, 20, 0, 0},
        {"vendor", TradeSide::Purchase, with([](ReceiptFilter& f) { f.party = 21001001; }), "VP 1", 500, 20,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReceiptQuery q(db, ctx.FYID, c.side);
        for (const int pageSize : {100, 1, 2})
            EXPECT_EQ(listed(q, c.filter, pageSize), c.refs) << "pages of " << pageSize;
        const ReceiptQuery::Totals t = q.totals(c.filter);
        // The references are counted by their separators plus one. An empty list would then count
        // as one, so it is handled apart.
        EXPECT_EQ(t.documents, c.refs.empty() ? 0 : QString::fromStdString(c.refs).count('|') + 1);
        EXPECT_DOUBLE_EQ(t.received, c.received);
        EXPECT_DOUBLE_EQ(t.withheld, c.withheld);
        EXPECT_DOUBLE_EQ(t.advance, c.advance);
        EXPECT_DOUBLE_EQ(t.discount, c.discount);
    }
}

// A receipt and a petty receipt of one number come by type, whichever was entered first, on every
// run and across a page's end; a row carries the columns the grid and the print read.
TEST_P(ReceiptQueryTest, DocumentsOfOneNumberComeByTypeAndCarryTheirColumns)
{
    const ReceiptQuery q(db, ctx.FYID, TradeSide::Sale);
    // The rest of the test depends on this: with the petty receipt holding the lower id, an order
    // by entry would put it first and fail.
    ASSERT_LT(book.prv1, book.cr1) << "the petty receipt is entered first";
    const QList<QVariantList> first = q.page({}, nullptr, 1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].value(0).toLongLong(), book.cr1);
    // The page ends between two documents that are both numbered 1. Going on by number alone would
    // skip PRV 1 or repeat CR 1.
    const QList<QVariantList> next = q.page({}, &first[0], 1);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].value(0).toLongLong(), book.prv1);

    // QVariantList::value() gives an empty variant for an index out of range, so a missing column
    // would read as an empty text. The size check below guards against rows and names that do not
    // match.
    auto value = [](const QVariantList& row, const char* field) {
        return row.value(ReceiptQuery::fields().indexOf(field)).toString().toStdString();
    };
    const QVariantList& cr = first[0];
    EXPECT_EQ(ReceiptQuery::fields().size(), cr.size());
    EXPECT_EQ(value(cr, "Nature"), "Customer Receipt");
    EXPECT_EQ(value(cr, "Text1"), "Alpha Stores");
    EXPECT_EQ(value(cr, "Text2"), "City Bank");
    EXPECT_EQ(value(cr, "D1"), "CHQ-11");
    EXPECT_EQ(value(cr, "EmpName"), "Ann");
    // The amount matches the receipt's four parts: 100 received, 5 withheld, 10 advance and 2.50
    // discount.
    EXPECT_EQ(value(cr, "TrAmount"), "117.5");
    EXPECT_EQ(value(cr, "TranType"), "38");
    EXPECT_EQ(listed(q, {}, 100, "EmpName"), "Ann|Ann|Bob|||Bob") << "no employee: empty";
}

} // namespace
