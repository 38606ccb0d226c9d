#include "reports/summaries/ItemSummary.h"
#include "reports/summaries/PartySummary.h"

#include "SummaryBook.h"
#include "support/DbFixture.h"

namespace {

// A filter, what it keeps and what the summary lists under it.
struct Case
{
    const char* what;
    TradeSide side;
    TradeFilter filter;
    const char* rows;
};

template <class Set> TradeFilter with(Set set)
{
    TradeFilter f;
    set(f);
    return f;
}

class SummaryQueriesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = SummaryBook::make(db, ctx);
    }
    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // "name:documents:net" per row, in the grid's order.
    std::string parties(TradeSide side, const TradeFilter& f, bool kept = true) const
    {
        const PartySummary q(db, ctx.FYID, side);
        QStringList out;
        for (const QVariantList& r : q.rows(q.run(f, kept)))
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.value(1).toString(), r.value(5).toString(), r.value(10).toString());
        return out.join('|').toStdString();
    }
    // "code:charged:bonus:moved:value" per row.
    std::string items(TradeSide side, const TradeFilter& f, bool kept = true) const
    {
        const ItemSummary q(db, ctx.FYID, side);
        QStringList out;
        for (const QVariantList& r : q.rows(q.run(f, true, kept)))
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(r.value(0).toString(), r.value(4).toString(), r.value(5).toString(),
                            r.value(6).toString(), r.value(11).toString());
        return out.join('|').toStdString();
    }

    SummaryBook::Book book;
};

// Each filter keeps its documents alone; returns count as documents and are taken off the net;
// a party whose name differs on its documents has a row per name; a party with returns only goes
// negative; department and type compare as values, never as patterns.
TEST_F(SummaryQueriesTest, ThePartySummaryNetsReturnsUnderEveryFilter)
{
    const QList<Case> cases{
        {"none",
         TradeSide::Sale,
         {},
         "Alpha Stores:3:151|Alpha Stores (new):1:40|Beta Mart:2:230|Gamma Co:1:50|Zeta Shop:1:-25"},
        {"customer", TradeSide::Sale, with([](TradeFilter& f) { f.party = 12001001; }),
         "Alpha Stores:3:151|Alpha Stores (new):1:40"},
        {"employee", TradeSide::Sale, with([this](TradeFilter& f) { f.employee = book.ann; }),
         "Alpha Stores:1:110"},
        {"customer type", TradeSide::Sale, with([](TradeFilter& f) { f.partyType = 12002; }),
         "Gamma Co:1:50|Zeta Shop:1:-25"},
        {"period", TradeSide::Sale, with([this](TradeFilter& f) {
             f.from = day(1);
             f.to = day(2);
         }),
         "Alpha Stores:2:91|Beta Mart:1:200|Gamma Co:1:50"},
        {"sector", TradeSide::Sale, with([](TradeFilter& f) { f.sector = 2; }),
         "Beta Mart:2:230|Zeta Shop:1:-25"},
        {"department in any case", TradeSide::Sale, with([](TradeFilter& f) { f.department = "sales"; }),
         "Alpha Stores:2:91"},
        {"department not a pattern", TradeSide::Sale, with([](TradeFilter& f) { f.department = "R%D"; }),
         "Alpha Stores:1:60"},
        {"main region", TradeSide::Sale, with([](TradeFilter& f) { f.region1 = 1; }),
         "Alpha Stores:3:151|Alpha Stores (new):1:40|Beta Mart:2:230"},
        {"sub region", TradeSide::Sale, with([](TradeFilter& f) { f.region2 = 12; }), "Beta Mart:2:230"},
        {"all together", TradeSide::Sale, with([this](TradeFilter& f) {
             f.party = 12001001;
             f.region1 = 1;
             f.employee = book.bob;
         }),
         "Alpha Stores:1:-19"},
        {"purchases",
         TradeSide::Purchase,
         {},
         "Delta Supply:2:98|Epsilon Imports:1:300|Unknown 21009999:1:40"},
        {"vendor type", TradeSide::Purchase, with([](TradeFilter& f) { f.partyType = 21001; }),
         "Delta Supply:2:98"},
        {"vendor", TradeSide::Purchase, with([](TradeFilter& f) { f.party = 21002001; }),
         "Epsilon Imports:1:300"},
        {"purchase period", TradeSide::Purchase, with([this](TradeFilter& f) {
             f.from = day(2);
             f.to = day(2);
         }),
         "Delta Supply:1:-62|Unknown 21009999:1:40"},
        {"days of two months", TradeSide::Sale, with([this](TradeFilter& f) {
             f.from = day(2);
             f.to = day(40);
         }),
         "Alpha Stores:2:41|Alpha Stores (new):1:40|Beta Mart:1:200|Zeta Shop:1:-25"},
        {"outside the year", TradeSide::Sale, with([this](TradeFilter& f) {
             f.from = day(400);
             f.to = day(500);
         }),
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parties(c.side, c.filter), c.rows) << c.what;
        EXPECT_EQ(parties(c.side, c.filter, false), c.rows) << c.what << ", from the documents";
    }
    // Whole months and the days around them, from the kept sums as from the documents.
    for (const auto& [from, to] :
         {std::pair{0, 59}, std::pair{3, 45}, std::pair{-5, 400}, std::pair{41, 41}}) {
        TradeFilter f;
        f.from = day(from);
        f.to = day(to);
        EXPECT_EQ(parties(TradeSide::Sale, f), parties(TradeSide::Sale, f, false)) << from << " to " << to;
    }
}

