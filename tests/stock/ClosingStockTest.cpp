#include "stock/ClosingStock.h"

#include "stock/CostJob.h"
#include "stock/StockMoves.h"

#include "data/FinancialYearStore.h"
#include "reports/statements/BalanceSheetReport.h"
#include "reports/statements/IncomeStatementReport.h"
#include "reports/statements/TrialBalance.h"
#include "stock/StockFixture.h"
#include "support/SpanSql.h"

#include <QRandomGenerator>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

class ClosingStockTest : public StockFixture
{
protected:
    void addItem(const QString& code, double cost, const QString& cat = "FOOD")
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "ValuationCost2", "valuationCost1", "ValuationType",
                   "Status", "CatID", "SubCatID"},
                  {code, code, 1, cost, cost / 2, 0, 0, cat, cat + "01"});
    }

    void move(qint64 doc, const QString& item, double in, double out, double value = 0)
    {
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "LocationID", "ItemValue"},
                  {doc, 1, item, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant(), 1, value});
    }

    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // Date, debit and credit of the stored year-closing transaction.
    std::string stored() const
    {
        return joinedRows("SELECT t.TranDate, printf('%.2f', SUM(COALESCE(s.Debit, 0))), printf('%.2f', "
                          "SUM(COALESCE(s.Credit, 0)))"
                          " FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo"
                          " WHERE t.TranType = 51 GROUP BY t.TranNo");
    }

    // A fixed book: A at 2, B at 3, a service item at 7, each with lines that count and lines
    // that must not.
    void book()
    {
        addItem("A", 2);
        addItem("B", 3);
        addItem("SVC", 7, "service");
        move(addDoc(11, ctx.FYStart.addDays(-1)), "A", 10, 0); // the year's opening stock
        move(addDoc(22, day(10)), "A", 20, 0);
        move(addDoc(32, day(20)), "a", 0, 5); // codes match whatever their case
        move(addDoc(22, day(10)), "B", 4, 0);
        move(addDoc(43, day(12)), "B", 4, 4); // a transfer: in and out at once
        move(addDoc(22, day(10)), "SVC", 50, 0);
        move(addDoc(22, day(10), -1, true), "A", 100, 0); // cancelled
        move(addDoc(92, day(10)), "A", 100, 0);           // a purchase order moves nothing
        move(addDoc(22, day(10), ctx.FYID + 1), "A", 100, 0);
        move(addDoc(22, day(30)), "B", 0, 6); // issued beyond what came in
    }

    // Two items at weighted average and one at a typed cost, each with a cost stored that no line
    // gives: X sold on day 10 before it is first bought on day 20 (10 for 200); Y opened with 10
    // for 100, 4 sold on day 15, 10 bought for 300 on day 30; M bought on day 5 and kept at 5.
    void soldBeforeBought()
    {
        addItem("X", 7);
        addItem("Y", 3);
        addItem("M", 5);
        db.exec("UPDATE StockLevel3 SET ValuationType = 1 WHERE ItemCode IN ('X', 'Y')");
        move(addDoc(32, day(10)), "X", 0, 5);
        move(addDoc(22, day(20)), "X", 10, 0, 200);
        move(addDoc(11, ctx.FYStart.addDays(-1)), "Y", 10, 0, 100);
        move(addDoc(32, day(15)), "Y", 0, 4);
        move(addDoc(22, day(30)), "Y", 10, 0, 300);
        move(addDoc(22, day(5)), "M", 4, 0, 100);
    }
};

TEST_F(ClosingStockTest, ValuesTheStockItemsOnHandAtTheirCost)
{
    book();
    struct Case
    {
        int day;
        double value;
    };
    const Case cases[] = {
        {-1, 20},          // the opening stock alone
        {10, 30 * 2 + 12}, // the purchases of the day count
        {25, 25 * 2 + 12},
        {40, 25 * 2 - 6}, // B below nothing lowers the total
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_DOUBLE_EQ(ClosingStock::value(db, ctx.FYID, {QDate(), day(c.day)}, ctx.InvMove), c.value);
    }
    EXPECT_DOUBLE_EQ(
        ClosingStock::value(db, ctx.FYID, {QDate(), day(40)}, ctx.InvMove, ClosingStock::Cost::Opening),
        25 * 1 - 3);
}

