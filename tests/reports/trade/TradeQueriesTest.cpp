/*
 * Checks the queries behind the trade summary and the trade register against one small seeded book
 * of sales and purchases. Each test builds a query for a year and a side, passes it a filter, and
 * compares the rows as one flat string, fields joined by ':' and rows by '|'. Rows come back in
 * pages keyed on the last row read, so some listings are repeated with tiny pages to show that
 * page borders neither drop nor repeat a row. Totals can come from kept day sums or from the rows
 * themselves, and several tests check which source answered before they trust the figures.
 */
#include "reports/trade/TradeRegister.h"
#include "reports/trade/TradeSummary.h"

#include "reports/common/TradeTestData.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

// SetUp seeds the book afresh for each test, so the expected strings can name its documents and
// amounts outright.
class TradeQueriesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the book is written through its db and ctx.
        DbFixture::SetUp();
        book = TradeTestData::make(db, ctx);
    }
    // Counts from the start of the year in ctx, so day(0) is the first day and the expectations do
    // not depend on a calendar date.
    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // The named fields of every row, read a page of `pageSize` at a time.
    template <class Query>
    std::string listed(const Query& q, const TradeFilter& f, const QStringList& names, int pageSize = 100,
                       int onlyType = 0) const
    {
        QStringList rows;
        QVariantList last;
        // Runs at least once, so a filter that keeps nothing gives an empty string. A non-zero
        // onlyType switches from page to typePage, which lists one transaction type.
        for (;;) {
            // A null key asks for the first page. Later calls pass the whole last row, from which
            // the query takes its place.
            const auto page = onlyType ? q.typePage(f, onlyType, rows.isEmpty() ? nullptr : &last, pageSize)
                                       : q.page(f, rows.isEmpty() ? nullptr : &last, pageSize);
            for (const auto& r : page) {
                QStringList values;
                for (const QString& n : names)
                    values << r.value(Query::fields().indexOf(n)).toString();
                rows << values.join(':');
                last = r;
            }
            // A short page is the last one. When the row count is an exact multiple of pageSize,
            // one more, empty page is read before the loop ends: five rows at one a page take six
            // reads.
            if (page.size() < pageSize)
                break;
        }
        return rows.join('|').toStdString();
    }

    TradeTestData::Book book;
};