// Every column of a row and the totals: unsigned sums as the documents stand, signed ones with the
// returns taken off, the gross before discount and carriage.
TEST_F(SummaryQueriesTest, ThePartyRowsCarryTheirSignedAndUnsignedSumsAndTheTotalsAddThemUp)
{
    const PartySummary q(db, ctx.FYID, TradeSide::Sale);
    const QList<QVariantList> rows = q.rows(q.run({}));
    ASSERT_EQ(rows.size(), 5);
    const QStringList f = PartySummary::fields();
    auto at = [&](int row, const char* field) {
        return rows[row].value(f.indexOf(field)).toString().toStdString();
    };
    // Alpha Stores: SI 1 (110, carriage 10, discount 5), SR 1 (19, discount 1), SI 7 (60).
    EXPECT_EQ(at(0, "PartyCode2"), "12001001");
    EXPECT_EQ(at(0, "Text2"), "Street 12001001");
    EXPECT_EQ(at(0, "TotIncAmount"), "189");
    EXPECT_EQ(at(0, "TtlCarriage"), "10");
    EXPECT_EQ(at(0, "TotExcAmount"), "179");
    EXPECT_EQ(at(0, "TtlDiscount"), "6");
    EXPECT_EQ(at(0, "TotTrAmount"), "151");
    EXPECT_EQ(at(0, "TotCarriage"), "10");
    EXPECT_EQ(at(0, "TotExTax"), "141");
    EXPECT_EQ(at(0, "TotDiscount"), "4");
    EXPECT_EQ(at(0, "TotGross"), "145");
    EXPECT_EQ(at(4, "TotGross"), "-25");

    const PartySummary::Totals t = PartySummary::totals(rows);
    EXPECT_EQ(t.invoices, 8);
    EXPECT_DOUBLE_EQ(t.net, 446);
    EXPECT_DOUBLE_EQ(t.carriage, 30);
    EXPECT_DOUBLE_EQ(t.discount, 4);
    EXPECT_DOUBLE_EQ(t.exTax, 416);
    EXPECT_DOUBLE_EQ(t.gross, 420);

    // The print's rows of each type as the documents stand.
    const PartySummary::Run run = q.run({});
    QStringList returns;
    for (const QVariantList& r : q.printRows(run, 35))
        returns << r.value(1).toString() + ":" + r.value(5).toString() + ":" + r.value(9).toString();
    EXPECT_EQ(returns.join('|').toStdString(), "Alpha Stores:19:-19|Zeta Shop:25:-25");
    EXPECT_EQ(q.printRows(run, 32).size(), 4);
}

