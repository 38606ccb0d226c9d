/*
 * Checks that ItemTrade, the kept sums and extreme rates per item, equals a recount of the
 * StockFlow lines joined to their documents. One class template holds the helpers and the recount
 * queries. It is built once on a book that runs on either engine and once on a data file whose
 * table is set back to an earlier shape. The tests write lines and documents, then change or
 * delete them in an order that takes away the lowest and highest rates one after another.
 */
#include "data/KeptBalances.h"
#include "data/KeptRows.h"

#include "support/DbFixture.h"
#include "support/EngineBook.h"
#include "support/KeptRecount.h"

namespace {

using namespace KeptRecount;

// The item sums the item summaries and analyses read, and the lowest and highest rate that cannot
// be taken back as a sum can, set against a recount of the lines at each grain after each way a
// line or its document is written.
template <class Book>
class ItemTradeCases : public Book
{
protected:
    using Book::db;
    // The returned number is what line() takes as tranNo. The date and the type decide which sums
    // the lines of the document fall in.
    qint64 document(int type, const QString& date, int cancel = 0)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "Cancel"},
                         {++number, type, 1, date, 12001001, cancel});
    }
    // Derives the other columns so that each sum has a value of its own: a quantity of 2 with
    // value 20 gives bonus 1, stock out 3, gross 20.5 and discount 0.5. A sum fed from the wrong
    // column would then differ. A null rate means the line has none.
    qint64 line(qint64 tranNo, const QString& item, double qty, const QVariant& rate, double value)
    {
        return db.insert(
            "StockFlow",
            {"TranNo", "ItemCode", "Crtn", "Bonus", "StockOut", "Rate", "GrossAmt", "DiscAmt", "ItemValue"},
            {tranNo, item, qty, 1, qty + 1, rate, value + 0.5, 0.5, value});
    }
    qint64 number = 100;

    // Keyed by grain, period, type and item.
    static Table sums()
    {
        // Builds one recount for each grain and joins them. The grain number is the size of the
        // list before the append: 0 for the whole year with an empty period, 1 for the month
        // (2026-08) and 2 for the day. The year is not part of the key, so the test documents must
        // all lie in year 1.
        QStringList grains;
        for (const char* period : {"''", "substr(t.TranDate, 1, 7)", "t.TranDate"})
            grains
                << QString(
                       "SELECT %1 AS Grain, %2 AS Period, t.TranType, upper(l.ItemCode) AS Item, COUNT(*), " +
                       cents("SUM(l.Crtn)") + ", " + cents("SUM(l.Bonus)") + ", " +
                       cents("SUM(COALESCE(l.StockOut, 0))") + ", " + cents("SUM(l.GrossAmt)") + ", " +
                       cents("SUM(l.DiscAmt)") + ", " + cents("SUM(l.ItemValue)") + ", " +
                       cents("SUM(COALESCE(l.Rate, 0))") + ", COUNT(l.Rate), " + cents("MIN(l.Rate)") + ", " +
                       cents("MAX(l.Rate)") +
                       " FROM StockFlow l INNER JOIN Transactions t ON t.TranNo ="
                       " l.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.TranType IN (21, 22, 25, 31, 32,"
                       " 35) GROUP BY 1, 2, 3, 4")
                       .arg(grains.size())
                       .arg(period);
        // The column order must match the recount above. Rates counts just the lines that have a
        // rate, while Lines counts them all. Item codes are put in capitals on both sides, so X
        // and x are one item.
        return {"SELECT Grain, \"Period\", TranType, upper(ItemCode), Lines, " + cents("Crtn") + " AS Crtn, " +
                    cents("Bonus") + " AS Bonus, " + cents("QtyOut") + " AS QtyOut, " + cents("GrossAmt") +
                    " AS GrossAmt, " + cents("DiscAmt") + " AS DiscAmt, " + cents("ItemValue") + " AS ItemValue, " +
                    cents("RateSum") + " AS RateSum, Rates, " + cents("MinRate") + " AS MinRate, " +
                    cents("MaxRate") + " AS MaxRate FROM ItemTrade WHERE Lines <> 0 ORDER BY 1, 2, 3, 4",
                grains.join(" UNION ALL ") + " ORDER BY 1, 2, 3, 4", 4};
    }
    // Makes a step that updates one line. set is pasted into the statement as SQL text, while the
    // line's number is bound as a parameter.
    Step lineChanged(std::string what, const QString& set, qint64 flowId) const
    {
        return statement(db, std::move(what), "UPDATE StockFlow SET " + set + " WHERE FlowId = ?", {flowId});
    }
};