TEST_F(TradeQueriesTest, TheSummaryListsTheDocumentsEachFilterKeeps)
{
    // Turns a setter into a finished filter, so that each case below fits in one table entry. The
    // setter runs at once, which is why the entries may capture by reference.
    auto filter = [](std::function<void(TradeFilter&)> set) {
        TradeFilter f;
        set(f);
        return f;
    };
    struct Case
    {
        const char* what;
        TradeSide side;
        TradeFilter filter;
        std::string refs;
    };
    // Most sale filters drop at least one of the four documents, so an ignored filter shows up as
    // a longer list. Fields combine with AND: type 12001 keeps SI 1, SR 1 and SI 3, and adding Bob
    // leaves SR 1. The text S_les would match Sales if it were used as a LIKE pattern, so the
    // empty result proves a plain comparison. Bill 10 comes before bill 9 because the numbers sort
    // as text.
    const QList<Case> cases{
        {"no filter", TradeSide::Sale, {}, "SI 1|SI 2|SR 1|SI 3"},
        {"customer", TradeSide::Sale, filter([](TradeFilter& f) { f.party = 12001001; }), "SI 1|SR 1"},
        {"employee", TradeSide::Sale, filter([&](TradeFilter& f) { f.employee = book.ann; }), "SI 1"},
        {"customer type", TradeSide::Sale, filter([](TradeFilter& f) { f.partyType = 12001; }),
         "SI 1|SR 1|SI 3"},
        {"period", TradeSide::Sale, filter([&](TradeFilter& f) { f.from = f.to = day(2); }), "SR 1|SI 3"},
        {"reversed period", TradeSide::Sale, filter([&](TradeFilter& f) { f.from = day(2), f.to = day(1); }),
         ""},
        {"sector", TradeSide::Sale, filter([](TradeFilter& f) { f.sector = 1; }), "SI 1|SI 2|SR 1"},
        {"department, any case", TradeSide::Sale, filter([](TradeFilter& f) { f.department = "sales"; }),
         "SI 1|SR 1"},
        {"department text is no pattern", TradeSide::Sale,
         filter([](TradeFilter& f) { f.department = "S_les"; }), ""},
        {"main region", TradeSide::Sale, filter([](TradeFilter& f) { f.region1 = 1; }), "SI 1|SR 1|SI 3"},
        {"sub region", TradeSide::Sale, filter([](TradeFilter& f) { f.region2 = 12; }), "SI 3"},
        {"type and employee", TradeSide::Sale,
         filter([&](TradeFilter& f) { f.partyType = 12001, f.employee = book.bob; }), "SR 1"},
        {"purchases by bill number as text", TradeSide::Purchase, {}, "10|9|7|R1"},
        {"vendor", TradeSide::Purchase, filter([](TradeFilter& f) { f.party = 21001001; }), "10|R1"},
        {"vendor type by code", TradeSide::Purchase, filter([](TradeFilter& f) { f.partyType = 21001; }),
         "10|R1"},
        {"purchase employee", TradeSide::Purchase, filter([&](TradeFilter& f) { f.employee = book.dee; }),
         "9"},
        {"purchase period", TradeSide::Purchase,
         filter([&](TradeFilter& f) { f.from = day(2), f.to = day(9); }), "7|R1"},
    };
    for (const Case& c : cases) {
        const TradeSummary q(db, ctx.FYID, c.side);
        // Sales are told apart by their short reference, purchases by the bill number in D1.
        const QString ref = c.side == TradeSide::Sale ? "TranRefShort" : "D1";
        EXPECT_EQ(listed(q, c.filter, {ref}), c.refs) << c.what;
        // Read one row a page, the key of each page picks up where the last ended.
        EXPECT_EQ(listed(q, c.filter, {ref}, 1), c.refs) << c.what;
        // The register keeps the same documents in the same order, each with all its lines.
        const TradeRegister lines(db, ctx.FYID, c.side);
        // The register repeats TranNo on each line of a document, so neighbouring repeats are
        // folded into one. Only neighbours are folded: a document whose lines were scattered would
        // appear twice and fail the comparison. An empty listing splits into one empty string,
        // which joins back to the empty string the summary gives.
        QStringList documents;
        for (const QString& tranNo :
             QString::fromStdString(listed(lines, c.filter, {"TranNo"}, 2)).split('|'))
            if (documents.isEmpty() || documents.last() != tranNo)
                documents << tranNo;
        EXPECT_EQ(documents.join('|').toStdString(), listed(q, c.filter, {"TranNo"})) << c.what;
    }
}

TEST_F(TradeQueriesTest, ReturnsAreNegatedInTheTotColumnsAndTheTotals)
{
    const TradeSummary sale(db, ctx.FYID, TradeSide::Sale);
    // The Tot columns carry the sign and the Tr columns do not: SR 1 has TotAmount -19 but
    // TrAmount 19. SI 3 has no employee, so its row ends in two empty fields and must still be
    // listed.
    EXPECT_EQ(listed(sale, {},
                     {"TranRefShort", "TotCrtn", "TotBonus", "TotGross", "TotDiscount", "TotCarriage",
                      "TotExTax", "TotAmount", "TrAmount", "TrGross", "EmpName", "Department"}),
              "SI 1:3:1:105:5:10:100:110:110:105:Ann:Sales|SI 2:5:0:50:0:0:50:50:50:50:Cid:Stores|"
              "SR 1:-1:0:-20:-1:0:-19:-19:19:20:Bob:SALES|SI 3:4:2:180:0:20:180:200:200:180::");

    TradeFilter f;
    f.region1 = 1; // filtered: the rows are summed
    // The region keeps SI 1, SR 1 and SI 3. Gross is 105 - 20 + 180 = 265, discount 5 - 1 + 0 = 4,
    // and amount 110 - 19 + 200 = 291. The return lowers the sums but is counted apart, hence 2/1.
    TradeSummary::Totals t = sale.totals(f);
    EXPECT_FALSE(t.fromKeptSums);
    EXPECT_EQ(QString("%1 %2 %3 %4 %5 %6 %7 %8/%9")
                  .arg(t.crtn)
                  .arg(t.bonus)
                  .arg(t.gross)
                  .arg(t.discount)
                  .arg(t.exTax)
                  .arg(t.carriage)
                  .arg(t.amount)
                  .arg(t.mainDocuments)
                  .arg(t.returnDocuments)
                  .toStdString(),
              "6 3 265 4 261 30 291 2/1");

    const TradeSummary purchase(db, ctx.FYID, TradeSide::Purchase);
    // With no filter the kept sums answer, and they too must count the return apart from the three
    // bills.
    const TradeSummary::Totals p = purchase.totals({});
    EXPECT_TRUE(p.fromKeptSums);
    EXPECT_DOUBLE_EQ(p.amount, 438);
    EXPECT_DOUBLE_EQ(p.crtn, 14);
    EXPECT_EQ(p.mainDocuments, 3);
    EXPECT_EQ(p.returnDocuments, 1);
}

