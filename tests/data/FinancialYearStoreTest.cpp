// Adding a financial year with its opening and closing transactions.
#include "data/FinancialYearStore.h"
#include "data/DataFileMaker.h"
#include "data/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace FY = FinancialYearStore;

// Gives each test a new data file in a temporary directory, with year 1 already in it, and a
// second user so that the creator of a row can be told from user 1.
class FinancialYearStoreTest : public ::testing::Test
{
protected:
    // The assertions stop the setup at the first failure, because the insert below needs an open
    // database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        const QString file = dir.filePath("data.sqlite");
        ASSERT_TRUE(DataFileMaker::create(file, QDate(2024, 3, 15), &error)) << error.toStdString();
        ASSERT_TRUE(db.open(file, &error)) << error.toStdString();
        db.insert("users", {"UserID", "UserName", "Password"}, {3, "Clerk", ""});
    }

    // The number of rows in the three tables that adding a year writes to. Two snapshots compared
    // with == show whether a refused call left anything behind.
    struct Counts
    {
        int years, headers, lines;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const
    {
        return {db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(),
                db.scalar("SELECT COUNT(*) FROM Transactions").toInt(),
                db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt()};
    }

    // Declared before db, so it is destroyed after it: the connection goes before the directory
    // with the data file is removed.
    QTemporaryDir dir;
    Database db;
    // A fixed time, passed in and not read from the clock, so the stored text can be compared
    // exactly. Its one-digit parts show that the text is padded with zeros: 2024-05-06 07:08:09.
    const QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9)};
};

