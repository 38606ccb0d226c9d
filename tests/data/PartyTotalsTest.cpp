#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/EngineBook.h"
#include "support/KeptRecount.h"

namespace {

using namespace KeptRecount;

// The party sums the party summaries read, set against a recount of the documents at each grain
// after each way a document is written.
class PartyTotalsTest : public EngineBook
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

    // Keyed by grain, period, type, party and name.
    static Table sums()
    {
        QStringList grains;
        for (const char* period : {"''", "substr(TranDate, 1, 7)", "TranDate"})
            grains << QString("SELECT %1 AS Grain, %2 AS Period, TranType, partycode2 AS PartyCode,"
                              " COALESCE(text1, '') AS Text1, COUNT(*) AS Documents,"
                              " " + cents("SUM(COALESCE(tramount, 0))") + " AS Amount, " +
                              cents("SUM(COALESCE(carriage, 0))") + " AS Carriage, " +
                              cents("SUM(COALESCE(Discount, 0))") +
                              " AS Discount FROM Transactions"
                              " WHERE COALESCE(\"Cancel\", 0) = 0 AND TranType IN (22, 25, 31, 32, 35)"
                              " GROUP BY 1, 2, 3, 4, 5")
                          .arg(grains.size())
                          .arg(period);
        return {"SELECT Grain, \"Period\", TranType, PartyCode, Text1, Documents, " + cents("Amount") +
                    " AS Amount, " + cents("Carriage") + " AS Carriage, " + cents("Discount") +
                    " AS Discount FROM PartyTotals WHERE Documents <> 0 ORDER BY 1, 2, 3, 4, 5",
                grains.join(" UNION ALL ") + " ORDER BY 1, 2, 3, 4, 5", 5};
    }
};

TEST_P(PartyTotalsTest, EveryWayOfWritingKeepsThePartySumsEqualToARecount)
{
    const qint64 a = document(32, "2026-08-10", 12001001, "Alpha", 100.5, 5.25, 2);
    const qint64 b = document(35, "2026-08-10", 12001001, "Alpha", 20, 0, 0.5);
    const qint64 c = document(22, "2026-09-11", 21001001, "Delta", 300, 7, 3);
    const qint64 d = document(31, "2026-09-12", 12001002, "Beta", 40, 0, 1); // a sales tax invoice
    document(94, "2026-08-10", 12001001, "Alpha", 999); // a challan is no trade document here
    expectKeptThrough(
        db, sums(),
        {
            changed(db, "name changed", "text1 = 'Alpha Two'", a),
            changed(db, "amount changed", "tramount = 80", a),
            // Each on its own: a change of one column alone must reach the party's rows.
            changed(db, "carriage changed", "carriage = 1", c),
            changed(db, "discount changed", "Discount = 4", c),
            changed(db, "moved to another month", "TranDate = '2026-09-01'", a),
            changed(db, "another party", "partycode2 = 12001002", b),
            cancelled(db, c),
            restored(db, c),
            deleted(db, b),
            changed(db, "a sales tax invoice made an invoice", "TranType = 32", d),
            {"written cancelled", [&] { document(32, "2026-08-12", 12001001, "Alpha", 50, 0, 0, 1); }},
        },
        [&] { return KeptBalances::check(db); });
}

TEST_P(PartyTotalsTest, ADriftIsFoundAndRebuilt)
{
    document(32, "2026-08-10", 12001001, "Alpha", 100);
    const Differences found = expectDriftFoundAndMended(
        db, sums(), "PartyTotals", "UPDATE PartyTotals SET Amount = Amount + 0.5 WHERE Grain = 1",
        [&] { return KeptBalances::check(db); }, [&] { KeptBalances::rebuild(db); });
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.first().key.contains("2026-08")) << found.first().key.toStdString();

    // A file made before the party sums were kept gets them, with their triggers.
    db.exec("DROP TABLE PartyTotals");
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_EQ(mismatches(db, sums()), "");
    document(32, "2026-08-11", 12001001, "Alpha", 10);
    EXPECT_EQ(mismatches(db, sums()), "");
}

// A failure names the key and the column that differ, and a key on one side only.
TEST_P(PartyTotalsTest, AMismatchNamesTheKeyAndTheColumn)
{
    document(32, "2026-08-10", 12001001, "Alpha", 100.5);
    document(22, "2026-08-10", 21001001, "Delta", 10);
    ASSERT_EQ(mismatches(db, sums()), "");
    // The kept rows are written here by hand: the triggers watch the documents, not these rows.
    db.exec("UPDATE PartyTotals SET Amount = 101, Carriage = 2 WHERE Grain = 1 AND TranType = 32");
    db.exec("DELETE FROM PartyTotals WHERE Grain = 2 AND TranType = 22");
    // A row for a return no document stands behind, copied from the purchase's.
    db.exec(
        "INSERT INTO PartyTotals SELECT FYID, 25, Grain, \"Period\", PartyCode, EmpID, Text1, Text2, Text4,"
        " Text5, Documents, 5, Carriage, Discount FROM PartyTotals WHERE Grain = 0 AND TranType = 22");
    // The server gives the columns' names in lower case.
    EXPECT_EQ(QString::fromStdString(mismatches(db, sums())).toLower().toStdString(),
              "key 0::25:21001001:delta: kept only (1:500:0:0)\n"
              "key 1:2026-08:32:12001001:alpha: amount kept 10100, recount 10050; "
              "carriage kept 200, recount 0\n"
              "key 2:2026-08-10:22:21001001:delta: recount only (1:1000:0:0)");
}

INSTANTIATE_TEST_SUITE_P(Engines, PartyTotalsTest, ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

} // namespace