// The kept day sums give the same totals as the rows summed, for the year and for a period.
TEST_F(TradeQueriesTest, TotalsFromTheKeptSumsEqualTheRowsSummed)
{
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        const TradeSummary q(db, ctx.FYID, side);
        // The sale of a customer no longer in the chart (day 3) stays out of the span.
        TradeFilter period;
        period.from = day(0);
        period.to = day(2);
        // Purchases are compared for the period and for the whole year. Sales use the period both
        // times, because over the year the kept sums include a sale that the rows leave out.
        for (const TradeFilter& f : {period, side == TradeSide::Purchase ? TradeFilter{} : period}) {
            const TradeSummary::Totals kept = q.totals(f);
            // Without this check the rows could be compared with themselves and the test would
            // prove nothing.
            ASSERT_TRUE(kept.fromKeptSums);
            double amount = 0, gross = 0, crtn = 0, discount = 0;
            qint64 rows = 0;
            // One page of 1000 stands for the whole listing, so the seeded book has to stay below
            // that size.
            for (const auto& r : q.page(f, nullptr, 1000)) {
                amount += r.value(TradeSummary::fields().indexOf("TotAmount")).toDouble();
                gross += r.value(TradeSummary::fields().indexOf("TotGross")).toDouble();
                crtn += r.value(TradeSummary::fields().indexOf("TotCrtn")).toDouble();
                discount += r.value(TradeSummary::fields().indexOf("TotDiscount")).toDouble();
                ++rows;
            }
            // The two sides add up in different orders, so the comparison allows for the last bits
            // of rounding.
            EXPECT_DOUBLE_EQ(kept.amount, amount);
            EXPECT_DOUBLE_EQ(kept.gross, gross);
            EXPECT_DOUBLE_EQ(kept.crtn, crtn);
            EXPECT_DOUBLE_EQ(kept.discount, discount);
            EXPECT_EQ(kept.mainDocuments + kept.returnDocuments, rows);

            // The register's from the kept day sums of the lines, against its own rows.
            const TradeRegister lines(db, ctx.FYID, side);
            const TradeRegister::Totals keptLines = lines.totals(f);
            ASSERT_TRUE(keptLines.fromKeptSums);
            double lineGross = 0, lineDiscount = 0, lineNet = 0;
            qint64 mainLines = 0, returnLines = 0;
            for (const auto& r : lines.page(f, nullptr, 1000)) {
                lineGross += r.value(TradeRegister::fields().indexOf("TotExAmt")).toDouble();
                lineDiscount += r.value(TradeRegister::fields().indexOf("TotDiscount")).toDouble();
                lineNet += r.value(TradeRegister::fields().indexOf("TotInAmt")).toDouble();
                // Types 35 and 25 are the returns of the sale side and the purchase side.
                const bool returned = r.value(TradeRegister::fields().indexOf("TranType")).toInt() ==
                                      (side == TradeSide::Sale ? 35 : 25);
                ++(returned ? returnLines : mainLines);
            }
            // Keeps the comparisons below from passing on an empty register, where zero would
            // equal zero.
            EXPECT_GT(mainLines, 0);
            EXPECT_DOUBLE_EQ(keptLines.gross, lineGross);
            EXPECT_DOUBLE_EQ(keptLines.discount, lineDiscount);
            EXPECT_DOUBLE_EQ(keptLines.net, lineNet);
            EXPECT_EQ(keptLines.mainLines, mainLines);
            EXPECT_EQ(keptLines.returnLines, returnLines);
            // The second argument turns the kept sums off for a filter they could answer, so both
            // routes are tested on the same span.
            const TradeRegister::Totals summed = lines.totals(f, false);
            EXPECT_FALSE(summed.fromKeptSums);
            EXPECT_DOUBLE_EQ(summed.net, keptLines.net);
        }
    }
}

