// The rows a new data file must carry before anyone can log in and post.
#include "data/DataFileMaker.h"
#include "data/Database.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Gathers one column as a set, which drops the order and merges duplicates. A caller that cares
// about repeated values has to compare the record count as well. NULL and text that is no number
// come out as 0.
QSet<int> intSet(const Recordset& r, const QString& column)
{
    QSet<int> out;
    for (int i = 0; i < r.recordCount(); ++i)
        out.insert(r.value(i, column).toInt());
    return out;
}

// Each test gets its own newly made file, dated 15 March 2024, so rows added or removed by one
// test never reach another.
class SeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        // create has to come first: it only makes the file, and db has nothing to read until open
        // succeeds. A fatal failure in either step keeps the test body from running.
        ASSERT_TRUE(DataFileMaker::create(path(), QDate(2024, 3, 15), &error)) << error.toStdString();
        ASSERT_TRUE(db.open(path(), &error)) << error.toStdString();
    }
    // Kept in one place because the overwrite test must aim at the very file that SetUp made.
    QString path() const { return dir.filePath("data.sqlite"); }

    // Declared before db and therefore destroyed after it, so the connection object is gone before
    // the folder and its file are removed.
    QTemporaryDir dir;
    Database db;
};

TEST_F(SeedTest, FixedAccountsCarryTheNamesThePostingsCopy)
{
    // Names left to the data file are checked only for being there.
    const struct
    {
        // The code carries its own place in the tree: the first three digits are the main type and
        // the first five the sub type. 10001001 belongs to main type 100 and sub type 10001.
        qint64 code;
        // A null pointer marks a name that may be worded freely; such an account need only have a
        // name that is not blank.
        const char* name;
    } fixed[] = {
        {10001001, "Cash in Hand"},
        {12001001, nullptr},
        {13001001, "Closing Inventory"},
        {14001001, "Advance Income Tax Deducted"},
        {21001001, nullptr},
        {22001001, "Income Tax Deducted of Other Parties"},
        {32001001, "Accumulated Profit & Loss"},
        {40001001, "Sales"},
        {40001002, nullptr},
        {40001003, "Discount Earned"},
        {50001001, "Opening Inventory"},
        {50001002, "Purchases"},
        {50001003, nullptr},
        {50001004, "Carriage & Freight Inwards"},
        {50001005, "Cost of Inventory Adjusted"},
        {50001006, "Closing Inventory"},
        {50001007, "Discounts Received"},
        {60001001, "Carriage & Freight Outwards"},
        {60001002, "Discount Given to Parties"},
    };
    for (const auto& f : fixed) {
        SCOPED_TRACE(f.code);
        // The inner joins drop the account when its sub type or main type has no row, so a single
        // result proves the whole chain. The sub type's own TypeID is fetched too, because the
        // account stores its main type separately and the two must agree.
        const Recordset r = db.query("SELECT a.AccName, a.Level1ID, a.Level2ID, a.\"Default\", s.TypeID AS "
                                     "SubTypeOf, m.TypeID AS MainType "
                                     "FROM AccLevel3 a JOIN AccLevel2 s ON s.Level2ID = a.Level2ID JOIN "
                                     "AccLevel1 m ON m.TypeID = a.Level1ID "
                                     "WHERE a.AccCode = ?",
                                     {f.code});
        ASSERT_EQ(r.recordCount(), 1) << "missing, or its sub type or main type is missing";
        if (f.name)
            EXPECT_EQ(r.value(0, "AccName").toString(), QString::fromUtf8(f.name));
        else
            EXPECT_FALSE(r.value(0, "AccName").toString().trimmed().isEmpty());
        // Whole-number division cuts off the trailing digits: 12001001 / 100000 is 120 and
        // 12001001 / 1000 is 12001.
        EXPECT_EQ(r.value(0, "Level1ID").toLongLong(), f.code / 100000);
        EXPECT_EQ(r.value(0, "Level2ID").toLongLong(), f.code / 1000);
        EXPECT_EQ(r.value(0, "SubTypeOf").toLongLong(), f.code / 100000);
        EXPECT_EQ(r.value(0, "Default").toInt(), 1);
    }
    // The loop has shown that each listed account exists and is marked as default. If the total
    // equals the length of the list, 19, no other account can carry the mark.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE \"Default\" = 1").toInt(),
              int(std::size(fixed)))
        << "only the fixed accounts are protected";
}