TEST(FinancialYearAbbreviation, StartYearAndLastTwoDigitsOfTheEndYear)
{
    // The second part comes from the end date's own year and not from the start year plus one: a
    // calendar year gives 2010-10 and a two-year span gives 2024-26. The year 2000 must keep both
    // digits, as 00.
    const struct
    {
        QDate start, end;
        const char* expected;
    } cases[] = {
        {QDate(2008, 7, 1), QDate(2009, 6, 30), "2008-09"},
        {QDate(2010, 1, 1), QDate(2010, 12, 31), "2010-10"},
        {QDate(2018, 7, 1), QDate(2019, 6, 30), "2018-19"},
        {QDate(1999, 7, 1), QDate(2000, 6, 30), "1999-00"},
        {QDate(2024, 4, 1), QDate(2026, 3, 31), "2024-26"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FY::abbreviation(c.start, c.end), c.expected)
            << c.start.toString(Qt::ISODate).toStdString();
}

TEST_F(FinancialYearStoreTest, NewYearTakesTheHighestIdPlusOne)
{
    // Year 1 is always stored, so no further years give 2. With 5 stored the answer is 6: the gap
    // from 2 to 4 is not filled.
    const struct
    {
        QList<int> stored; // besides year 1 of the new file
        int expected;
    } cases[] = {{{}, 2}, {{2, 3}, 4}, {{5}, 6}};
    for (const auto& c : cases) {
        // addYear() runs inside this open transaction, so it has to work when its caller already
        // holds one. Nothing commits here, so the years of one case are gone before the next.
        Transaction t(db); // rolled back after each case
        for (int id : c.stored)
            db.insert("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                      {id, "2030-07-01", "2031-06-30", "2030-31"});
        EXPECT_EQ(FY::addYear(db, QDate(2024, 7, 1), QDate(2025, 6, 30), 1, now), c.expected);
    }
}

TEST_F(FinancialYearStoreTest, AddedYearHasItsRowTwoHeadersAndTwoClosingLines)
{
    // The new year lies before year 1 in time, yet it is stored like any other. The user is 3, so
    // the user columns checked below cannot pass by holding the default user 1.
    const int fyid = FY::addYear(db, QDate(2008, 7, 1), QDate(2009, 6, 30), 3, now);

    const Recordset y = db.query("SELECT * FROM FinancialYear WHERE FYID = ?", {fyid});
    ASSERT_EQ(y.recordCount(), 1);
    EXPECT_EQ(y.value(0, "FinancialYearStart").toString(), "2008-07-01");
    EXPECT_EQ(y.value(0, "FinancialYearEnd").toString(), "2009-06-30");
    EXPECT_EQ(y.value(0, "Abbreviation").toString(), "2008-09");

    // Ordering by TranNo puts the opening transaction at index 0 and the closing one at index 1,
    // which holds only while the opening is inserted first.
    const Recordset t = db.query("SELECT * FROM Transactions WHERE FYID = ? ORDER BY TranNo", {fyid});
    ASSERT_EQ(t.recordCount(), 2);
    // The opening is dated the day before the year starts, 2008-07-01 giving 2008-06-30. The
    // closing is dated on the year's last day, but its due date is the same day before the start
    // as the opening's.
    const struct
    {
        int type;
        const char* date;
        const char* due;
        const char* desc;
    } expected[] = {{11, "2008-06-30", "2008-06-30", "Opening Balance"},
                    {51, "2009-06-30", "2008-06-30", "Closing Balance"}};
    // Text columns that must be stored as empty strings. A NULL would turn a comparison or a
    // concatenation in SQL into NULL.
    const QStringList emptyTexts = {"Nature", "D1",    "D1Date", "D2",     "D2Date", "text1",
                                    "text2",  "text3", "text4",  "text5",  "text6",  "text7",
                                    "text8",  "text9", "text10", "text11", "text12", "WordsAmt"};
    // Number columns that must hold 0. A NULL in one of them would make a sum such as tramount +
    // carriage NULL.
    const QStringList zeros = {"EmpID",   "partycode",    "partycode2",    "Numeric1", "Numeric2", "Discount",
                               "Tax1",    "Tax2",         "AdditionalTax", "carriage", "tramount", "Received",
                               "Balance", "LocationFrom", "LocationTo",    "Cancel"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].type);
        EXPECT_EQ(t.value(i, "TranType").toInt(), expected[i].type);
        EXPECT_EQ(t.value(i, "DocNo").toInt(), 1);
        EXPECT_EQ(t.value(i, "TranDate").toString(), expected[i].date);
        EXPECT_EQ(t.value(i, "DueDate").toString(), expected[i].due);
        EXPECT_EQ(t.value(i, "Desc").toString(), expected[i].desc);
        EXPECT_EQ(t.value(i, "UserAdded").toInt(), 3);
        EXPECT_EQ(t.value(i, "UserEdited").toInt(), 3);
        EXPECT_EQ(t.value(i, "TimeAdded").toString(), "2024-05-06 07:08:09");
        EXPECT_EQ(t.value(i, "TimeEdited").toString(), "2024-05-06 07:08:09");
        for (const QString& c : emptyTexts) {
            // Checked apart from the text, because a null QVariant also converts to an empty
            // string and would pass the next line.
            EXPECT_FALSE(t.value(i, c).isNull()) << c.toStdString() << " must be an empty text, not absent";
            EXPECT_EQ(t.value(i, c).toString(), "") << c.toStdString();
        }
        for (const QString& c : zeros) {
            EXPECT_FALSE(t.value(i, c).isNull()) << c.toStdString() << " must be 0, not absent";
            EXPECT_EQ(t.value(i, c).toDouble(), 0.0) << c.toStdString();
        }
    }

    const qint64 opening = t.value(0, "TranNo").toLongLong();
    const qint64 closing = t.value(1, "TranNo").toLongLong();
    // The closing transaction has the highest number in the table, so no further header was
    // written after it.
    EXPECT_EQ(db.scalar("SELECT MAX(TranNo) FROM Transactions").toLongLong(), closing);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {opening}).toInt(), 0);
    const Recordset lines =
        db.query("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {closing});
    ASSERT_EQ(lines.recordCount(), 2);
    // The closing transaction carries a pair of lines for the closing inventory: a debit on
    // 13001001 first, then a credit on 50001006. Both start at 0, so the pair balances until a
    // value is put in.
    const struct
    {
        qint64 account;
        bool debitSide;
    } sides[] = {{13001001, true}, {50001006, false}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sides[i].account);
        EXPECT_EQ(lines.value(i, "AccCode").toLongLong(), sides[i].account);
        EXPECT_EQ(lines.value(i, "AccName").toString(), "Closing Inventory");
        EXPECT_EQ(lines.value(i, "Desc").toString(), "Closing Balance");
        // Picks the column the line uses and the one it leaves NULL, so one loop body can check
        // both the debit line and the credit line.
        const QString used = sides[i].debitSide ? "Debit" : "Credit";
        const QString unused = sides[i].debitSide ? "Credit" : "Debit";
        EXPECT_EQ(lines.value(i, used), QVariant(0.0));
        EXPECT_TRUE(lines.value(i, unused).isNull()) << "the other side stays absent";
        EXPECT_TRUE(lines.value(i, "Balance").isNull());
        EXPECT_TRUE(lines.value(i, "Status").isNull());
    }
}