TEST_F(TradeQueriesTest, TheRegisterListsLinesSignedWithTheRateAsStored)
{
    const TradeRegister sale(db, ctx.FYID, TradeSide::Sale);
    const QStringList names{"DocNo",  "TranType", "Serial",   "ItemCode",    "TotCrtn",  "TotBonus",
                            "TotQty", "Rate",     "TotExAmt", "TotDiscount", "TotInAmt", "ItemValue"};
    // The first line has 2 cartons and 1 bonus, so quantity 3, but only the 2 are charged: 2 x 20
    // = 40, less 2 discount, is 38. On the return the quantities and amounts turn negative while
    // the rate stays 20 and ItemValue stays 19.
    const std::string all =
        "1:32:1:A:2:1:3:20:40:2:38:38|1:32:2:B:1:0:1:70:70:3:67:67|2:32:1:A:5:0:5:10:50:0:50:50|"
        "1:35:1:A:-1:0:-1:20:-20:-1:-19:19|3:32:1:C:4:2:6:45:180:0:180:180";
    EXPECT_EQ(listed(sale, {}, names), all);
    EXPECT_EQ(listed(sale, {}, names, 1), all);
    EXPECT_EQ(listed(sale, {}, {"DocNo", "ItemCode"}, 1, 35), "1:A");
    // Four lines at two a page fill both pages exactly, so this also covers the empty page that
    // ends the loop.
    EXPECT_EQ(listed(sale, {}, {"DocNo", "ItemCode"}, 2, 32), "1:A|1:B|2:A|3:C");
    // Summed from the rows (the kept day sums would count the sale of a customer no longer in the
    // chart, which is not listed).
    EXPECT_TRUE(sale.totals({}).fromKeptSums);
    // Gross is 40 + 70 + 50 - 20 + 180 = 320 and discount 2 + 3 - 1 = 4, which leaves 316 net.
    const TradeRegister::Totals st = sale.totals({}, false);
    EXPECT_EQ(QString("%1 %2 %3 %4/%5")
                  .arg(st.gross)
                  .arg(st.discount)
                  .arg(st.net)
                  .arg(st.mainLines)
                  .arg(st.returnLines)
                  .toStdString(),
              "320 4 316 4/1");

    TradeFilter f;
    f.department = "SALES";
    f.partyType = 12001;
    // The filter ignores case, but each row shows the department as it was stored.
    EXPECT_EQ(listed(sale, f, {"DocNo", "ItemCode", "Department"}), "1:A:Sales|1:B:Sales|1:A:SALES");

    const TradeRegister purchase(db, ctx.FYID, TradeSide::Purchase);
    EXPECT_EQ(listed(purchase, {}, {"D1", "ItemCode", "TotQty", "Rate", "TotInAmt"}, 1),
              "10:B:6:31:150|9:A:10:30:300|7:D:1:40:40|R1:B:-2:31:-62");
    // 150 + 300 + 40 - 62 = 428, the signed net of the four lines above.
    EXPECT_DOUBLE_EQ(purchase.totals({}).net, 428);
}

} // namespace
