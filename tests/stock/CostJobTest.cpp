/*
 * Checks the weighted average cost that CostJob::recompute writes to StockLevel3.ValuationCost2.
 * Each test adds items with a starting cost that no average of their lines gives, posts lines to
 * documents made by addDoc, runs the job and reads the cost back. A starting cost that is still
 * there shows that the item was passed over or the run wrote nothing. The last test goes through
 * CostTimerJob, which turns a failure into a false result and a message.
 */
#include "stock/CostJob.h"
#include "shell/CostTimerJob.h"

#include "stock/StockFixture.h"
#include "stock/StockMoves.h"

namespace {

class CostJobTest : public StockFixture
{
protected:
    void addItem(const QString& code, double cost, bool weighted = true, const QString& cat = "FOOD")
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "ValuationCost2", "ValuationType", "Status", "CatID",
                   "SubCatID"},
                  {code, code, 1, cost, weighted ? 1 : 0, 0, cat, cat + "01"});
    }

    // The value is for the whole line, not per unit: 10 for 100 costs 10 each. Quantity and value
    // are variants so that a line can hold NULL.
    void stockIn(qint64 doc, const QString& item, const QVariant& qty, const QVariant& value)
    {
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "ItemValue"},
                  {doc, 1, item, qty, value});
    }

    void stockOut(qint64 doc, const QString& item, double qty, double value)
    {
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockOut", "ItemValue"},
                  {doc, 1, item, qty, value});
    }

    QVariant cost(const QString& item) const
    {
        return db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode=?", {item});
    }

    QDate inYear() const { return ctx.FYStart.addDays(10); }
};

// One purchase document and one of every kind that must be left out, over a set of items.
TEST_F(CostJobTest, AveragesTheQualifyingStockInLines)
{
    const qint64 buy = addDoc(22, inYear());
    const qint64 buy2 = addDoc(22, inYear().addDays(5));
    const qint64 opening = addDoc(11, ctx.FYStart.addDays(-1));
    // This one and the next two each fail on one point alone: cancelled, another FYID with a date
    // inside the year, and this year's FYID with a date past the end given to recompute.
    const qint64 cancelled = addDoc(22, inYear(), -1, true);
    const qint64 otherYear = addDoc(22, inYear(), ctx.FYID + 1);
    const qint64 afterEnd = addDoc(22, ctx.FYEnd.addDays(1));
    const qint64 onEnd = addDoc(22, ctx.FYEnd);
    const qint64 order = addDoc(92, inYear()); // purchase orders never move stock
    const qint64 sale = addDoc(32, inYear());

    addItem("A", 1); // 10 @ 100 then 30 @ 500
    stockIn(buy, "A", 10, 100);
    stockIn(buy2, "A", 30, 500);
    addItem("B", 1); // ignored lines around one that counts
    stockIn(buy, "B", 10, 100);
    stockIn(cancelled, "B", 10, 1000);
    stockIn(otherYear, "B", 10, 1000);
    stockIn(afterEnd, "B", 10, 1000);
    stockIn(order, "B", 10, 1000);
    stockOut(sale, "B", 5, 5000);
    addItem("C", 1); // the year opening (dated before the start) and the last day count
    stockIn(opening, "C", 10, 100);
    stockIn(onEnd, "C", 10, 300);
    addItem("SVC1", 7, true, "service"); // service category, whatever its case
    stockIn(buy, "SVC1", 10, 100);
    addItem("M", 9, false); // manual cost
    stockIn(buy, "M", 10, 100);
    // The line qualifies, so the cost is rewritten, but with no quantity to divide by it becomes 0
    // instead of staying 5.
    addItem("Z", 5); // quantity 0
    stockIn(buy, "Z", 0, 50);
    addItem("N", 11); // no qualifying line
    stockOut(sale, "N", 3, 30);
    stockIn(cancelled, "N", 3, 30);
    addItem("V", 1); // a line without value lowers the average
    stockIn(buy, "V", 10, 100);
    stockIn(buy2, "V", 10, QVariant());
    addItem("E", 4); // every line without value
    stockIn(buy, "E", 10, QVariant());
    addItem("L", 1); // codes on lines match items whatever their case
    stockIn(buy, "l", 4, 10);

    struct Case
    {
        const char* item;
        double expected;
    };
    // A is (100 + 500) / (10 + 30) = 15 and C is (100 + 300) / 20 = 20. V is 100 / 20 = 5, as the
    // line without value still adds its quantity.
    const Case cases[] = {{"A", 15}, {"B", 10}, {"C", 20}, {"SVC1", 7}, {"M", 9},
                          {"Z", 0},  {"N", 11}, {"V", 5},  {"E", 0},    {"L", 2.5}};

    for (int movement : {22, 23}) { // the two sets differ only in a stock-out type
        SCOPED_TRACE(movement);
        CostJob::recompute(db, ctx.FYID, ctx.FYEnd, StockMoves::condition(movement));
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(cost(c.item).toDouble(), c.expected) << c.item;
        // Put back to 1 so that the second pass has to work these averages out again and cannot
        // pass on the first one's results.
        db.exec("UPDATE StockLevel3 SET ValuationCost2=1 WHERE ItemCode IN ('A','B','C','V','L')");
    }
}