// Items: charged, free and moved quantities and the value with returns taken off, the rates of every
// line; the category and sub-category as codes in any letter case, never patterns; the customer's
// own filters still apply to the lines.
TEST_F(SummaryQueriesTest, TheItemSummaryNetsReturnsUnderEveryFilter)
{
    const QList<Case> cases{
        {"none", TradeSide::Sale, {}, "A:7:1:8:114|B:4:0:4:127|C:4:2:6:180|S:1:0:1:20"},
        {"category", TradeSide::Sale, with([](TradeFilter& f) { f.category = "FOOD"; }),
         "A:7:1:8:114|B:4:0:4:127"},
        {"category not a pattern", TradeSide::Sale, with([](TradeFilter& f) { f.category = "F_OD"; }),
         "C:4:2:6:180"},
        {"sub-category in any case, not a pattern", TradeSide::Sale, with([](TradeFilter& f) {
             f.category = "FOOD";
             f.subCategory = "FD_";
         }),
         "B:4:0:4:127"},
        {"returns only", TradeSide::Sale, with([](TradeFilter& f) { f.party = 12002002; }), "A:-2:0:-2:-25"},
        {"department", TradeSide::Sale, with([](TradeFilter& f) { f.department = "R%D"; }), "B:3:0:3:60"},
        {"period", TradeSide::Sale, with([this](TradeFilter& f) {
             f.from = day(2);
             f.to = day(2);
         }),
         "A:-1:0:-1:-19|C:4:2:6:180|S:1:0:1:20"},
        {"sector and region", TradeSide::Sale, with([](TradeFilter& f) {
             f.sector = 1;
             f.region1 = 2;
         }),
         "A:5:0:5:50"},
        {"purchases", TradeSide::Purchase, {}, "A:10:0:10:300|B:3:1:4:88"},
        {"vendor type", TradeSide::Purchase, with([](TradeFilter& f) { f.partyType = 21001; }), "B:3:1:4:88"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items(c.side, c.filter), c.rows) << c.what;
        EXPECT_EQ(items(c.side, c.filter, false), c.rows) << c.what << ", from the lines";
    }

    // Without a sale of a customer missing from the chart the kept item sums answer, as the lines do.
    db.exec("DELETE FROM Transactions WHERE partycode2 = 12009999");
    for (const Case& c : cases)
        EXPECT_EQ(items(c.side, c.filter), items(c.side, c.filter, false)) << c.what;
    for (const auto& [from, to] : {std::pair{0, 59}, std::pair{3, 45}, std::pair{-5, 400}, std::pair{2, 2}}) {
        TradeFilter f;
        f.from = day(from);
        f.to = day(to);
        EXPECT_EQ(items(TradeSide::Sale, f), items(TradeSide::Sale, f, false)) << from << " to " << to;
    }
    const ItemSummary q(db, ctx.FYID, TradeSide::Sale);
    const QList<QVariantList> kept = q.rows(q.run({}));
    const QList<QVariantList> lines = q.rows(q.run({}, true, false));
    ASSERT_EQ(kept.size(), lines.size());
    for (qsizetype r = 0; r < kept.size(); ++r)
        EXPECT_EQ(kept[r], lines[r]) << r;
    db.exec("UPDATE ItemTrade SET ItemValue = ItemValue + 1 WHERE ItemCode = 'C' AND Grain = 0");
    EXPECT_EQ(items(TradeSide::Sale, {}), "A:7:1:8:114|B:4:0:4:127|C:4:2:6:181|S:1:0:1:20")
        << "read from the kept sums";
}

TEST_F(SummaryQueriesTest, TheItemRatesTakeEveryLineOnceAndTheTotalAddsTheValues)
{
    const ItemSummary q(db, ctx.FYID, TradeSide::Sale);
    const QList<QVariantList> rows = q.rows(q.run({}));
    ASSERT_EQ(rows.size(), 4);
    const QStringList f = ItemSummary::fields();
    auto at = [&](int row, const char* field) { return rows[row].value(f.indexOf(field)).toDouble(); };
    // A's lines at 20, 10, 20 (the return), 30, 20 and 12.5 (the return): each line once.
    EXPECT_DOUBLE_EQ(at(0, "MinRate"), 10);
    EXPECT_DOUBLE_EQ(at(0, "MaxRate"), 30);
    EXPECT_DOUBLE_EQ(at(0, "AvgRate"), 18.75);
    EXPECT_EQ(rows[0].value(f.indexOf("Unit")).toString(), "Kg");
    EXPECT_EQ(rows[0].value(f.indexOf("ItemName")).toString(), "Apples");
    // B: one piece at 70 and three at 20 average 45, whatever the quantities.
    EXPECT_DOUBLE_EQ(at(1, "AvgRate"), 45);
    EXPECT_DOUBLE_EQ(ItemSummary::total(rows), 441);

    // An item sold and returned in full keeps its rates with nothing left.
    db.exec("DELETE FROM Transactions WHERE TranType = 32 AND DocNo <> 1");
    db.exec("DELETE FROM Transactions WHERE TranType = 35 AND DocNo <> 1");
    db.exec("UPDATE StockFlow SET Crtn = 2, Bonus = 1, StockIn = 3, ItemValue = 38 WHERE TranNo IN"
            " (SELECT TranNo FROM Transactions WHERE TranType = 35)");
    const QList<QVariantList> back = q.rows(q.run({}));
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(back[0].value(0).toString(), "A");
    for (const char* zero : {"Crtns", "Bonuss", "Quantity", "ItemValues"})
        EXPECT_DOUBLE_EQ(back[0].value(f.indexOf(zero)).toDouble(), 0) << zero;
    EXPECT_DOUBLE_EQ(back[0].value(f.indexOf("MaxRate")).toDouble(), 20);
}

} // namespace