// The costs a statement refreshes come from the stock that bears one (the opening stock,
// purchases, additions), up to its date; returns and transfers bring stock in at no cost of
// their own, and an item with no such line keeps the cost it has.
TEST_F(ClosingStockTest, RefreshedCostsComeFromTheStockThatBearsACost)
{
    addItem("A", 2);
    addItem("C", 9);
    db.exec("UPDATE StockLevel3 SET ValuationType = 1");        // costs kept at the average
    move(addDoc(11, ctx.FYStart.addDays(-1)), "A", 10, 0, 100); // at 10
    move(addDoc(22, day(10)), "a", 10, 0, 300);                 // at 30
    move(addDoc(25, day(10)), "A", 5, 0, 1000);                 // a sale return
    move(addDoc(43, day(10)), "A", 4, 4, 800);                  // a transfer
    move(addDoc(45, day(20)), "A", 5, 0, 100);                  // an addition at 20
    move(addDoc(22, day(20), -1, true), "A", 50, 0, 5000);      // cancelled
    move(addDoc(25, day(10)), "C", 3, 0, 300);                  // only a return
    struct Case
    {
        int day;
        double qtyA;
        double costA;
    };
    const Case cases[] = {
        {-1, 10, 10},
        {10, 25, 20},
        {20, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const ClosingStock::Stock stock =
            ClosingStock::read(db, ctx.FYID, {QDate(), day(c.day)}, ctx.InvMove);
        EXPECT_DOUBLE_EQ(stock.value("A").qty, c.qtyA);
        ClosingStock::storeCosts(db, ClosingStock::costsOn(stock, stock));
        EXPECT_DOUBLE_EQ(db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'A'").toDouble(),
                         c.costA);
        EXPECT_DOUBLE_EQ(db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'C'").toDouble(),
                         9);
    }
}

// A run to the year's end stays; a run to an earlier date or for a period shows its own value
// while it lasts and leaves the year-end valuation stored.
TEST_F(ClosingStockTest, OnlyARunToTheYearsEndStaysStored)
{
    book();
    const std::string yearEnd = ctx.FYEnd.toString(Qt::ISODate).toStdString();
    {
        ClosingStockRun run(ctx, ctx.FYEnd);
        EXPECT_TRUE(run.keeps());
        run.finish();
    }
    EXPECT_EQ(stored(), yearEnd + ":44.00:44.00");

    struct Case
    {
        const char* name;
        QDate end;
        std::optional<double> opening;
        std::string during;
    };
    const Case cases[] = {
        {"earlier date", day(25), {}, day(25).toString(Qt::ISODate).toStdString() + ":62.00:62.00"},
        {"period", day(25), 20.0, day(25).toString(Qt::ISODate).toStdString() + ":42.00:42.00"},
        {"period to the year's end", ctx.FYEnd, 20.0, yearEnd + ":24.00:24.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ClosingStockRun run(ctx, c.end, c.opening);
            EXPECT_FALSE(run.keeps());
            EXPECT_EQ(stored(), c.during);
            // The kept balances see the run's value while it lasts.
            EXPECT_DOUBLE_EQ(
                KeptBalances::account(db, ctx.FYID, FinancialYearStore::ClosingStockAccount).debit,
                run.amount());
            run.finish();
        }
        EXPECT_EQ(stored(), yearEnd + ":44.00:44.00");
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }

    // A trial balance to an earlier date leaves it too.
    TrialBalance::run(ctx, {}, ctx.FYStart, day(25));
    EXPECT_EQ(stored(), yearEnd + ":44.00:44.00");
}

// A statement for a day values each item at its cost as on that day from the lines alone: an item
// sold before it is first bought has no cost yet, whatever a run to a later day or a trial
// balance stored meanwhile. Worked by hand, the stock is on day 15: X -5 at 0, Y 6 at 10, M 4 at
// 5, 80 in all; on day 40: X 5 at 20, Y 16 at 400 / 20, M 4 at 5, 440. A period of four days
// takes off the stock before it at the costs before it (M at its typed opening cost 2.5): 110
// before day 12, 430 before day 37. The book has no other lines, so the profit is the amount the
// year-closing lines hold and the balance sheet's assets the closing stock.
TEST_F(ClosingStockTest, AStatementForADayGivesTheSameFiguresWhateverRanBefore)
{
    soldBeforeBought();
    using Figures = std::array<double, 2>; // profit and closing stock
    struct Case
    {
        const char* name;
        std::function<Figures(const QDate&)> run;
        Figures onA, onB;
    };
    const Case cases[] = {
        {"balance sheet on the day",
         [this](const QDate& d) {
             const auto r = BalanceSheetReport::build(ctx, BalanceSheetReport::Period::OnDate, d);
             return Figures{r.profit, r.side(1)};
         },
         {80, 80},
         {440, 440}},
        {"income statement up to the day",
         [this](const QDate& d) {
             const auto r =
                 IncomeStatementReport::build(ctx, IncomeStatementReport::Period::Upto, {d, {}, {}});
             return Figures{r.profit, r.closingAmount};
         },
         {80, 80},
         {440, 440}},
        {"income statement for four days",
         [this](const QDate& d) {
             const auto r = IncomeStatementReport::build(ctx, IncomeStatementReport::Period::FromTo,
                                                         {{}, d.addDays(-3), d});
             return Figures{r.profit, r.closingAmount};
         },
         {80 - 110, 80 - 110},
         {440 - 430, 440 - 430}},
    };
    const QDate a = day(15), b = day(40);
    std::vector<Figures> first;
    for (const Case& c : cases)
        first.push_back(c.run(a));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(b), c.onB);
    }
    TrialBalance::run(ctx, {}, ctx.FYStart, a); // stores the year's costs
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(first[i], cases[i].onA);
        EXPECT_EQ(cases[i].run(a), first[i]);
    }
}

