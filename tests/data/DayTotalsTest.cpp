/*
 * Checks that DayTotals, which holds one row per year, day and document type, equals a fresh sum
 * over Transactions after each kind of write. document() writes the test data, and sums() supplies
 * two queries, one over the kept rows and one over the documents, which the KeptRecount helpers
 * compare. A second test spoils the kept columns one by one to see the drift found and mended. It
 * then puts an older table without the quantity columns in place and brings the book up to date.
 */
#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/EngineBook.h"
#include "support/KeptRecount.h"

namespace {

using namespace KeptRecount;

// The day sums the trade summaries read (quantities, carriage and discount beside the amount),
// set against a recount of the documents after each way a document is written.
class DayTotalsTest : public EngineBook
{
protected:
    // The charged quantity is stored in Tax2 and the bonus in AdditionalTax, so a step that
    // changes a quantity has to update those columns. Every document falls in year 1.
    qint64 document(int type, const QString& date, double amount, double crtn, double bonus, double carriage,
                    double discount, int cancel = 0)
    {
        return db.insert("Transactions",
                         {"DocNo", "TranType", "FYID", "TranDate", "tramount", "Tax2", "AdditionalTax",
                          "carriage", "Discount", "Cancel"},
                         {++number, type, 1, date, amount, crtn, bonus, carriage, discount, cancel});
    }
    // Raised before use, so the first document is No. 101 and no two documents of a test share a
    // number.
    qint64 number = 100;

    // Keyed by year, day and type.
    static Table sums()
    {
        // The first query reads the kept rows, the second recounts the documents, and 3 is the
        // number of leading key columns. Both must give the same columns in the same order.
        // Documents <> 0 passes over a day row whose last document has gone, because the recount
        // has no group for it. COALESCE lets an emptied column count as 0, and a NULL cancel mark
        // count as not cancelled.
        return {"SELECT FYID, TranDate, TranType, Documents, " + cents("Amount") + " AS Amount, " + cents("Crtn") +
                    " AS Crtn, " + cents("Bonus") + " AS Bonus, " + cents("Carriage") + " AS Carriage, " +
                    cents("Discount") +
                    " AS Discount FROM DayTotals WHERE Documents <> 0 AND TranType IN (22, 32, 35) ORDER BY 1, 2, 3",
                "SELECT FYID, TranDate, TranType, COUNT(*), " + cents("SUM(COALESCE(tramount, 0))") + ", " +
                    cents("SUM(COALESCE(Tax2, 0))") + ", " + cents("SUM(COALESCE(AdditionalTax, 0))") + ", " +
                    cents("SUM(COALESCE(carriage, 0))") + ", " + cents("SUM(COALESCE(Discount, 0))") +
                    " FROM Transactions WHERE COALESCE(\"Cancel\", 0) = 0 AND TranType IN (22, 32, 35)"
                    " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3",
                3};
    }
};

TEST_P(DayTotalsTest, EveryWayOfWritingKeepsTheDaySumsEqualToARecount)
{
    // Two types share 2026-08-10 and the third type stands on the next day, so a change to one
    // document must leave the neighbouring rows alone.
    const qint64 a = document(32, "2026-08-10", 100.5, 3, 1, 5.25, 2);
    const qint64 b = document(35, "2026-08-10", 20, 1, 0, 0, 0.5);
    const qint64 c = document(22, "2026-08-11", 300, 10, 2, 7, 3);
    expectKeptThrough(db, sums(),
                      {
                          // Each on its own: a change of one column alone must reach the day's row.
                          changed(db, "charged quantity changed", "Tax2 = 4.5", a),
                          changed(db, "bonus changed", "AdditionalTax = 2", a),
                          changed(db, "carriage changed", "carriage = 1", b),
                          changed(db, "discount changed", "Discount = 9.75", b),
                          changed(db, "moved to another day", "TranDate = '2026-08-12'", a),
                          changed(db, "another type", "TranType = 32", b),
                          cancelled(db, c),
                          restored(db, c),
                          changed(db, "values emptied", "Tax2 = NULL, carriage = NULL", c),
                          deleted(db, a),
                          {"written in bulk",
                           [&] {
                               // Both documents are written inside one bulk call, so the rows for
                               // 2026-08-13 are compared after the whole batch and not between the
                               // two.
                               KeptBalances::bulk(db, [&] {
                                   document(32, "2026-08-13", 50, 2, 1, 3, 1);
                                   document(35, "2026-08-13", 10, 1, 0, 0, 0);
                               });
                           }},
                          {"rebuilt",
                           [&] {
                               // Spoils two columns on every row, so the step passes only if
                               // rebuild() works them out again from the documents.
                               db.exec("UPDATE DayTotals SET Crtn = 0, Discount = 0");
                               KeptRows::rebuild(db);
                           }},
                      },
                      [&] { return KeptRows::check(db); });
}

// A drift in any of the day sums is found and mended; an older book whose day rows have no
// quantities gets them at start.
TEST_P(DayTotalsTest, ADriftIsFoundAndAnOlderBookGetsTheSums)
{
    document(32, "2026-08-10", 100, 3, 1, 5, 2);
    for (const char* column : {"Crtn", "Bonus", "Carriage", "Discount"}) {
        // One document of type 32 exists, so adding 0.5 spoils a single row. That is why one
        // difference is expected, and its kept side must name the spoiled column.
        const Differences found = expectDriftFoundAndMended(
            db, sums(), "DayTotals",
            QString("UPDATE DayTotals SET %1 = %1 + 0.5 WHERE TranType = 32").arg(column),
            [&] { return KeptRows::check(db); }, [&] { KeptRows::rebuild(db); });
        ASSERT_EQ(found.size(), 1) << column;
        EXPECT_TRUE(found.first().kept.contains(QString(column) + "=")) << column;
    }

    KeptRows::suspend(db);
    db.exec("DROP TABLE DayTotals");
    // The older shape has the amount and the document count but none of the four columns tested
    // above. It starts empty, so the row for the stored document must come from the documents
    // themselves.
    db.exec(
        "CREATE TABLE DayTotals (FYID INTEGER NOT NULL, TranDate TEXT NOT NULL, TranType INTEGER NOT NULL,"
        " Amount REAL NOT NULL DEFAULT 0, Documents INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (FYID, TranDate, TranType)) WITHOUT ROWID");
    EXPECT_FALSE(KeptRows::present(db));
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    EXPECT_EQ(mismatches(db, sums()), "");
    // Amounts are in cents: 100 becomes 10000, quantity 3 becomes 300, bonus 1 becomes 100,
    // carriage 5 becomes 500 and discount 2 becomes 200, for one document of type 32.
    EXPECT_EQ(joinedRows(sums().kept), "1:2026-08-10:32:1:10000:300:100:500:200");
}

INSTANTIATE_TEST_SUITE_P(Engines, DayTotalsTest, ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

} // namespace
