/*
 * Damages a test database on purpose, calls StartupRepairs::run on it and reads the tables back.
 * The repairs add two missing lookup rows, drop rows with a NULL parent, and either create the
 * unique index on document numbers or report which numbers are shared. They have to be repeatable,
 * since the program runs them at each start, so some tests call run several times on the same
 * data. A step that throws must leave the data as it was before the call. The final test goes
 * through LoginForm to see that the report reaches the user without stopping the login.
 */
#include "shell/StartupRepairs.h"
#include "shell/LoginForm.h"
#include "support/DbFixture.h"

namespace {

class StartupRepairsTest : public DbFixture
{
protected:
    int count(const QString& sql, const QVariantList& params = {}) const
    {
        // A NULL result becomes 0 through toInt, so a caller cannot tell it from a true count of
        // 0.
        return db.scalar(sql, params).toInt();
    }
    bool accountExists(int code) const
    {
        // Comparing with 1 also catches a repeated code: two rows of the same AccCode count as not
        // existing.
        return count("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?", {code}) == 1;
    }
    // A placeholder can stand for a value but not for a table or column name, so the names are put
    // into the text and the value is bound. As a QVariant it may be a number or a text key.
    bool exists(const QString& table, const QString& key, const QVariant& value) const
    {
        // Table and key names from this test's fixed lists.
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {value}) == 1;
    }
};

TEST_F(StartupRepairsTest, AddsMissingRowsOnceAndRemovesOnlyOrphans)
{
    // Deleting first gives the repairs something to add, whatever the test data began with.
    db.exec("DELETE FROM userrights WHERE RightID = 129");
    db.exec("DELETE FROM TranType WHERE TranType = 95");

    // Accounts: code, main type, sub type; a null parent goes, an empty-text parent stays.
    const QList<std::tuple<int, QVariant, QVariant, bool>> accounts = {
        {990001, 1, 101, true},           {990002, 1, QVariant(), false},
        {990003, QVariant(), 101, false}, {990004, QVariant(), QVariant(), false},
        {990005, 1, QString(""), true},   {990006, QString(""), 101, true},
    };
    // The last field of each tuple is the expected outcome, and the same list is walked again
    // after the repairs. Code 990002 has main type 1 and a NULL sub type, so it must go; 990005
    // has an empty text there and must stay.
    for (const auto& [code, l1, l2, kept] : accounts)
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {code, "acc", l1, l2});
    const QList<std::tuple<int, QVariant, bool>> subTypes = {
        {99001, 1, true}, {99002, QVariant(), false}, {99003, QString(""), true}};
    for (const auto& [id, type, kept] : subTypes)
        db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {id, "sub", type});
    const QList<std::tuple<QString, QVariant, QVariant, bool>> items = {
        {"ZZ-1", "C1", "S1", true},        {"ZZ-2", "C1", QVariant(), false},
        {"ZZ-3", QVariant(), "S1", false}, {"ZZ-4", "C1", QString(""), true},
        {"ZZ-5", QString(""), "S1", true},
    };
    for (const auto& [code, cat, sub, kept] : items)
        db.insert("StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID"}, {code, "item", cat, sub});
    const QList<std::tuple<QString, QVariant, bool>> subCats = {
        {"ZS-1", "C1", true}, {"ZS-2", QVariant(), false}, {"ZS-3", QString(""), true}};
    for (const auto& [id, cat, kept] : subCats)
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {id, "subcat", cat});

    // Taken after the deletes and before the repairs, so the counts differ later by just the rows
    // the repairs put in.
    const int rightsBefore = count("SELECT COUNT(*) FROM userrights");
    const int typesBefore = count("SELECT COUNT(*) FROM TranType");

    StartupRepairs::run(db);
    StartupRepairs::run(db); // every start runs them again

    // Two runs may add one row between them; a second run that inserted again would give
    // rightsBefore + 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM userrights"), rightsBefore + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranType"), typesBefore + 1);
    const Recordset right = db.query("SELECT * FROM userrights WHERE RightID = 129");
    ASSERT_EQ(right.recordCount(), 1);
    EXPECT_EQ(right.value("RightType").toString(), QStringLiteral("Bill of Materials"));
    // toInt gives 0 for NULL as well, so NULL is ruled out separately: the nine operator cells
    // must hold a real 0.
    for (int op = 1; op <= 9; ++op) {
        const QVariant v = right.value(QStringLiteral("Operator%1").arg(op));
        EXPECT_TRUE(!v.isNull() && v.toInt() == 0) << "Operator" << op << " must be No";
    }
    const Recordset type = db.query("SELECT \"Name\", \"Short\" FROM TranType WHERE TranType = 95");
    ASSERT_EQ(type.recordCount(), 1);
    EXPECT_EQ(type.value("Name").toString(), QStringLiteral("Bill of Material"));
    EXPECT_EQ(type.value("Short").toString(), QStringLiteral("BM"));

    for (const auto& [code, l1, l2, kept] : accounts)
        EXPECT_EQ(accountExists(code), kept) << "account " << code;
    for (const auto& [id, t, kept] : subTypes)
        EXPECT_EQ(exists("AccLevel2", "Level2ID", id), kept) << "sub type " << id;
    for (const auto& [code, c, s, kept] : items)
        EXPECT_EQ(exists("StockLevel3", "ItemCode", code), kept) << code.toStdString();
    for (const auto& [id, c, kept] : subCats)
        EXPECT_EQ(exists("StockLevel2", "SubCatID", id), kept) << id.toStdString();
}