// Whatever a run showed, it leaves the year-closing transaction holding the year-end stock of the
// book as it stands: on a fresh book whose stored amounts are still 0, and after later postings.
// By hand at the year's end: X 5 at 20, Y 16 at 20, M 4 at 5: 440; with 4 more Y bought for 200,
// Y is 20 at 600 / 24: 620.
TEST_F(ClosingStockTest, EveryRunLeavesTheYearEndValuationStored)
{
    soldBeforeBought();
    const std::string yearEnd = ctx.FYEnd.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(stored(), yearEnd + ":0.00:0.00");
    using BS = BalanceSheetReport::Period;
    using IS = IncomeStatementReport::Period;
    struct Case
    {
        const char* name;
        std::function<void()> run;
        bool later; // after the later purchase
        std::string stored;
    };
    const QDate afterYear = ctx.FYEnd.addDays(10);
    const Case cases[] = {
        {"balance sheet on a day", [&] { BalanceSheetReport::build(ctx, BS::OnDate, day(15)); }, false,
         yearEnd + ":440.00:440.00"},
        {"income statement for a period",
         [&] {
             IncomeStatementReport::build(ctx, IS::FromTo, {{}, day(12), day(15)});
         },
         false, yearEnd + ":440.00:440.00"},
        {"trial balance to a day", [&] { TrialBalance::run(ctx, {}, ctx.FYStart, day(15)); }, false,
         yearEnd + ":440.00:440.00"},
        {"income statement up to a day after the purchase",
         [&] {
             IncomeStatementReport::build(ctx, IS::Upto, {day(15), {}, {}});
         },
         true, yearEnd + ":620.00:620.00"},
        {"period statement to the year's end",
         [&] {
             IncomeStatementReport::build(ctx, IS::FromTo, {{}, day(12), ctx.FYEnd});
         },
         true, yearEnd + ":620.00:620.00"},
        {"balance sheet on the year's end", [&] { BalanceSheetReport::build(ctx, BS::OnDate, ctx.FYEnd); },
         true, yearEnd + ":620.00:620.00"},
        {"trial balance after the year", [&] { TrialBalance::run(ctx, {}, ctx.FYStart, afterYear); }, true,
         afterYear.toString(Qt::ISODate).toStdString() + ":620.00:620.00"},
    };
    bool bought = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.later && !bought) {
            move(addDoc(22, day(100)), "Y", 4, 0, 200);
            bought = true;
        }
        c.run();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }
}