// On the data file or on a server book.
class ItemTradeTest : public ItemTradeCases<EngineBook>
{
};
INSTANTIATE_TEST_SUITE_P(Engines, ItemTradeTest, ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// A data file an earlier version made.
class ItemTradeEarlierFileTest : public ItemTradeCases<DbFixture>
{
};

TEST_P(ItemTradeTest, EveryWayOfWritingKeepsTheItemSumsAndRatesEqualToARecount)
{
    const qint64 a = document(32, "2026-08-10");
    const qint64 b = document(32, "2026-08-20");
    const qint64 c = document(35, "2026-09-11");
    // These three lines give item X the rates 10, 50 and 30 on one day, so two of them are
    // extremes and one lies between.
    const qint64 low = line(a, "X", 2, 10, 20);
    const qint64 high = line(a, "X", 1, 50, 50);
    const qint64 middle = line(a, "X", 1, 30, 30);
    line(b, "x", 3, 30, 90); // the same item in another letter case
    line(b, "Y", 1, QVariant(), 5);
    line(c, "X", 1, 40, 40);
    // The lowest rate again, on the same day and on another day of the month.
    const qint64 sameDay = line(a, "X", 1, 10, 10);
    // With this line, rate 10 also stands on 2026-08-20. When the last such line of 2026-08-10
    // goes, that day's minimum must rise while the month's stays 10.
    const qint64 otherDay = line(b, "X", 1, 10, 10);
    line(document(21, "2026-09-12"), "X", 2, 15, 30); // a sales tax purchase
    line(document(94, "2026-08-10"), "X", 9, 1, 9);   // a challan is no trade document here
    // The steps build on one another. After the highest rate falls from 50 to 20, the day's
    // maximum is 20, but the month's is 30 from the other document. Once the three lines at 10 are
    // deleted, the minimum has to be found again among the lines that remain, since it cannot be
    // worked out by subtracting.
    expectKeptThrough(
        db, sums(),
        {
            statement(db, "a rate inside the extremes deleted", "DELETE FROM StockFlow WHERE FlowId = ?",
                      {middle}),
            lineChanged("the gross amount and discount changed", "GrossAmt = 60, DiscAmt = 10", high),
            lineChanged("the highest rate lowered", "Rate = 20", high),
            statement(db, "the lowest rate's line deleted", "DELETE FROM StockFlow WHERE FlowId = ?", {low}),
            statement(db, "the day's last line at the lowest rate deleted, another day keeping it",
                      "DELETE FROM StockFlow WHERE FlowId = ?", {sameDay}),
            statement(db, "the month's last line at the lowest rate deleted",
                      "DELETE FROM StockFlow WHERE FlowId = ?", {otherDay}),
            lineChanged("a rate taken away", "Rate = NULL", high),
            lineChanged("another item", "ItemCode = 'Y'", high),
            {"a line added", [&] { line(a, "X", 4, 5, 20); }},
            changed(db, "moved to another month", "TranDate = '2026-09-02'", b),
            cancelled(db, a),
            restored(db, a),
            changed(db, "made a return", "TranType = 35", b),
            changed(db, "made a sales tax invoice", "TranType = 31", a),
            changed(db, "a return moved to a month of its own", "TranDate = '2026-10-01'", c),
            deleted(db, c),
            {"written cancelled", [&] { line(document(32, "2026-08-12", 1), "X", 1, 1, 1); }},
        },
        [&] { return KeptBalances::check(db); });
}

TEST_P(ItemTradeTest, ADriftIsFoundAndRebuilt)
{
    line(document(32, "2026-08-10"), "X", 2, 10, 20);
    // Spoils the day grain alone. The single line has rate 10, so a stored maximum of 11 agrees
    // with no line.
    expectDriftFoundAndMended(
        db, sums(), "ItemTrade", "UPDATE ItemTrade SET MaxRate = 11 WHERE Grain = 2",
        [&] { return KeptBalances::check(db); }, [&] { KeptBalances::rebuild(db); });
}

TEST_F(ItemTradeEarlierFileTest, AFileWithTheEarlierItemSumsGetsTheirNewShapeOnOpening)
{
    const qint64 a = document(32, "2026-08-10");
    line(a, "X", 2, 10, 20);
    line(document(31, "2026-09-01"), "X", 1, 12, 12);
    // The sums as an earlier version kept them: no gross amount or discount, months and days only.
    for (const char* t :
         {"LineInsert", "LineDelete", "LineUpdate", "DocumentInsert", "DocumentDelete", "DocumentUpdate"})
        db.exec(QString("DROP TRIGGER trItemTrade%1").arg(t));
    db.exec("DROP TABLE ItemTrade");
    db.exec(
        "CREATE TABLE ItemTrade (FYID INTEGER NOT NULL, TranType INTEGER NOT NULL, Grain INTEGER NOT NULL,"
        " \"Period\" TEXT NOT NULL, ItemCode TEXT NOT NULL COLLATE NOCASE, Lines INTEGER NOT NULL DEFAULT 0,"
        " Crtn REAL NOT NULL DEFAULT 0, Bonus REAL NOT NULL DEFAULT 0, QtyIn REAL NOT NULL DEFAULT 0,"
        " QtyOut REAL NOT NULL DEFAULT 0, ItemValue REAL NOT NULL DEFAULT 0, RateSum REAL NOT NULL DEFAULT 0,"
        " Rates INTEGER NOT NULL DEFAULT 0, MinRate REAL, MaxRate REAL,"
        " PRIMARY KEY (Grain, FYID, TranType, \"Period\", ItemCode)) WITHOUT ROWID");
    // A row with a line count and a quantity but no value or rate. It would differ from the
    // recount if it were carried over, so the sums must be made again from the lines.
    db.exec("INSERT INTO ItemTrade (FYID, TranType, Grain, \"Period\", ItemCode, Lines, Crtn) VALUES"
            " (1, 32, 1, '2026-08', 'X', 1, 2)");
    // The table exists under its name, yet its columns and grains are not the ones in use now, and
    // present() has to notice that.
    ASSERT_FALSE(KeptRows::present(db));

    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    EXPECT_EQ(mismatches(db, sums()), "");
    // The first line had rate 10. This one brings the quantity of X on that day to 5 and its
    // highest rate to 30, which needs the writers of the sums to be in force again.
    line(a, "X", 3, 30, 90);
    EXPECT_EQ(mismatches(db, sums()), "") << "kept up after opening";
    // A second call finds nothing to do and returns false, so a start does not redo the work.
    EXPECT_FALSE(KeptBalances::bringUpToDate(db, false)) << "made once";
}

} // namespace