// Each built-in main type must land on the statement where its accounts belong.
TEST_F(SeedTest, BuiltInMainTypesSitOnTheirStatements)
{
    const struct
    {
        int typeId;
        // A set, because some types are accepted in more than one part: 400, 500 and 600 may sit
        // in part 3 or part 4, while 100 must be in part 1.
        QSet<int> parts; // FS ids it may belong to
    } types[] = {
        {100, {1}}, {110, {1}}, {120, {1}},    {130, {1}},    {140, {1}},    {210, {2}},
        {220, {2}}, {320, {2}}, {400, {3, 4}}, {500, {3, 4}}, {600, {3, 4}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.typeId);
        // Follows a main type through its NatureID to the component and from there to the
        // statement part. A break anywhere in that chain gives no row, and the assertion below
        // stops the test before row 0 is read.
        const Recordset r =
            db.query("SELECT m.\"Type\", n.NatureID, f.FSID FROM AccLevel1 m "
                     "JOIN FSNature n ON n.NatureID = m.NatureID JOIN FS f ON f.FSID = n.FSID "
                     "WHERE m.TypeID = ?",
                     {t.typeId});
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_FALSE(r.value(0, "Type").toString().isEmpty());
        EXPECT_TRUE(t.parts.contains(r.value(0, "FSID").toInt())) << "in part " << r.value(0, "FSID").toInt();
    }
    // Each listed type was found above, so an equal count means there is no further main type. A
    // new one must be added to the list with its permitted parts.
    EXPECT_EQ(intSet(db.query("SELECT TypeID FROM AccLevel1"), "TypeID").size(), int(std::size(types)));
}

TEST_F(SeedTest, StatementPartsAndComponents)
{
    EXPECT_EQ(intSet(db.query("SELECT FSID FROM FS"), "FSID"), QSet<int>({1, 2, 3, 4}));
    // The components must match exactly, so adding or removing one in the new data file means
    // changing this list too.
    EXPECT_EQ(intSet(db.query("SELECT NatureID FROM FSNature"), "NatureID"),
              QSet<int>({10, 11, 20, 21, 30, 40, 50, 60, 61, 62, 65}));
    // The balance sheet files the period's profit under component 30; it balances only on side 2.
    EXPECT_EQ(db.scalar("SELECT FSID FROM FSNature WHERE NatureID = 30").toInt(), 2);
    // The LEFT JOIN keeps components whose FSID matches no part and shows them with a NULL f.FSID.
    // An inner join would drop those very rows and the count would be 0 regardless.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FSNature n LEFT JOIN FS f ON f.FSID = n.FSID "
                        "WHERE f.FSID IS NULL OR n.AccNatureTop IS NULL OR n.AccNatureTop = ''")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FS WHERE FSType IS NULL OR FSType = ''").toInt(), 0);
}

TEST_F(SeedTest, RowsThatAccountsAndItemsFallBackOn)
{
    // Counts 1 only when second-level region 1 exists and the region it points to exists as well.
    // That parent could be a different one, so first-level region 1 is checked separately on the
    // next line.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions2 s JOIN Regions1 r ON r.Region1ID = s.Region1ID "
                        "WHERE s.Region2ID = 1")
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions1 WHERE Region1ID = 1").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BizSectors WHERE SectorID = 1").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Brands WHERE BrandID = 1").toInt(), 1);
    // The item pick lists join items to category, sub-category and brand and list active items only.
    const Recordset service =
        db.query("SELECT i.ItemCode, i.\"Status\" FROM StockLevel3 i JOIN StockLevel1 c ON c.CatID = i.CatID "
                 "JOIN StockLevel2 s ON s.SubCatID = i.SubCatID AND s.CatID = c.CatID JOIN Brands b ON "
                 "b.BrandID = i.BrandID "
                 "WHERE i.ItemCode = 'Service' AND i.CatID = 'Service' AND i.BrandID = 1");
    // One row means the item, its category, a sub-category filed under that same category and
    // brand 1 are all present. A missing link would leave the item out of the joined lists.
    ASSERT_EQ(service.recordCount(), 1);
    // In this column 0 stands for active, so an item saved without a Status is active by default.
    EXPECT_EQ(service.value(0, "Status").toInt(), 0) << "the service item must be active";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLocation l JOIN businessinfo b "
                        "ON b.stocklocationid = l.LocationID")
                  .toInt(),
              1)
        << "the default location must exist";
}

