#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/DbFixture.h"

#include <functional>

namespace {

// The day sums the trade summaries read (quantities, carriage and discount beside the amount),
// set against a recount of the documents after each way a document is written.
class DayTotalsTest : public DbFixture
{
protected:
    qint64 document(int type, const QString& date, double amount, double crtn, double bonus, double carriage,
                    double discount, int cancel = 0)
    {
        return db.insert("Transactions",
                         {"DocNo", "TranType", "FYID", "TranDate", "tramount", "Tax2", "AdditionalTax",
                          "carriage", "Discount", "Cancel"},
                         {++number, type, 1, date, amount, crtn, bonus, carriage, discount, cancel});
    }
    qint64 number = 100;

    std::string kept() const
    {
        return joinedRows(
            "SELECT FYID, TranDate, TranType, Documents, printf('%.2f', Amount), printf('%.2f', Crtn),"
            " printf('%.2f', Bonus), printf('%.2f', Carriage), printf('%.2f', Discount)"
            " FROM DayTotals WHERE Documents <> 0 AND TranType IN (22, 32, 35) ORDER BY 1, 2, 3");
    }
    std::string recount() const
    {
        return joinedRows(
            "SELECT FYID, TranDate, TranType, COUNT(*), printf('%.2f', SUM(COALESCE(tramount, 0))),"
            " printf('%.2f', SUM(COALESCE(Tax2, 0))), printf('%.2f', SUM(COALESCE(AdditionalTax, 0))),"
            " printf('%.2f', SUM(COALESCE(carriage, 0))), printf('%.2f', SUM(COALESCE(Discount, 0)))"
            " FROM Transactions WHERE COALESCE(\"Cancel\", 0) = 0 AND TranType IN (22, 32, 35)"
            " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    }
};

TEST_F(DayTotalsTest, EveryWayOfWritingKeepsTheDaySumsEqualToARecount)
{
    const qint64 a = document(32, "2026-08-10", 100.5, 3, 1, 5.25, 2);
    const qint64 b = document(35, "2026-08-10", 20, 1, 0, 0, 0.5);
    const qint64 c = document(22, "2026-08-11", 300, 10, 2, 7, 3);
    ASSERT_NE(kept(), "");
    ASSERT_EQ(kept(), recount());

    struct Step
    {
        const char* what;
        std::function<void()> write;
    };
    const QList<Step> steps{
        // Each on its own: a change of one column alone must reach the day's row.
        {"charged quantity changed",
         [&] { db.exec("UPDATE Transactions SET Tax2 = 4.5 WHERE TranNo = ?", {a}); }},
        {"bonus changed",
         [&] { db.exec("UPDATE Transactions SET AdditionalTax = 2 WHERE TranNo = ?", {a}); }},
        {"carriage changed", [&] { db.exec("UPDATE Transactions SET carriage = 1 WHERE TranNo = ?", {b}); }},
        {"discount changed",
         [&] { db.exec("UPDATE Transactions SET Discount = 9.75 WHERE TranNo = ?", {b}); }},
        {"moved to another day",
         [&] { db.exec("UPDATE Transactions SET TranDate = '2026-08-12' WHERE TranNo = ?", {a}); }},
        {"another type", [&] { db.exec("UPDATE Transactions SET TranType = 32 WHERE TranNo = ?", {b}); }},
        {"cancelled", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {c}); }},
        {"restored", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {c}); }},
        {"values emptied",
         [&] { db.exec("UPDATE Transactions SET Tax2 = NULL, carriage = NULL WHERE TranNo = ?", {c}); }},
        {"deleted", [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {a}); }},
        {"written in bulk",
         [&] {
             KeptBalances::bulk(db, [&] {
                 document(32, "2026-08-13", 50, 2, 1, 3, 1);
                 document(35, "2026-08-13", 10, 1, 0, 0, 0);
             });
         }},
        {"rebuilt",
         [&] {
             db.exec("UPDATE DayTotals SET Crtn = 0, Discount = 0");
             KeptRows::rebuild(db);
         }},
    };
    for (const Step& s : steps) {
        s.write();
        EXPECT_EQ(kept(), recount()) << s.what;
        EXPECT_TRUE(KeptRows::check(db).isEmpty()) << s.what;
    }
}

// A drift in any of the day sums is found and mended; an older book whose day rows have no
// quantities gets them at start.
TEST_F(DayTotalsTest, ADriftIsFoundAndAnOlderBookGetsTheSums)
{
    document(32, "2026-08-10", 100, 3, 1, 5, 2);
    for (const char* column : {"Crtn", "Bonus", "Carriage", "Discount"}) {
        db.exec(QString("UPDATE DayTotals SET %1 = %1 + 0.5 WHERE TranType = 32").arg(column));
        const auto found = KeptRows::check(db);
        ASSERT_EQ(found.size(), 1) << column;
        EXPECT_TRUE(found.first().kept.contains(QString(column) + "=")) << column;
        KeptRows::rebuild(db);
        EXPECT_TRUE(KeptRows::check(db).isEmpty()) << column;
    }

    KeptRows::suspend(db);
    db.exec("DROP TABLE DayTotals");
    db.exec(
        "CREATE TABLE DayTotals (FYID INTEGER NOT NULL, TranDate TEXT NOT NULL, TranType INTEGER NOT NULL,"
        " Amount REAL NOT NULL DEFAULT 0, Documents INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (FYID, TranDate, TranType)) WITHOUT ROWID");
    EXPECT_FALSE(KeptRows::present(db));
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    EXPECT_EQ(kept(), recount());
    EXPECT_EQ(kept(), "1:2026-08-10:32:1:100.00:3.00:1.00:5.00:2.00");
}

} // namespace
