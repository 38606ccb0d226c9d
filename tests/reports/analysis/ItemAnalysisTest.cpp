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
        EXPECT_EQ(e.refs.join('|').toStdString(), c.refs) << "the book's own reckoning";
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
        f.party = sale ? 12001001 : 21001001;
        const QList<ItemAnalysis::Row> rows = allRows(q, AnalysisBook::Item, f, 200);
        ASSERT_EQ(rows.size(), 2);
        const ItemAnalysis::Row& invoice = rows[0];
        const ItemAnalysis::Row& back = rows[1];
        EXPECT_EQ(back[ItemAnalysis::TranType].toInt(), sale ? 35 : 25);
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
        EXPECT_EQ(
            back[ItemAnalysis::TranNo].toLongLong(),
            db.scalar("SELECT TranNo FROM Transactions WHERE TranType = ? AND DocNo = 1", {sale ? 35 : 25})
                .toLongLong());
    }
}

} // namespace