TEST_F(SeedTest, BusinessRowSettingsAreInRange)
{
    const Recordset b = db.query("SELECT * FROM businessinfo");
    // The program's settings live in a single row, and the reads below all take row 0.
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.value(0, "name").toString(), "My Business");
    // The settings are held to a range or a set of choices, not to one value, so a default may
    // change as long as it stays within these limits.
    EXPECT_TRUE(QSet<int>({1, 2, 3, 4, 6, 7, 11, 12, 13, 14, 16, 17}).contains(b.value(0, "SIF").toInt()));
    EXPECT_TRUE(QSet<int>({1, 2}).contains(b.value(0, "POF").toInt()));
    EXPECT_TRUE(QSet<int>({1, 2}).contains(b.value(0, "DCF").toInt()));
    const int sitm = b.value(0, "SITM").toInt();
    EXPECT_TRUE(sitm >= 200 && sitm <= 4000) << sitm;
    // These two margins share the upper limit of 4000 with SITM, but their lower limit is 300
    // where SITM may go down to 200.
    for (const char* margin : {"POTM", "DCTM"}) {
        const int m = b.value(0, margin).toInt();
        EXPECT_TRUE(m >= 300 && m <= 4000) << margin << " " << m;
    }
    EXPECT_EQ(b.value(0, "StockMovement").toInt(), 22);
    EXPECT_FALSE(b.value(0, "currencyname").toString().isEmpty());
    EXPECT_FALSE(b.value(0, "ccode").toString().isEmpty());
    // User 1 is the one user that a new data file contains.
    EXPECT_EQ(b.value(0, "userid").toInt(), 1);
    // The row must point at the first financial year. Its id is looked up, so the test does not
    // depend on which number that year was given.
    EXPECT_EQ(b.value(0, "FYID").toInt(), db.scalar("SELECT MIN(FYID) FROM FinancialYear").toInt());
}

TEST_F(SeedTest, AdministratorIsTheOnlyUserWithAnEmptyPassword)
{
    const Recordset u = db.query("SELECT UserID, UserName, Password FROM users");
    ASSERT_EQ(u.recordCount(), 1);
    // The id matters beyond this table: the business row names user 1, and the first two
    // transactions record user 1 as the one who added and edited them.
    EXPECT_EQ(u.value(0, "UserID").toInt(), 1);
    EXPECT_EQ(u.value(0, "UserName").toString(), "Administrator");
    EXPECT_TRUE(u.value(0, "Password").toString().isEmpty());
}

TEST_F(SeedTest, OneRightsRowPerRightIdAllAllowed)
{
    // The complete list of rights. One that is added to or dropped from the new data file must be
    // changed here as well.
    const QSet<int> ids = {2,   12,  14,  22,  24,  25,  26,  28,  32,  34,  38,  41,  42,  43,
                           52,  54,  57,  58,  59,  60,  62,  64,  66,  68,  70,  86,  88,  90,
                           92,  93,  94,  98,  100, 102, 104, 106, 108, 122, 124, 126, 128, 129,
                           142, 144, 180, 184, 188, 190, 191, 192, 193, 196, 198, 199, 200, 212,
                           213, 214, 216, 220, 224, 232, 236, 240, 242, 244, 246, 248, 252, 254};
    const Recordset r = db.query("SELECT * FROM userrights");
    EXPECT_EQ(intSet(r, "RightID"), ids);
    // The set comparison alone would overlook a right listed twice, because duplicates merge; the
    // record count rules that out.
    EXPECT_EQ(r.recordCount(), ids.size());
    for (int i = 0; i < r.recordCount(); ++i) {
        SCOPED_TRACE(r.value(i, "RightID").toInt());
        EXPECT_FALSE(r.value(i, "RightType").toString().trimmed().isEmpty())
            << "the denial message ends with it";
        // A 0 in an operator column is the value that allows. It is also the column default, so a
        // right inserted with just its id and type starts out fully allowed.
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(r.value(i, QStringLiteral("Operator%1").arg(k)), QVariant(0)) << "operator " << k;
    }
    // The wording differs on purpose of the data, not of this test alone: right 129 reads "Bill of
    // Materials", while document type 95 is checked as "Bill of Material". Changing one text does
    // not change the other.
    EXPECT_EQ(db.scalar("SELECT RightType FROM userrights WHERE RightID = 129").toString(),
              "Bill of Materials");
}

