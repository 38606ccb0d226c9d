#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/DbFixture.h"

#include <functional>

namespace {

// The party sums the party summaries read, set against a recount of the documents at each grain
// after each way a document is written.
class PartyTotalsTest : public DbFixture
{
protected:
    qint64 document(int type, const QString& date, qint64 party, const QString& name, double amount,
                    double carriage = 0, double discount = 0, int cancel = 0)
    {
        return db.insert("Transactions",
                         {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "EmpID", "text1", "tramount",
                          "carriage", "Discount", "Cancel"},
                         {++number, type, 1, date, party, 7, name, amount, carriage, discount, cancel});
    }
    qint64 number = 100;

    // grain, period, type, party, name: documents amount carriage discount
    std::string kept() const
    {
        return joinedRows(
            "SELECT Grain, \"Period\", TranType, PartyCode, Text1, Documents, printf('%.2f', Amount),"
            " printf('%.2f', Carriage), printf('%.2f', Discount) FROM PartyTotals"
            " WHERE Documents <> 0 ORDER BY 1, 2, 3, 4, 5");
    }
    std::string recount() const
    {
        QStringList grains;
        for (const char* period : {"''", "substr(TranDate, 1, 7)", "TranDate"})
            grains << QString("SELECT %1 AS Grain, %2 AS Period, TranType, partycode2 AS PartyCode,"
                              " COALESCE(text1, '') AS Text1, COUNT(*) AS Documents,"
                              " printf('%.2f', SUM(COALESCE(tramount, 0))) AS Amount,"
                              " printf('%.2f', SUM(COALESCE(carriage, 0))) AS Carriage,"
                              " printf('%.2f', SUM(COALESCE(Discount, 0))) AS Discount FROM Transactions"
                              " WHERE COALESCE(\"Cancel\", 0) = 0 AND TranType IN (22, 25, 32, 35)"
                              " GROUP BY 1, 2, 3, 4, 5")
                          .arg(grains.size())
                          .arg(period);
        return joinedRows(grains.join(" UNION ALL ") + " ORDER BY 1, 2, 3, 4, 5");
    }
    QList<KeptBalances::Difference> partyDifferences() const
    {
        QList<KeptBalances::Difference> out;
        for (const KeptBalances::Difference& d : KeptBalances::check(db))
            if (d.table == "PartyTotals")
                out << d;
        return out;
    }
};

TEST_F(PartyTotalsTest, EveryWayOfWritingKeepsThePartySumsEqualToARecount)
{
    const qint64 a = document(32, "2026-08-10", 12001001, "Alpha", 100.5, 5.25, 2);
    const qint64 b = document(35, "2026-08-10", 12001001, "Alpha", 20, 0, 0.5);
    const qint64 c = document(22, "2026-09-11", 21001001, "Delta", 300, 7, 3);
    document(94, "2026-08-10", 12001001, "Alpha", 999); // a challan is no trade document here
    ASSERT_NE(kept(), "");
    ASSERT_EQ(kept(), recount());

    struct Step
    {
        const char* what;
        std::function<void()> write;
    };
    const QList<Step> steps{
        {"name changed",
         [&] { db.exec("UPDATE Transactions SET text1 = 'Alpha Two' WHERE TranNo = ?", {a}); }},
        {"amount changed", [&] { db.exec("UPDATE Transactions SET tramount = 80 WHERE TranNo = ?", {a}); }},
        {"carriage and discount changed",
         [&] { db.exec("UPDATE Transactions SET carriage = 1, Discount = 4 WHERE TranNo = ?", {c}); }},
        {"moved to another month",
         [&] { db.exec("UPDATE Transactions SET TranDate = '2026-09-01' WHERE TranNo = ?", {a}); }},
        {"another party",
         [&] { db.exec("UPDATE Transactions SET partycode2 = 12001002 WHERE TranNo = ?", {b}); }},
        {"cancelled", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {c}); }},
        {"restored", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {c}); }},
        {"deleted", [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {b}); }},
        {"written cancelled", [&] { document(32, "2026-08-12", 12001001, "Alpha", 50, 0, 0, 1); }},
    };
    for (const Step& s : steps) {
        s.write();
        EXPECT_EQ(kept(), recount()) << s.what;
        EXPECT_TRUE(partyDifferences().isEmpty()) << s.what;
    }
}

TEST_F(PartyTotalsTest, ADriftIsFoundAndRebuilt)
{
    document(32, "2026-08-10", 12001001, "Alpha", 100);
    ASSERT_TRUE(partyDifferences().isEmpty());
    db.exec("UPDATE PartyTotals SET Amount = Amount + 0.5 WHERE Grain = 1");
    const QList<KeptBalances::Difference> found = partyDifferences();
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.first().key.contains("2026-08")) << found.first().key.toStdString();
    KeptBalances::rebuild(db);
    EXPECT_TRUE(partyDifferences().isEmpty());
    EXPECT_EQ(kept(), recount());

    // A file made before the party sums were kept gets them, with their triggers.
    db.exec("DROP TABLE PartyTotals");
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_EQ(kept(), recount());
    document(32, "2026-08-11", 12001001, "Alpha", 10);
    EXPECT_EQ(kept(), recount());
}

} // namespace