TEST_F(ClosingStockTest, AMissingTransactionOrLineIsMadeAgain)
{
    book();
    struct Case
    {
        const char* name;
        const char* remove;
    };
    const Case cases[] = {
        {"transaction", "DELETE FROM Transactions WHERE TranType = 51"},
        {"debit line", "DELETE FROM SubTransactions WHERE AccCode = 13001001"},
        {"credit line", "DELETE FROM SubTransactions WHERE AccCode = 50001006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(c.remove);
        {
            // Even a run that is taken back keeps the repair, valued at the year's end.
            ClosingStockRun run(ctx, day(25));
            EXPECT_EQ(run.repairs().size(), 1);
            run.finish();
        }
        EXPECT_EQ(stored(), ctx.FYEnd.toString(Qt::ISODate).toStdString() + ":44.00:44.00");
        EXPECT_EQ(
            db.scalar("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo"
                      " WHERE t.TranType = 51")
                .toInt(),
            2);
        ClosingStockRun again(ctx, ctx.FYEnd);
        EXPECT_TRUE(again.repairs().isEmpty());
        again.finish();
    }
}

} // namespace

namespace {

// Stock on any date under each stock-movement setting, and the averages of the cost rule, read
// from the kept item stock, against sums straight from the lines.
TEST_F(ClosingStockTest, StockOnAnyDateAndTheAveragesAgreeWithTheLinesUnderEverySetting)
{
    QRandomGenerator rng(20261218);
    const int types[] = {11, 21, 22, 25, 32, 35, 41, 42, 43, 45, 47, 92, 94};
    const QString items[] = {"P", "p", "Q", "R"};
    for (int n = 0; n < 500; ++n) {
        // Dates on and around the turns of months and the year, some undated, a few cancelled.
        const int offset = n < 20 ? std::array{-1, 0, 30, 31, 364}[n % 5] : int(rng.bounded(366)) - 1;
        const QDate date = n % 37 == 0 ? QDate() : day(offset);
        const qint64 doc = addDoc(types[rng.bounded(int(std::size(types)))], date, -1, n % 19 == 0);
        if (date.isNull())
            db.exec("UPDATE Transactions SET TranDate = NULL WHERE TranNo = ?", {doc});
        const bool in = rng.bounded(3) != 0;
        const double qty = 1 + rng.bounded(500) / 10.0;
        db.insert("StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID", "ItemValue"},
                  {doc, items[rng.bounded(4)], in ? QVariant(qty) : QVariant(),
                   in ? QVariant() : QVariant(qty), 1 + int(rng.bounded(3)),
                   rng.bounded(5) == 0 ? QVariant() : QVariant(qty * (1 + rng.bounded(900) / 100.0))});
    }