TEST_F(FinancialYearStoreTest, EndNotAfterStartStoresNothing)
{
    const Counts before = counts();
    // The end must lie after the start: the same day is refused, an earlier day is refused, and so
    // is a missing start date. The counts below show that the refusals wrote nothing.
    EXPECT_THROW(FY::addYear(db, QDate(2024, 7, 1), QDate(2024, 7, 1), 1, now), DbError);
    EXPECT_THROW(FY::addYear(db, QDate(2024, 7, 1), QDate(2024, 6, 30), 1, now), DbError);
    EXPECT_THROW(FY::addYear(db, QDate(), QDate(2024, 6, 30), 1, now), DbError);
    EXPECT_EQ(counts(), before);
}

TEST_F(FinancialYearStoreTest, NoYearBeyondTheLastByteValue)
{
    // With 255 stored, the highest id plus one would be 256, which no longer fits in a byte. The
    // call must throw and not wrap round to 0 or reuse a free lower number.
    db.insert("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
              {255, "2030-07-01", "2031-06-30", "2030-31"});
    const Counts before = counts();
    EXPECT_THROW(FY::addYear(db, QDate(2031, 7, 1), QDate(2032, 6, 30), 1, now), DbError);
    EXPECT_EQ(counts(), before);
}

// A failure at any step leaves neither the year nor any of its rows.
TEST_F(FinancialYearStoreTest, FailureAtAnyStepLeavesNothing)
{
    // One trigger for each insert that addYear() makes, in the order of the work. The WHEN
    // conditions pick out a single header or line, so the inserts before it have already succeeded
    // when the failure comes.
    const struct
    {
        const char* step;
        const char* trigger;
    } steps[] = {
        {"year row", "BEFORE INSERT ON FinancialYear"},
        {"opening transaction", "BEFORE INSERT ON Transactions WHEN NEW.TranType = 11"},
        {"closing transaction", "BEFORE INSERT ON Transactions WHEN NEW.TranType = 51"},
        {"debit line", "BEFORE INSERT ON SubTransactions WHEN NEW.AccCode = 13001001"},
        {"credit line", "BEFORE INSERT ON SubTransactions WHEN NEW.AccCode = 50001006"},
    };
    const Counts before = counts();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // RAISE(ABORT) undoes just the failing statement and leaves the surrounding transaction
        // open with its earlier rows. The counts can stay the same only if addYear() rolls the
        // whole transaction back itself.
        db.exec(QStringLiteral("CREATE TRIGGER failStep %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(s.trigger));
        EXPECT_THROW(FY::addYear(db, QDate(2024, 7, 1), QDate(2025, 6, 30), 1, now), DbError);
        // Dropped in each round, because the next step creates a trigger under the same name and
        // the final call below must succeed.
        db.exec("DROP TRIGGER failStep");
        EXPECT_EQ(counts(), before);
    }
    // The connection is not left inside a dead transaction: the next attempt goes through.
    const int fyid = FY::addYear(db, QDate(2024, 7, 1), QDate(2025, 6, 30), 1, now);
    // The failed attempts used up no id: the highest stored year is still 1, so the next one is 2.
    EXPECT_EQ(fyid, 2);
    // One year row, two headers and two closing lines. The extra parentheses keep the commas
    // inside the braces from being read as separate macro arguments.
    EXPECT_EQ(counts(), (Counts{before.years + 1, before.headers + 2, before.lines + 2}));
}

TEST_F(FinancialYearStoreTest, OpeningTransactionCanBeWrittenAgainForAClearedYear)
{
    db.exec("DELETE FROM Transactions WHERE FYID = 1 AND TranType = 11"); // cleared
    // The call takes the first day of the year and works out the day before by itself: 2023-07-01
    // gives the date 2023-06-30 expected below. It returns the number of the new header, which has
    // no lines.
    const qint64 tranNo = FY::insertOpeningTransaction(db, 1, QDate(2023, 7, 1), 3, now);
    const Recordset r = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {tranNo});
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value(0, "TranType").toInt(), 11);
    EXPECT_EQ(r.value(0, "TranDate").toString(), "2023-06-30");
    EXPECT_EQ(r.value(0, "FYID").toInt(), 1);
    EXPECT_EQ(r.value(0, "UserAdded").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}).toInt(), 0);
}