TEST_F(StartupRepairsTest, ExistingRowsAreNotTouched)
{
    db.exec("DELETE FROM userrights WHERE RightID = 129");
    db.exec("DELETE FROM TranType WHERE TranType = 95");
    // Operator3 is 1 here because the repairs write 0 into a row they add, so an overwritten row
    // would show.
    db.insert("userrights", {"RightID", "RightType", "Operator3"}, {129, "Own text", 1});
    db.insert("TranType", {"TranType", "Name", "Short"}, {95, "Kept", "K"});
    StartupRepairs::run(db);
    // Joining the columns checks both at once. In SQL a NULL on either side makes the whole result
    // NULL, so a cleared cell fails the comparison too.
    EXPECT_EQ(db.scalar("SELECT RightType || Operator3 FROM userrights WHERE RightID = 129").toString(),
              QStringLiteral("Own text1"));
    EXPECT_EQ(db.scalar("SELECT \"Name\" || \"Short\" FROM TranType WHERE TranType = 95").toString(),
              QStringLiteral("KeptK"));
}

TEST_F(StartupRepairsTest, AFailingStepLeavesNothingChanged)
{
    db.exec("DELETE FROM userrights WHERE RightID = 129");
    // Right 129 is missing and this sub type is an orphan, so there is both a row to add and a row
    // to remove before the failure.
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {99002, "orphan", QVariant()});
    db.exec("DROP TABLE StockLevel2"); // the last step cannot run
    EXPECT_THROW(StartupRepairs::run(db), DbError);
    // A right left behind would give 1 here, and a removed orphan would give 0 below; either would
    // mean that part of the work outlived the exception.
    EXPECT_EQ(count("SELECT COUNT(*) FROM userrights WHERE RightID = 129"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = 99002"), 1);
}

TEST_F(StartupRepairsTest, AnOlderFileGetsTheOneNumberRuleOrAReportOfTheNumbersShared)
{
    const auto hasIndex = [this](const char* name) {
        return count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {name}) == 1;
    };
    // Sets just the columns that decide whether two documents share a number: kind, number and
    // financial year.
    const auto document = [this](int type, const QVariant& docNo, int fyid) {
        db.insert("Transactions", {"TranType", "DocNo", "FYID"}, {type, docNo, fyid});
    };
    const int year = ctx.FYID;
    // An older file: only the plain index of the numbers, and numbers shared.
    db.exec("DROP INDEX uxTransactionsNumber");
    // This plain index marks the file as an older one; it has to stay until the unique index can
    // take its place.
    db.exec("CREATE INDEX ixTransactionsYearType ON Transactions (FYID, TranType, DocNo)");
    for (int i = 0; i < 2; ++i)
        document(32, 5, year);
    document(32, 5, year + 1); // another year's 5
    for (int i = 0; i < 3; ++i)
        document(41, 7, year);
    // Number 8 is used once, so it stays out of the report; it serves further down to provoke a
    // clash.
    document(41, 8, year);
    // SQLite treats NULLs as different from each other in a unique index, so documents without a
    // number neither block the rule nor count as shared.
    for (int i = 0; i < 2; ++i)
        document(41, QVariant(), year); // no number at all

    // Declared outside the macro because ASSERT_NO_THROW puts its statement in a block of its own.
    // Shared numbers are reported in the return value, not thrown.
    StartupRepairs::Report report;
    ASSERT_NO_THROW(report = StartupRepairs::run(db));
    const QString abbreviation =
        db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {year}).toString();
    // Two groups remain: kind 32 number 5 twice and kind 41 number 7 three times. The 5 of the
    // next year, the single 8 and the two NULLs add nothing.
    ASSERT_EQ(report.sharedNumbers.size(), 2);
    // One arg call fills both places, since arg replaces each occurrence of the same marker.
    EXPECT_EQ(
        report.text(),
        QStringLiteral("Some documents share their Serial No. with another document of the same kind and "
                       "year:\n\nSale Invoice No. 5 of %1: 2 documents\nJournal Voucher No. 7 of %1: 3 "
                       "documents\n\nThey can be opened and printed. To save one again, give it a Serial "
                       "No. of its own.")
            .arg(abbreviation));
    // A unique index cannot be built over repeated numbers, so the older index must still be there
    // for now.
    EXPECT_FALSE(hasIndex("uxTransactionsNumber"));
    EXPECT_TRUE(hasIndex("ixTransactionsYearType"));
    // The repairs report shared numbers but neither delete nor renumber the documents.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 41 AND DocNo = 7"), 3);

    // Once the users have given them numbers of their own, the next start adds the rule.
    db.exec("UPDATE Transactions SET DocNo = TranNo + 1000 WHERE TranType IN (32, 41) AND DocNo IN (5, 7) "
            "AND FYID = ?",
            {year});
    // The update moved the five sharing documents to TranNo + 1000 and left next year's 5 alone,
    // so the index can now be built.
    report = StartupRepairs::run(db);
    EXPECT_TRUE(report.sharedNumbers.isEmpty());
    EXPECT_TRUE(report.text().isEmpty());
    EXPECT_TRUE(hasIndex("uxTransactionsNumber"));
    EXPECT_FALSE(hasIndex("ixTransactionsYearType"));
    // Kind 41 already has an 8 in this year, so a second one must be refused by the database
    // itself.
    EXPECT_THROW(document(41, 8, year), DbError);
    EXPECT_TRUE(StartupRepairs::run(db).sharedNumbers.isEmpty());
}

TEST_F(StartupRepairsTest, TheLoginWindowTellsTheSharedNumbersOnceAndStillStarts)
{
    db.exec("DROP INDEX uxTransactionsNumber");
    for (int i = 0; i < 2; ++i)
        db.insert("Transactions", {"TranType", "DocNo", "FYID"}, {32, 5, ctx.FYID});
    // The shared numbers have to be stored before the login starts, because starting it runs the
    // repairs.
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    ASSERT_EQ(msgs.calls().size(), 1);
    // Another run finds the same numbers still shared and yields the same text, which gives the
    // expected message without spelling it out again.
    EXPECT_EQ(msgs.calls()[0].text, StartupRepairs::run(db).text());
    EXPECT_TRUE(msgs.calls()[0].text.contains("Sale Invoice No. 5 of "));
}

} // namespace