TEST_F(SeedTest, EveryDocumentTypeHasANameAndShortName)
{
    // The complete set of document type codes; a new type has to be entered here along with its
    // row.
    const QSet<int> codes = {11, 20, 21, 22, 25, 28, 29, 30, 31, 32, 35, 38,
                             39, 41, 42, 43, 45, 47, 51, 92, 93, 94, 95};
    const Recordset r = db.query("SELECT TranType, \"Name\", \"Short\" FROM TranType");
    EXPECT_EQ(intSet(r, "TranType"), codes);
    QSet<QString> shorts;
    for (int i = 0; i < r.recordCount(); ++i) {
        SCOPED_TRACE(r.value(i, "TranType").toInt());
        EXPECT_FALSE(r.value(i, "Name").toString().isEmpty());
        EXPECT_FALSE(r.value(i, "Short").toString().isEmpty());
        shorts.insert(r.value(i, "Short").toString());
    }
    // Equal short names would merge in the set, so its size matches the number of rows only when
    // no two types share one. With 23 types and one repeated short name the set would hold 22.
    EXPECT_EQ(shorts.size(), r.recordCount()) << "lists tell documents apart by the short name";
    const Recordset bm = db.query("SELECT \"Name\", \"Short\" FROM TranType WHERE TranType = 95");
    ASSERT_EQ(bm.recordCount(), 1);
    EXPECT_EQ(bm.value(0, "Name").toString(), "Bill of Material");
    EXPECT_EQ(bm.value(0, "Short").toString(), "BM");
    // Reports join documents to their type with an inner join.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions t LEFT JOIN TranType y ON y.TranType = t.TranType "
                        "WHERE y.TranType IS NULL")
                  .toInt(),
              0);
}

TEST_F(SeedTest, SixHelpTopicsInRichText)
{
    // The order by ID lets row i be compared with id i + 1, so the topics must be numbered 1 to 6
    // without a gap.
    const Recordset r = db.query("SELECT ID, Heading, Matter FROM helpindex ORDER BY ID");
    ASSERT_EQ(r.recordCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.value(i, "ID").toInt(), i + 1);
        EXPECT_FALSE(r.value(i, "Heading").toString().isEmpty());
        const QString matter = r.value(i, "Matter").toString();
        // Qt only makes a quick guess from the tags it finds, so the text is also rendered below.
        EXPECT_TRUE(Qt::mightBeRichText(matter));
        QTextDocument doc;
        doc.setHtml(matter);
        // Measured after rendering, so tags do not count towards the 200 characters; only text the
        // reader can see does.
        EXPECT_GT(doc.toPlainText().size(), 200) << "a topic should say something useful";
        // A '<' that survives rendering is taken as markup shown to the reader. For that reason a
        // help topic cannot use the sign in its wording either.
        EXPECT_FALSE(doc.toPlainText().contains('<')) << "markup must render, not show";
    }
}

