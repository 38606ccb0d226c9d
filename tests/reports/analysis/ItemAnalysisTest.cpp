/*
 * Checks the item analysis query against the book: which rows it lists and in what order, the
 * signs of their figures, and the totals. allRows() reads a query to its end through its paging,
 * and the tests compare the result with expected() and with lists written out by hand. The last
 * test sets totals read from kept sums against totals read from the lines while the data
 * underneath changes step by step, so there each round builds on the one before.
 */
#include "reports/analysis/ItemAnalysis.h"

#include "AnalysisBook.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ItemAnalysisTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book.write(db, ctx);
    }

    // Every row, read a few at a time as the grid pages them.
    QList<ItemAnalysis::Row> allRows(const ItemAnalysis& q, const QString& item, const TradeFilter& f,
                                     int pageSize) const
    {
        QList<ItemAnalysis::Row> out;
        // The last row read tells the query where to go on; null asks for the first page. A short
        // page ends the loop, so six rows at page size 2 take four calls, the last one empty.
        // pageSize has to be above zero, or no page would ever count as short.
        for (;;) {
            const QList<ItemAnalysis::Row> page =
                q.page(item, f, out.isEmpty() ? nullptr : &out.last(), pageSize);
            out << page;
            if (page.size() < pageSize)
                return out;
        }
    }
    QDate day(int d) const { return ctx.FYStart.addDays(d); }

    AnalysisBook book;
};

// Builds an otherwise empty filter as one expression, so that a table row can hold it.
TradeFilter only(std::function<void(TradeFilter&)> set)
{
    TradeFilter f;
    set(f);
    return f;
}

