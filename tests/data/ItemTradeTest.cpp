#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/DbFixture.h"

#include <functional>

namespace {

// The item sums the item summaries read, and the lowest and highest rate that cannot be taken
// back as a sum can, set against a recount of the lines after each way a line or its document is
// written.
class ItemTradeTest : public DbFixture
{
protected:
    qint64 document(int type, const QString& date, int cancel = 0)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "Cancel"},
                         {++number, type, 1, date, 12001001, cancel});
    }
    qint64 line(qint64 tranNo, const QString& item, double qty, const QVariant& rate, double value)
    {
        return db.insert("StockFlow",
                         {"TranNo", "ItemCode", "Crtn", "Bonus", "StockOut", "Rate", "ItemValue"},
                         {tranNo, item, qty, 1, qty + 1, rate, value});
    }
    qint64 number = 100;

    std::string kept() const
    {
        return joinedRows("SELECT Grain, \"Period\", TranType, upper(ItemCode), Lines, printf('%.2f', Crtn),"
                          " printf('%.2f', Bonus), printf('%.2f', QtyOut), printf('%.2f', ItemValue),"
                          " printf('%.2f', RateSum), Rates, printf('%.2f', MinRate), printf('%.2f', MaxRate)"
                          " FROM ItemTrade WHERE Lines <> 0 ORDER BY 1, 2, 3, 4");
    }
    std::string recount() const
    {
        QStringList grains;
        for (const char* period : {"substr(t.TranDate, 1, 7)", "t.TranDate"})
            grains
                << QString(
                       "SELECT %1 AS Grain, %2 AS Period, t.TranType, upper(l.ItemCode) AS Item, COUNT(*),"
                       " printf('%.2f', SUM(l.Crtn)), printf('%.2f', SUM(l.Bonus)),"
                       " printf('%.2f', SUM(COALESCE(l.StockOut, 0))), printf('%.2f', SUM(l.ItemValue)),"
                       " printf('%.2f', SUM(COALESCE(l.Rate, 0))), COUNT(l.Rate), printf('%.2f', "
                       "MIN(l.Rate)),"
                       " printf('%.2f', MAX(l.Rate)) FROM StockFlow l INNER JOIN Transactions t ON t.TranNo ="
                       " l.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.TranType IN (22, 25, 32, 35)"
                       " GROUP BY 1, 2, 3, 4")
                       .arg(grains.size() + 1)
                       .arg(period);
        return joinedRows(grains.join(" UNION ALL ") + " ORDER BY 1, 2, 3, 4");
    }
    QList<KeptBalances::Difference> itemDifferences() const
    {
        QList<KeptBalances::Difference> out;
        for (const KeptBalances::Difference& d : KeptBalances::check(db))
            if (d.table == "ItemTrade")
                out << d;
        return out;
    }
};

TEST_F(ItemTradeTest, EveryWayOfWritingKeepsTheItemSumsAndRatesEqualToARecount)
{
    const qint64 a = document(32, "2026-08-10");
    const qint64 b = document(32, "2026-08-20");
    const qint64 c = document(35, "2026-09-11");
    const qint64 low = line(a, "X", 2, 10, 20);
    const qint64 high = line(a, "X", 1, 50, 50);
    line(b, "x", 3, 30, 90); // the same item in another letter case
    line(b, "Y", 1, QVariant(), 5);
    line(c, "X", 1, 40, 40);
    line(document(94, "2026-08-10"), "X", 9, 1, 9); // a challan is no trade document here
    ASSERT_NE(kept(), "");
    ASSERT_EQ(kept(), recount());

    struct Step
    {
        const char* what;
        std::function<void()> write;
    };
    const QList<Step> steps{
        {"the highest rate lowered",
         [&] { db.exec("UPDATE StockFlow SET Rate = 20 WHERE FlowId = ?", {high}); }},
        {"the lowest rate's line deleted", [&] { db.exec("DELETE FROM StockFlow WHERE FlowId = ?", {low}); }},
        {"a rate taken away", [&] { db.exec("UPDATE StockFlow SET Rate = NULL WHERE FlowId = ?", {high}); }},
        {"another item", [&] { db.exec("UPDATE StockFlow SET ItemCode = 'Y' WHERE FlowId = ?", {high}); }},
        {"a line added", [&] { line(a, "X", 4, 5, 20); }},
        {"moved to another month",
         [&] { db.exec("UPDATE Transactions SET TranDate = '2026-09-02' WHERE TranNo = ?", {b}); }},
        {"cancelled", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {a}); }},
        {"restored", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {a}); }},
        {"made a return", [&] { db.exec("UPDATE Transactions SET TranType = 35 WHERE TranNo = ?", {b}); }},
        {"deleted", [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {c}); }},
        {"written cancelled", [&] { line(document(32, "2026-08-12", 1), "X", 1, 1, 1); }},
    };
    for (const Step& s : steps) {
        s.write();
        EXPECT_EQ(kept(), recount()) << s.what;
        EXPECT_TRUE(itemDifferences().isEmpty()) << s.what;
    }
}

TEST_F(ItemTradeTest, ADriftIsFoundAndRebuilt)
{
    line(document(32, "2026-08-10"), "X", 2, 10, 20);
    ASSERT_TRUE(itemDifferences().isEmpty());
    db.exec("UPDATE ItemTrade SET MaxRate = 11 WHERE Grain = 2");
    ASSERT_EQ(itemDifferences().size(), 1);
    KeptBalances::rebuild(db);
    EXPECT_TRUE(itemDifferences().isEmpty());
    EXPECT_EQ(kept(), recount());
}

} // namespace