// The first year is the July-to-June year that contains the day the file is made.
TEST(FirstYear, IsTheJulyToJuneYearContainingToday)
{
    // The dates sit on both sides of the change of year: 30 June 2024 still belongs to 2023-24,
    // while 1 July 2024 opens 2024-25. The last case crosses a century, where the two-digit end
    // year must keep its leading zero: "1999-00".
    const struct
    {
        QDate today;
        QDate start;
        QDate end;
        const char* abbreviation;
    } cases[] = {
        {QDate(2024, 3, 15), QDate(2023, 7, 1), QDate(2024, 6, 30), "2023-24"},
        {QDate(2024, 6, 30), QDate(2023, 7, 1), QDate(2024, 6, 30), "2023-24"},
        {QDate(2024, 7, 1), QDate(2024, 7, 1), QDate(2025, 6, 30), "2024-25"},
        {QDate(2024, 12, 31), QDate(2024, 7, 1), QDate(2025, 6, 30), "2024-25"},
        {QDate(2000, 1, 1), QDate(1999, 7, 1), QDate(2000, 6, 30), "1999-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Each case has its own folder, because create refuses a file that already exists.
        QTemporaryDir dir;
        const QString file = dir.filePath("d.sqlite");
        QString error;
        ASSERT_TRUE(DataFileMaker::create(file, c.today, &error)) << error.toStdString();
        Database db;
        ASSERT_TRUE(db.open(file, &error)) << error.toStdString();
        const Recordset y = db.query("SELECT * FROM FinancialYear");
        ASSERT_EQ(y.recordCount(), 1);
        // Dates are stored as ISO text, so the expected date is written out the same way and the
        // two are compared as strings.
        EXPECT_EQ(y.value(0, "FinancialYearStart").toString(), c.start.toString(Qt::ISODate));
        EXPECT_EQ(y.value(0, "FinancialYearEnd").toString(), c.end.toString(Qt::ISODate));
        EXPECT_EQ(y.value(0, "Abbreviation").toString(), c.abbreviation);
    }
}

TEST_F(SeedTest, FirstYearCarriesItsTwoTransactionsAndClosingLines)
{
    const int fyid = db.scalar("SELECT FYID FROM FinancialYear").toInt();
    // Sorting by type puts 11 in row 0 and 51 in row 1. The expected list below and the later read
    // of the closing transaction from row 1 both rely on that order.
    const Recordset t = db.query("SELECT * FROM Transactions ORDER BY TranType");
    ASSERT_EQ(t.recordCount(), 2);
    const struct
    {
        int type;
        const char* date;
        // Both transactions are due on 30 June 2023, the day before the year starts. Only the
        // closing one has a different TranDate, the last day of the year.
        const char* due;
        const char* desc;
    } expected[] = {{11, "2023-06-30", "2023-06-30", "Opening Balance"},
                    {51, "2024-06-30", "2023-06-30", "Closing Balance"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].type);
        EXPECT_EQ(t.value(i, "TranType").toInt(), expected[i].type);
        EXPECT_EQ(t.value(i, "DocNo").toInt(), 1);
        EXPECT_EQ(t.value(i, "TranDate").toString(), expected[i].date);
        EXPECT_EQ(t.value(i, "DueDate").toString(), expected[i].due);
        EXPECT_EQ(t.value(i, "Desc").toString(), expected[i].desc);
        EXPECT_EQ(t.value(i, "FYID").toInt(), fyid);
        EXPECT_EQ(t.value(i, "UserAdded").toInt(), 1);
        EXPECT_EQ(t.value(i, "UserEdited").toInt(), 1);
        EXPECT_EQ(t.value(i, "Cancel").toInt(), 0);
    }
    // Both lines must belong to this closing transaction, so its number is kept for comparison.
    const qint64 closing = t.value(1, "TranNo").toLongLong();
    const Recordset lines = db.query("SELECT * FROM SubTransactions ORDER BY Serial");
    ASSERT_EQ(lines.recordCount(), 2) << "the opening transaction gets no lines";
    EXPECT_EQ(lines.value(0, "TranNo").toLongLong(), closing);
    EXPECT_EQ(lines.value(0, "AccCode").toLongLong(), 13001001);
    // The closing entry starts with zero amounts: 0 as debit on account 13001001 and 0 as credit
    // on 50001006. The side a line does not use stays NULL, which is checked apart from the zero.
    EXPECT_EQ(lines.value(0, "Debit"), QVariant(0.0));
    EXPECT_TRUE(lines.value(0, "Credit").isNull());
    EXPECT_EQ(lines.value(1, "TranNo").toLongLong(), closing);
    EXPECT_EQ(lines.value(1, "AccCode").toLongLong(), 50001006);
    EXPECT_TRUE(lines.value(1, "Debit").isNull());
    EXPECT_EQ(lines.value(1, "Credit"), QVariant(0.0));
    // These tables must start empty; the two transactions of the first year bring no stock or
    // aging lines with them.
    for (const char* table : {"StockFlow", "AgingDr", "AgingCr"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

TEST_F(SeedTest, MakerRefusesToOverwriteAnExistingFile)
{
    // A row that a newly made file would not contain. Finding it again after the refused call
    // shows that the file was not replaced.
    db.insert("Brands", {"BrandName"}, {"Kept"});
    // Closed first, so that the refusal is about the file being there and not about a connection
    // this test still holds.
    db.close();
    QString error;
    EXPECT_FALSE(DataFileMaker::create(path(), QDate(2024, 3, 15), &error));
    // The message must name the file, so the user can tell which one stood in the way.
    EXPECT_TRUE(error.contains(path())) << error.toStdString();
    ASSERT_TRUE(db.open(path(), &error)) << error.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Brands WHERE BrandName = 'Kept'").toInt(), 1);

    // Not even a file that is not a data file at all.
    const QString other = dir.filePath("notes.txt");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("my notes");
    // Closing writes out the buffered text, so the file is complete on disk before create is
    // pointed at it.
    f.close();
    // The date is valid, which leaves the existing file as the reason to refuse.
    EXPECT_FALSE(DataFileMaker::create(other, QDate(2024, 3, 15), &error));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("my notes"));
}

TEST(DataFileMaker, RefusesWithoutADateForTheFirstYear)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("d.sqlite");
    QString error;
    // QDate() is a null date, from which no July-to-June year can be worked out.
    EXPECT_FALSE(DataFileMaker::create(file, QDate(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A refusal must not leave a file behind: the next attempt at the same path would then fail
    // because the file already exists.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