// Goods a customer brings back come in at the selling price: counted, they would raise the cost
// by the margin.
TEST_F(CostJobTest, ASaleReturnLeavesTheCostAsItWas)
{
    addItem("A", 1);
    stockIn(addDoc(22, inYear()), "A", 10, 100);
    stockOut(addDoc(32, inYear()), "A", 5, 75);
    // Counted, this line would make the cost (100 + 30) / (10 + 2), about 10.83.
    stockIn(addDoc(35, inYear().addDays(1)), "A", 2, 30);
    // The empty condition sets no limit on types, yet the return stays out under it too.
    for (const QString& movement : {StockMoves::condition(22), StockMoves::condition(23), QString()}) {
        SCOPED_TRACE(movement.toStdString());
        db.exec("UPDATE StockLevel3 SET ValuationCost2=1 WHERE ItemCode='A'");
        CostJob::recompute(db, ctx.FYID, ctx.FYEnd, movement);
        EXPECT_DOUBLE_EQ(cost("A").toDouble(), 10);
    }
}

// The type 92 line, left out under a stock-moving set, counts here: (100 + 1000) / (10 + 10) = 55.
TEST_F(CostJobTest, WithoutAStockMovingSetEveryTypeCounts)
{
    addItem("B", 1);
    stockIn(addDoc(22, inYear()), "B", 10, 100);
    stockIn(addDoc(92, inYear()), "B", 10, 1000);
    CostJob::recompute(db, ctx.FYID, ctx.FYEnd, QString());
    EXPECT_DOUBLE_EQ(cost("B").toDouble(), 55);
}

TEST_F(CostJobTest, AForeignConditionIsRefusedNotRun)
{
    addItem("A", 1);
    stockIn(addDoc(22, inYear()), "A", 10, 100);
    const QString hostile = QStringLiteral(" AND (Transactions.TranType=22); DELETE FROM StockLevel3; --)");
    EXPECT_THROW(CostJob::recompute(db, ctx.FYID, ctx.FYEnd, hostile), DbError);
    EXPECT_THROW(CostJob::recompute(db, ctx.FYID, ctx.FYEnd, " OR 1=1"), DbError);
    // A run that got as far as writing would have left 10 here.
    EXPECT_DOUBLE_EQ(cost("A").toDouble(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3").toInt(), 2); // with the built-in Service item
}

TEST_F(CostJobTest, AFailedRunWritesNothingAndTellsTheUser)
{
    const qint64 buy = addDoc(22, inYear());
    for (const char* item : {"A", "B", "C"}) {
        addItem(item, 1);
        stockIn(buy, item, 4, 100);
    }
    // A temporary trigger lives on its connection, so it reaches the job because ctx.AppConn is
    // this same db. It stops B alone; without a shared transaction, an item updated before B would
    // keep its new cost of 25.
    db.exec("CREATE TEMP TRIGGER StopAtB BEFORE UPDATE ON StockLevel3 WHEN NEW.ItemCode='B' "
            "BEGIN SELECT RAISE(ABORT, 'item B is locked'); END");

    EXPECT_FALSE(CostTimerJob::run(ctx));
    for (const char* item : {"A", "B", "C"})
        EXPECT_DOUBLE_EQ(cost(item).toDouble(), 1) << item << ": the updates are one piece of work";
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(msgs.calls()[0].text.contains("item B is locked"));

    db.exec("DROP TRIGGER StopAtB");
    EXPECT_TRUE(CostTimerJob::run(ctx));
    for (const char* item : {"A", "B", "C"})
        EXPECT_DOUBLE_EQ(cost(item).toDouble(), 25) << item;
    // Still the one message of the failed run: a run that succeeds adds none.
    EXPECT_EQ(msgs.calls().size(), 1);
}

} // namespace
