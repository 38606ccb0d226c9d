#include "data/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(db.openForCreate(dir.filePath("t.sqlite"), &error)) << error.toStdString();
        db.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT, Amount REAL)");
    }
    QTemporaryDir dir;
    Database db;
};

TEST_F(DatabaseTest, BoundValuesAreTakenLiterally)
{
    for (const QString name : {QStringLiteral("O'Brien"), QStringLiteral("50%"), QStringLiteral("a_b"),
                               QStringLiteral("x'); DROP TABLE T; --")})
        db.insert("T", {"Name", "Amount"}, {name, 1.0});
    db.insert("T", {"Name", "Amount"}, {"O-Brien", 1.0});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE \"Name\" = ?", {"O'Brien"}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE \"Name\" LIKE '%' || ? || '%'", {"50%"}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t").toInt(), 5) << "the table must survive the odd name";
}

TEST_F(DatabaseTest, FailedTransactionLeavesNothing)
{
    try {
        Transaction t(db);
        db.insert("T", {"Name"}, {"first"});
        db.exec("INSERT INTO NoSuchTable VALUES (1)");
        t.commit();
        FAIL() << "the bad statement must throw";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
}

TEST_F(DatabaseTest, InnerRollbackPreventsOuterCommit)
{
    Transaction outer(db);
    db.insert("T", {"Name"}, {"kept?"});
    {
        Transaction inner(db);
        db.insert("T", {"Name"}, {"inner"});
    } // given up
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
}

TEST_F(DatabaseTest, OpenRefusesMissingAndForeignFiles)
{
    Database other;
    QString error;
    EXPECT_FALSE(other.open(dir.filePath("missing.sqlite"), &error));
    EXPECT_TRUE(error.contains("missing.sqlite"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.sqlite"))) << "opening must not create the file";

    QFile junk(dir.filePath("junk.sqlite"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, just some text to fill the header........");
    junk.close();
    EXPECT_FALSE(other.open(junk.fileName(), &error));
    EXPECT_TRUE(error.contains("junk.sqlite"));

    // A real SQLite file that is not ours.
    EXPECT_FALSE(other.open(dir.filePath("t.sqlite"), &error));
    EXPECT_TRUE(error.contains("not a Brevora database")) << error.toStdString();
}

} // namespace