    // One item's figure from the lines: `what` a sum over the line f and its document t.
    auto fromLines = [this](const QString& what, const QString& item, const KeptBalances::Span& span,
                            const QString& typeTest) {
        QString sql = "SELECT COALESCE(SUM(" + what +
                      "), 0) FROM StockFlow f JOIN Transactions t ON t.TranNo ="
                      " f.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.FYID = ? AND f.ItemCode = ? AND " +
                      typeTest;
        QVariantList params{ctx.FYID, item};
        appendSpan(sql, params, span);
        return db.scalar(sql, params).toDouble();
    };
    const QString net = "COALESCE(f.StockIn, 0) - COALESCE(f.StockOut, 0)";
    const QString inValue = "CASE WHEN f.StockIn IS NULL THEN 0 ELSE COALESCE(f.ItemValue, 0) END";
    const QString inLine = "f.StockIn IS NOT NULL";
    const QString bearing = "t.TranType IN (11, 22, 45)";

    const KeptBalances::Span spans[] = {{},
                                        {QDate(), day(-1)},
                                        {QDate(), day(0)},
                                        {QDate(), day(45)},
                                        {QDate(), day(200)},
                                        {QDate(), ctx.FYEnd},
                                        {day(31), day(58)},
                                        {day(10), day(250)},
                                        {day(100), QDate()}};
    // Each setting with the types that move stock under it; every type when there is none.
    const std::pair<int, QString> settings[] = {{22, "t.TranType IN (11, 22, 25, 32, 35, 43, 45, 47)"},
                                                {23, "t.TranType IN (11, 22, 25, 94, 35, 43, 45, 47)"},
                                                {0, "1"}};
    auto close = [](double a, double b) { return std::abs(a - b) < 0.005; };
    for (const auto& [setting, moving] : settings) {
        const QString invMove = StockMoves::condition(setting);
        const QString averaged = moving + " AND t.TranType NOT IN (35, 43)";
        for (const KeptBalances::Span& span : spans) {
            const ClosingStock::Stock stock = ClosingStock::read(db, ctx.FYID, span, invMove);
            const QHash<QString, double> averages = CostJob::averageCosts(stock);
            for (const QString item : {"P", "Q", "R"}) {
                const std::string what =
                    QString("setting %1, %2..%3, item %4")
                        .arg(setting)
                        .arg(span.from.toString(Qt::ISODate), span.to.toString(Qt::ISODate), item)
                        .toStdString();
                const ClosingStock::ItemStock s = stock.value(item);
                EXPECT_TRUE(close(s.qty, fromLines(net, item, span, moving))) << what << " qty " << s.qty;
                EXPECT_TRUE(close(s.inQty, fromLines("COALESCE(f.StockIn, 0)", item, span, bearing))) << what;
                EXPECT_TRUE(close(s.inValue, fromLines(inValue, item, span, bearing))) << what;
                EXPECT_EQ(s.inLines, qint64(fromLines(inLine, item, span, bearing))) << what;
                const double lines = fromLines(inLine, item, span, averaged);
                const double qty = fromLines("COALESCE(f.StockIn, 0)", item, span, averaged);
                ASSERT_EQ(averages.contains(item), lines > 0) << what;
                if (lines > 0)
                    EXPECT_TRUE(close(averages.value(item),
                                      qty > 0 ? fromLines(inValue, item, span, averaged) / qty : 0))
                        << what << " average " << averages.value(item);
            }
        }
    }
    // The year's balance of each item that moved, as the dashboard and the item search join it.
    for (const auto& [setting, moving] : settings) {
        QVariantList params;
        const QString balances = KeptBalances::itemBalances(
            db, ctx.FYID, StockMoves::typesOf(StockMoves::condition(setting)), params);
        const std::string kept = joinedRows(db.query(
            "SELECT UPPER(ItemCode), printf('%.2f', Balance) FROM " + balances + " ORDER BY 1", params));
        const std::string lines =
            joinedRows(db.query("SELECT UPPER(f.ItemCode), printf('%.2f', SUM(" + net +
                                    ")) FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo"
                                    " WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.FYID = ? AND " +
                                    moving + " GROUP BY 1 ORDER BY 1",
                                {ctx.FYID}));
        EXPECT_EQ(kept, lines) << "setting " << setting;
    }
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

} // namespace