// Re-dating a year: the year row and both headers follow the new dates; the headers keep their
// numbers, creator and creation time, and no line is touched.
class FinancialYearRedateTest : public FinancialYearStoreTest
{
protected:
    // Starts from a year added by user 3 at one time, which the tests then save as user 1 at a
    // later time. Creator and editor thus differ, and a save that overwrote the creator would
    // show.
    void SetUp() override
    {
        FinancialYearStoreTest::SetUp();
        fyid = FY::addYear(db, QDate(2008, 7, 1), QDate(2009, 6, 30), 3, now);
        opening = db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 11", {fyid})
                      .toLongLong();
        closing = db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 51", {fyid})
                      .toLongLong();
        // Opening balances entered on the year-opening transaction, and a statement run that
        // re-valued and re-dated the year-closing transaction.
        db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Debit"},
                  {opening, 11001001, "Cash", "Opening Balance", 750.0});
        // A stock line on the opening as well, so the comparison of lines covers both line tables.
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", "StockIn", "LocationID"},
                  {opening, 1, "1001001", "Soap", 12.0, 12.0, 1});
        // Both closing lines get 480.5, debit and credit, so the pair still balances. Re-dating
        // the year must leave these values alone.
        db.exec("UPDATE SubTransactions SET Debit = 480.5 WHERE TranNo = ? AND AccCode = 13001001",
                {closing});
        db.exec("UPDATE SubTransactions SET Credit = 480.5 WHERE TranNo = ? AND AccCode = 50001006",
                {closing});
        // The date and the amount now differ from what the year's own dates would give, so a save
        // has to set both again: the date to the year's end and the amount to 0.
        db.exec("UPDATE Transactions SET TranDate = '2009-01-15', tramount = 480.5 WHERE TranNo = ?",
                {closing});
    }

    // Returns whole rows, so two snapshots compared with == show a change in any column and not
    // just in the ones a test names. The query needs an ORDER BY, or equal contents could come in
    // another order.
    QList<Recordset::Row> rows(const char* sql) const
    {
        const Recordset r = db.query(QString::fromLatin1(sql));
        QList<Recordset::Row> out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.row(i);
        return out;
    }
    // The account and stock lines of every year, in one list. An unintended write to another
    // year's lines would show here too.
    QList<Recordset::Row> lines() const
    {
        return rows("SELECT * FROM SubTransactions ORDER BY Serial") +
               rows("SELECT * FROM StockFlow ORDER BY FlowId");
    }
    // What a save of a year may change: the year rows and the transaction headers. A failed save
    // must leave this list exactly as it was.
    QList<Recordset::Row> yearsAndHeaders() const
    {
        return rows("SELECT * FROM FinancialYear ORDER BY FYID") +
               rows("SELECT * FROM Transactions ORDER BY TranNo");
    }

    int fyid = 0;
    qint64 opening = 0, closing = 0;
    const QDateTime later{QDate(2024, 9, 1), QTime(10, 11, 12)};
};