// Each filter keeps the lines the book says, in date and reference order however the pages
// fall, and the totals are the signed sums of those lines.
TEST_F(ItemAnalysisTest, EachFilterListsTheItemsLinesInOrderWithSignedTotals)
{
    // Several cases turn on characters that are wildcards in LIKE: "A%" must find nothing although
    // both codes start with A, and "R%D" must find Dee's STI 1 but not SI 14 of Eve in RAD.
    // "sales" has to match both Sales and SALES, which gives Ann's SI 9 and Bob's SR 1.
    const struct
    {
        const char* name;
        TradeSide side;
        QString item;
        TradeFilter filter;
        const char* refs; // the order the analysis gives, spelled out
    } cases[] = {
        {"sale: the year", TradeSide::Sale, AnalysisBook::Item, {}, "SI 10|SI 9|SR 1|STI 1|SI 14|SI 15"},
        {"sale: code typed in lower case", TradeSide::Sale, "a_1", {}, "SI 10|SI 9|SR 1|STI 1|SI 14|SI 15"},
        {"sale: the other item only", TradeSide::Sale, AnalysisBook::Other, {}, "SI 9"},
        {"sale: no such item", TradeSide::Sale, "A%", {}, ""},
        {"sale: a customer", TradeSide::Sale, AnalysisBook::Item,
         only([](TradeFilter& f) { f.party = 12001001; }), "SI 9|SR 1"},
        {"sale: an employee", TradeSide::Sale, AnalysisBook::Item,
         only([](TradeFilter& f) { f.employee = AnalysisBook::Cid; }), "SI 10"},
        {"sale: a department, letter case ignored", TradeSide::Sale, AnalysisBook::Item,
         only([](TradeFilter& f) { f.department = QStringLiteral("sales"); }), "SI 9|SR 1"},
        {"sale: a department with a percent sign", TradeSide::Sale, AnalysisBook::Item,
         only([](TradeFilter& f) { f.department = QStringLiteral("R%D"); }), "STI 1"},
        {"sale: a sector", TradeSide::Sale, AnalysisBook::Item, only([](TradeFilter& f) { f.sector = 2; }),
         "SI 10|SI 15"},
        {"sale: a main region", TradeSide::Sale, AnalysisBook::Item,
         only([](TradeFilter& f) { f.region1 = 2; }), "STI 1|SI 14"},
        {"sale: a sub region", TradeSide::Sale, AnalysisBook::Item, only([](TradeFilter& f) {
             // Region 1 holds Alpha and Beta; sub region 12 leaves Beta alone.
             f.region1 = 1;
             f.region2 = 12;
         }),
         "SI 10|SI 15"},
        {"purchase: the year", TradeSide::Purchase, AnalysisBook::Item, {}, "10|9|7|R1"},
        {"purchase: a vendor", TradeSide::Purchase, AnalysisBook::Item,
         only([](TradeFilter& f) { f.party = 21001001; }), "9|R1"},
        {"purchase: an employee", TradeSide::Purchase, AnalysisBook::Item,
         only([](TradeFilter& f) { f.employee = AnalysisBook::Ann; }), "9|R1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemAnalysis q(db, ctx.FYID, c.side);
        const AnalysisBook::Expected e = book.expected(c.side, c.item, c.filter, ctx);
        // Checks the book against the hand-written list, so a wrong order shared by expected() and
        // the query would still show.
        EXPECT_EQ(e.refs.join('|').toStdString(), c.refs) << "the book's own reckoning";
        // Size 1 breaks a page between lines of the same day, such as SI 10 and SI 9, where the
        // date alone cannot say which line comes next; 200 brings everything in one page.
        for (const int pageSize : {1, 2, 200}) {
            const QList<ItemAnalysis::Row> rows = allRows(q, c.item, c.filter, pageSize);
            QStringList refs;
            QList<double> net;
            for (const ItemAnalysis::Row& r : rows) {
                refs << r[c.side == TradeSide::Sale ? ItemAnalysis::TranRefShort : ItemAnalysis::D1]
                            .toString();
                net << r[ItemAnalysis::AmtExclTax].toDouble();
            }
            EXPECT_EQ(refs, e.refs) << "page size " << pageSize;
            // Exact comparison works because the book's amounts are whole numbers, halves or
            // quarters, which a double holds exactly.
            EXPECT_EQ(net, e.net) << "page size " << pageSize;
        }
        const ItemAnalysis::Totals t = q.totals(c.item, c.filter);
        EXPECT_EQ(t.lines, e.refs.size());
        EXPECT_DOUBLE_EQ(t.crtns, e.crtns);
        EXPECT_DOUBLE_EQ(t.bonus, e.bonus);
        EXPECT_DOUBLE_EQ(t.gross, e.gross);
        EXPECT_DOUBLE_EQ(t.discount, e.disc);
        EXPECT_DOUBLE_EQ(t.net, std::round(e.value * 100) / 100);
    }
}

// A period keeps its days, both ends included, and only the year's; a reversed one lists nothing.
TEST_F(ItemAnalysisTest, APeriodKeepsItsDaysOnly)
{
    const ItemAnalysis q(db, ctx.FYID, TradeSide::Sale);
    // Day 3 lies inside {2, 4} but holds only sales that must not be listed, so nothing of it
    // appears. The start of -400 is more than a year early and still gives just the two lines of
    // day 1.
    const struct
    {
        int from, to;
        const char* refs;
    } cases[] = {{2, 2, "SR 1|STI 1"}, {2, 4, "SR 1|STI 1|SI 14|SI 15"}, {-400, 1, "SI 10|SI 9"}, {3, 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TradeFilter f;
        f.from = day(c.from);
        f.to = day(c.to);
        QStringList refs;
        for (const ItemAnalysis::Row& r : allRows(q, AnalysisBook::Item, f, 200))
            refs << r[ItemAnalysis::TranRefShort].toString();
        EXPECT_EQ(refs.join('|').toStdString(), c.refs);
        EXPECT_EQ(refs, book.expected(TradeSide::Sale, AnalysisBook::Item, f, ctx).refs);
        EXPECT_EQ(q.totals(AnalysisBook::Item, f).lines, refs.size());
    }
}

// A return's quantities and amounts come negated and its rate does not; Quantity is the whole
// quantity moved, bonus included, Crtns the charged part alone.
TEST_F(ItemAnalysisTest, AReturnsFiguresAreNegatedButNotItsRate)
{
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        const ItemAnalysis q(db, ctx.FYID, side);
        const bool sale = side == TradeSide::Sale;
        TradeFilter f;
        // This party has one invoice and one return of the item that count, a day apart, so row 0
        // is the invoice and row 1 the return.
        f.party = sale ? 12001001 : 21001001;
        const QList<ItemAnalysis::Row> rows = allRows(q, AnalysisBook::Item, f, 200);
        ASSERT_EQ(rows.size(), 2);
        const ItemAnalysis::Row& invoice = rows[0];
        const ItemAnalysis::Row& back = rows[1];
        EXPECT_EQ(back[ItemAnalysis::TranType].toInt(), sale ? 35 : 25);
        // SI 9 charged 10 and gave 2 more, hence 12; the purchase had no bonus.
        EXPECT_EQ(invoice[ItemAnalysis::Quantity].toDouble(), sale ? 12 : 10);
        EXPECT_EQ(invoice[ItemAnalysis::Crtns].toDouble(), 10);
        EXPECT_EQ(invoice[ItemAnalysis::Text1].toString(), QStringLiteral("Party %1").arg(*f.party));
        const QList<std::pair<int, double>> negated =
            sale ? QList<std::pair<int, double>>{{ItemAnalysis::Crtns, -3},
                                                 {ItemAnalysis::Bonuss, -1},
                                                 {ItemAnalysis::Quantity, -4},
                                                 {ItemAnalysis::GrossAmount, -15},
                                                 {ItemAnalysis::DiscAmount, -1},
                                                 {ItemAnalysis::AmtExclTax, -14},
                                                 {ItemAnalysis::Rate, 5}}
                 : QList<std::pair<int, double>>{{ItemAnalysis::Crtns, -2},
                                                 {ItemAnalysis::Quantity, -2},
                                                 {ItemAnalysis::GrossAmount, -6},
                                                 {ItemAnalysis::Rate, 3}};
        for (const auto& [field, value] : negated)
            EXPECT_EQ(back[field].toDouble(), value) << ItemAnalysis::fields().at(field).toStdString();
        // The book has a single document of type 35 and one of type 25, so the lookup needs no
        // year.
        EXPECT_EQ(
            back[ItemAnalysis::TranNo].toLongLong(),
            db.scalar("SELECT TranNo FROM Transactions WHERE TranType = ? AND DocNo = 1", {sale ? 35 : 25})
                .toLongLong());
    }
}

// The totals read from the kept item sums are those of the lines, whatever was written since and
// whatever the period: a year, whole months, cut months, a day, a stretch reaching past the year.
TEST_F(ItemAnalysisTest, TheKeptTotalsAreTheLinesTotalsAfterEveryWayOfWriting)
{
    // With every customer in the chart the sale side reads the kept sums too.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID) VALUES (12009999, 'Zeta', 120)");
    // Writes one document with a single line and returns its TranNo. The bonus is fixed at 1, and
    // rate and value are derived: crtn 8, gross 80 and disc 4 give rate 10, value 76 and a
    // movement of 9. crtn is a divisor, so it must not be zero.
    auto post = [&](int type, int docNo, int d, qint64 party, const char* item, double crtn, double gross,
                    double disc) {
        const qint64 tranNo =
            db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "text1"},
                      {docNo, type, ctx.FYID, day(d).toString(Qt::ISODate), party,
                       QStringLiteral("Party %1").arg(party)});
        const bool in = type == 21 || type == 22 || type == 35;
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "Crtn", "Bonus", "StockIn", "StockOut", "Rate", "GrossAmt",
                   "DiscAmt", "ItemValue", "LocationID"},
                  {tranNo, 1, QString(item), crtn, 1, in ? QVariant(crtn + 1) : QVariant(),
                   in ? QVariant() : QVariant(crtn + 1), gross / crtn, gross, disc, gross - disc, 1});
        return tranNo;
    };
    // The days matter to the periods below: 75 is the single-day period and 200 the last day of
    // the one cut at both ends, so a mistake at an edge changes a total.
    const qint64 spring = post(32, 40, 75, 12001002, AnalysisBook::Item, 8, 80, 4);
    const qint64 autumn = post(35, 41, 200, 12001001, AnalysisBook::Item, 2, 20.5, 0.25);
    const qint64 taxed = post(31, 42, 33, 12002001, AnalysisBook::Item, 3, 36, 1);
    const qint64 bought = post(22, 43, 76, 21001001, AnalysisBook::Item, 5, 55, 5);
    const qint64 sent = post(25, 44, 300, 21002001, AnalysisBook::Item, 1, 11, 0);
    post(21, 45, 31, 21001001, "a_1", 4, 48, 2);
    // Read once here, because the steps go on addressing this line after its item and figures have
    // changed.
    const qint64 line = db.scalar("SELECT FlowId FROM StockFlow WHERE TranNo = ?", {spring}).toLongLong();

    struct Step
    {
        const char* what;
        QString sql;
        QVariantList params;
    };
    // Each step works on what the earlier ones left, so the order counts: the line goes to the
    // other item before it comes back, and the bill is cancelled before it is restored. SELECT 1
    // writes nothing and lets the first round test the documents as posted.
    const QList<Step> steps{
        {"posted", "SELECT 1", {}},
        {"a line's figures edited",
         "UPDATE StockFlow SET Crtn = 9, GrossAmt = 99, DiscAmt = 9, ItemValue = 90"
         " WHERE FlowId = ?",
         {line}},
        {"a line given to the other item",
         "UPDATE StockFlow SET ItemCode = ? WHERE FlowId = ?",
         {QString(AnalysisBook::Other), line}},
        {"a line given back in lower case", "UPDATE StockFlow SET ItemCode = 'a_1' WHERE FlowId = ?", {line}},
        {"a document moved to another month",
         "UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
         {day(120).toString(Qt::ISODate), autumn}},
        {"an invoice made a return", "UPDATE Transactions SET TranType = 35 WHERE TranNo = ?", {spring}},
        {"a sales tax invoice cancelled", "UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {taxed}},
        {"a bill cancelled", "UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {bought}},
        {"the bill restored", "UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {bought}},
        {"a line deleted", "DELETE FROM StockFlow WHERE FlowId = ?", {line}},
        {"a document deleted", "DELETE FROM Transactions WHERE TranNo = ?", {sent}},
    };
    auto period = [this](int from, int to) {
        TradeFilter f;
        f.from = day(from);
        f.to = day(to);
        return f;
    };
    const QDate start = ctx.FYStart;
    // Day 0 is the first day, hence the minus one: a month of 31 days ends on day 30.
    const int monthEnd = int(start.daysTo(start.addMonths(1))) - 1; // the first month's last day
    // With a first month of 31 days, the stretch across its end runs from day 29 to day 32 and
    // takes in the purchase posted on day 31.
    const QList<std::pair<const char*, TradeFilter>> periods{
        {"the year", {}},
        {"the first month", period(0, monthEnd)},
        {"three whole months", period(0, int(start.daysTo(start.addMonths(3))) - 1)},
        {"months cut at both ends", period(2, 200)},
        {"a day", period(75, 75)},
        {"days across a month's end", period(monthEnd - 1, monthEnd + 2)},
        {"reaching past the year", period(-40, 400)},
    };
    // Eleven steps, two sides, two items and seven periods make 308 comparisons. Both items are
    // read after each step, because a line that changes its item must leave one sum and enter the
    // other.
    for (const Step& s : steps) {
        db.exec(s.sql, s.params);
        for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
            const ItemAnalysis q(db, ctx.FYID, side);
            for (const QString& item : {QString(AnalysisBook::Item), QString(AnalysisBook::Other)})
                for (const auto& [name, f] : periods) {
                    SCOPED_TRACE(std::string(s.what) + ", " + name + ", " + item.toStdString() +
                                 (side == TradeSide::Sale ? ", sale" : ", purchase"));
                    const ItemAnalysis::Totals kept = q.totals(item, f);
                    // Passing false makes the query add up the lines themselves, which gives the
                    // figures to measure the kept sums by.
                    const ItemAnalysis::Totals lines = q.totals(item, f, false);
                    EXPECT_EQ(kept.lines, lines.lines);
                    EXPECT_DOUBLE_EQ(kept.crtns, lines.crtns);
                    EXPECT_DOUBLE_EQ(kept.bonus, lines.bonus);
                    EXPECT_DOUBLE_EQ(kept.gross, lines.gross);
                    EXPECT_DOUBLE_EQ(kept.discount, lines.discount);
                    EXPECT_DOUBLE_EQ(kept.net, lines.net);
                }
        }
    }
    // The year's lines the book lists, now with the chart's new customer.
    const ItemAnalysis sale(db, ctx.FYID, TradeSide::Sale);
    // The book's six lines, SI 12 of the new customer and the return moved to day 120 make eight;
    // the other two sale documents posted here have been cancelled or have lost their line.
    ASSERT_GT(sale.totals(AnalysisBook::Item, {}).lines, 6);

    // The kept sums are what was read; a customer gone from the chart sends the sale side back
    // to the lines, which leave that customer's sales out.
    db.exec("UPDATE ItemTrade SET ItemValue = ItemValue + 1 WHERE Grain = 0 AND TranType = 32");
    // Only the kept sums were raised, so this figure stays at 327.50 while the default reading
    // gives 328.50; the difference shows which source was used.
    const double lines = sale.totals(AnalysisBook::Item, {}, false).net;
    EXPECT_DOUBLE_EQ(sale.totals(AnalysisBook::Item, {}).net, lines + 1);
    // The customer's one sale is SI 12, worth 250. It has no line of another item, so the query
    // needs no item condition.
    const double zeta = db.scalar("SELECT SUM(l.ItemValue) FROM StockFlow l INNER JOIN Transactions t ON"
                                  " t.TranNo = l.TranNo WHERE t.partycode2 = 12009999 AND t.FYID = ?"
                                  " AND t.TranType = 32 AND COALESCE(t.\"Cancel\", 0) = 0",
                                  {ctx.FYID})
                            .toDouble();
    ASSERT_GT(zeta, 0);
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 12009999");
    // 327.50 less 250 leaves 77.50, without the extra 1, so the total no longer comes from the
    // altered sums.
    EXPECT_DOUBLE_EQ(sale.totals(AnalysisBook::Item, {}).net, lines - zeta);
}

} // namespace