TEST_F(FinancialYearRedateTest, NewDatesMoveTheYearAndBothHeadersButNoLine)
{
    const auto linesBefore = lines();
    // Taken before the save, to show that the headers of year 1 are not touched when the other
    // year moves.
    const auto otherYearBefore = rows("SELECT * FROM Transactions WHERE FYID = 1 ORDER BY TranNo");

    // Moves the start from July to April. The opening then falls on 2008-03-31 and the closing on
    // 2009-03-31, while the short name stays 2008-09 because neither date changes its calendar
    // year.
    FY::updateYear(db, fyid, QDate(2008, 4, 1), QDate(2009, 3, 31), 1, later);

    const Recordset y = db.query("SELECT * FROM FinancialYear WHERE FYID = ?", {fyid});
    EXPECT_EQ(y.value(0, "FinancialYearStart").toString(), "2008-04-01");
    EXPECT_EQ(y.value(0, "FinancialYearEnd").toString(), "2009-03-31");
    EXPECT_EQ(y.value(0, "Abbreviation").toString(), "2008-09");

    const struct
    {
        qint64 tranNo;
        const char* date;
        const char* due;
    } expected[] = {{opening, "2008-03-31", "2008-03-31"}, {closing, "2009-03-31", "2008-03-31"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.tranNo);
        const Recordset t = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {e.tranNo});
        ASSERT_EQ(t.recordCount(), 1) << "the header keeps its number";
        EXPECT_EQ(t.value(0, "TranDate").toString(), e.date);
        EXPECT_EQ(t.value(0, "DueDate").toString(), e.due);
        EXPECT_EQ(t.value(0, "UserAdded").toInt(), 3);
        EXPECT_EQ(t.value(0, "TimeAdded").toString(), "2024-05-06 07:08:09");
        EXPECT_EQ(t.value(0, "UserEdited").toInt(), 1);
        EXPECT_EQ(t.value(0, "TimeEdited").toString(), "2024-09-01 10:11:12");
        EXPECT_EQ(t.value(0, "DocNo").toInt(), 1);
        EXPECT_EQ(t.value(0, "tramount").toDouble(), 0.0) << "the header carries no amount";
        EXPECT_EQ(t.value(0, "FYID").toInt(), fyid);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = ?", {fyid}).toInt(), 2);
    EXPECT_EQ(lines(), linesBefore) << "opening balances and closing lines stay as they are";
    EXPECT_EQ(rows("SELECT * FROM Transactions WHERE FYID = 1 ORDER BY TranNo"), otherYearBefore);
}

TEST_F(FinancialYearRedateTest, SavingUnchangedStillRewritesBothHeaders)
{
    // The dates are the ones already stored, so a save that skipped unchanged years would leave
    // the old editor and time. It would also leave the closing on 2009-01-15, the date put there
    // in the setup.
    FY::updateYear(db, fyid, QDate(2008, 7, 1), QDate(2009, 6, 30), 1, later);
    // Sorted by type, so index 0 is the opening (11) and index 1 the closing (51).
    const Recordset t = db.query("SELECT * FROM Transactions WHERE FYID = ? ORDER BY TranType", {fyid});
    ASSERT_EQ(t.recordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.value(i, "UserEdited").toInt(), 1);
        EXPECT_EQ(t.value(i, "TimeEdited").toString(), "2024-09-01 10:11:12");
        EXPECT_EQ(t.value(i, "UserAdded").toInt(), 3);
        EXPECT_EQ(t.value(i, "TimeAdded").toString(), "2024-05-06 07:08:09");
    }
    EXPECT_EQ(t.value(1, "TranDate").toString(), "2009-06-30")
        << "a statement run's date gives way to the year's end";
}

TEST_F(FinancialYearRedateTest, RefusedOrFailedSaveChangesNothing)
{
    const auto before = yearsAndHeaders();
    const auto linesBefore = lines();

    // Three refusals: an end on the start day, an end before it, and a year id that is not stored.
    // The last must throw and not pass quietly as an update that matched no row.
    EXPECT_THROW(FY::updateYear(db, fyid, QDate(2008, 7, 1), QDate(2008, 7, 1), 1, later), DbError);
    EXPECT_THROW(FY::updateYear(db, fyid, QDate(2008, 7, 1), QDate(2008, 6, 1), 1, later), DbError);
    EXPECT_THROW(FY::updateYear(db, 77, QDate(2008, 7, 1), QDate(2009, 6, 30), 1, later), DbError)
        << "a year that is not stored";

    // One trigger for each of the three updates a save makes. When the closing header fails, the
    // year row and the opening header have already been changed, and they have to be put back.
    const struct
    {
        const char* step;
        const char* trigger;
    } steps[] = {
        {"year row", "BEFORE UPDATE ON FinancialYear"},
        {"opening header", "BEFORE UPDATE ON Transactions WHEN NEW.TranType = 11"},
        {"closing header", "BEFORE UPDATE ON Transactions WHEN NEW.TranType = 51"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        db.exec(QStringLiteral("CREATE TRIGGER failStep %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(s.trigger));
        EXPECT_THROW(FY::updateYear(db, fyid, QDate(2008, 4, 1), QDate(2009, 3, 31), 1, later), DbError);
        db.exec("DROP TRIGGER failStep");
        // Whole rows are compared, not counts: a save only updates, so a half-finished one would
        // leave the counts as they were.
        EXPECT_EQ(yearsAndHeaders(), before);
    }
    EXPECT_EQ(lines(), linesBefore);
}

} // namespace
