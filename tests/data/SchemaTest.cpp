// The tables of a new data file, checked against the columns the program reads and writes.
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Column kinds: A auto-number key, K whole-number key, S text key, I whole number, R number,
// T text, D date, M date-time, Y yes/no.
struct TableConfig
{
    // The catalogue check lowers table names on both sides before comparing, so their letter case
    // is not tested there; column names are compared exactly as spelled.
    const char* table;
    const char* columns; // "Name:Kind" separated by blanks
};

// The expected layout behind the catalogue, letter-case and date checks. Adjacent literals are
// joined by the compiler, so a continued piece must end with a blank. Without the blank after
// "D2Date:T", the text would read "D2Date:Tpartycode:I": columnsOf would still yield D2Date with
// kind T, but partycode would vanish from the list and the column count would no longer match.
const TableConfig kTables[] = {
    {"Transactions",
     "TranNo:A DocNo:I TranDate:D DueDate:D Nature:T EmpID:I Desc:T TranType:I D1:T D1Date:T D2:T D2Date:T "
     "partycode:I partycode2:I text1:T text2:T text3:T text4:T text5:T text6:T text7:T text8:T text9:T "
     "text10:T text11:T text12:T Numeric1:R Numeric2:R Discount:R Tax1:R Tax2:R AdditionalTax:R carriage:R "
     "tramount:R Received:R Balance:R WordsAmt:T LocationFrom:I LocationTo:I FYID:I UserAdded:I TimeAdded:M "
     "UserEdited:I TimeEdited:M Cancel:Y"},
    {"SubTransactions", "Serial:A TranNo:I AccCode:I AccName:T Desc:T Debit:R Credit:R Balance:R Status:T"},
    {"StockFlow",
     "FlowId:A TranNo:I Serial:I ItemCode:T ItemName:T Crtn:R Bonus:R StockIn:R StockOut:R Unit:T Rate:R "
     "GrossAmt:R DiscRate:R DiscAmt:R ItemValue:R SchemeQty:R FOC:R Packing:T LocationID:I Balance:R"},
    {"AgingDr",
     "Serial:A TranNo:I DocNo:I DocNo2:I TranDate:D TranDate2:D PartyCode:I TranType:I TrAmount:R Return:R "
     "Payment:R WHTaxRt:R WHTax:R AdvAdj:R Discount:R TotPayment:R FYID:I"},
    {"AgingCr",
     "Serial:A TranNo:I DocNo:I DocNo2:I VendorInvNo:T TranDate:D TranDate2:D PartyCode:I TranType:I "
     "TrAmount:R Return:R Payment:R WHTaxRt:R WHTax:R AdvAdj:R Discount:R TotPayment:R FYID:I"},
    {"TranType", "TranType:K Name:T Short:T"},
    {"AccLevel1", "TypeID:K Type:T NatureID:I"},
    {"AccLevel2", "Level2ID:K L2AccName:T TypeID:I"},
    {"AccLevel3",
     "AccCode:K AccName:T Level1ID:I Level2ID:I Contact:T Address:T Branch:T AccountTitle:T AccountNo:T "
     "Phone:T Mobile:T Fax:T EMail:T Website:T SalesTaxRegnNo:T NTN:T CreditLimit:R CreditTerms:R Remarks:T "
     "Default:Y EmpID:I SectorID:I Region1ID:I Region2ID:I"},
    {"Regions1", "Region1ID:A Region1Name:T"},
    {"Regions2", "Region2ID:A Region2Name:T Region1ID:I"},
    {"BizSectors", "SectorID:A SectorName:T"},
    {"Employees",
     "EmpID:A EmpName:T FatherName:T Address:T Telephone:T EMail:T DateofBirth:D NICNo:T Department:T "
     "Designation:T Salary:T DateJoin:D DateLeft:D Remarks:T Reference:T Status:Y"},
    {"StockLevel1", "CatID:S CatName:T"},
    {"StockLevel2", "SubCatID:S SubCatName:T CatID:T"},
    {"StockLevel3",
     "ItemCode:S ItemName:T Description:T BrandID:I PurchasePrice:R SellingPrice:R DiscRateP:R DiscRateS:R "
     "PromoPPcs:R PromoPFOC:R PromoSPcs:R PromoSFOC:R Packing:T Unit:T ReorderLevel:R valuationCost1:R "
     "ValuationCost2:R ValuationType:Y Status:Y CatID:T SubCatID:T"},
    {"Brands", "BrandID:A BrandName:T"},
    {"StockLocation", "LocationID:K LocationName:T Description:T"},
    {"businessinfo",
     "name:T address:T telephones:T fax:T website:T email:T ntn:T SalesTaxReg:T description:T SIF:I SITM:I "
     "POF:I POTM:I DCF:I DCTM:I currencyname:T ccode:T stocklocationid:I StockMovement:I userid:I FYID:I "
     "termspo:T"},
    {"FinancialYear", "FYID:K FinancialYearStart:D FinancialYearEnd:D Abbreviation:T"},
    {"users", "UserID:K UserName:T Password:T Notes:T"},
    {"userrights",
     "RightID:K RightType:T Operator1:Y Operator2:Y Operator3:Y Operator4:Y Operator5:Y Operator6:Y "
     "Operator7:Y Operator8:Y Operator9:Y"},
    {"helpindex", "ID:K Heading:T Matter:T"},
    {"FS", "FSID:K FSType:T"},
    {"FSNature", "NatureID:K FSID:I AccNatureTop:T"},
    {"TempBS", "TypeID:I NatureID:I Type:T Balance:R"},
};

// One parsed item of a column list: "TranNo:A" gives the name TranNo and the kind 'A'.
struct Column
{
    QString name;
    char kind;
};

// Splits the list at blanks and each item at its colon, so "Debit:R" becomes {"Debit", 'R'}. Only
// the first character after the colon counts as the kind. An item must have a colon with a letter
// behind it, since parts[1] and at(0) are read without a check.
QList<Column> columnsOf(const TableConfig& t)
{
    QList<Column> out;
    for (const QString& item : QString::fromLatin1(t.columns).split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(':');
        out.append({parts[0], parts[1].at(0).toLatin1()});
    }
    return out;
}

// Gives the type text that the catalogue should show for a kind. Keys of kind A and K, whole
// numbers and yes/no columns share INTEGER. Text keys, dates and date-times have no case of their
// own and fall through to TEXT, as would a letter that is not a known kind.
QString declaredTypeFor(char kind)
{
    switch (kind) {
    case 'A':
    case 'K':
    case 'I':
    case 'Y':
        return "INTEGER";
    case 'R':
        return "REAL";
    default:
        return "TEXT";
    }
}

// "StockFlow" -> "sTOCKfLOW": every letter in the other case.
QString flipCase(const QString& s)
{
    QString out = s;
    // Characters without a case, such as digits, come back from toUpper unchanged: "D1Date"
    // becomes "d1dATE".
    for (QChar& c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

// A new book on one engine: the data file, or a server database.
template <class Base> class SchemaOn : public Base
{
protected:
    // An ASSERT inside a helper leaves only the helper. That is enough here because SetUp does
    // nothing after this call, and GoogleTest skips the test body once SetUp has recorded a fatal
    // failure.
    void openBook(Dialect::Engine engine)
    {
        // The helper reports failure as text, so an empty string means success. It works on the
        // fixture's own dir, server and db, which last as long as the test.
        const QString error = ServerBooks::makeBook(engine, QDate(2024, 3, 15), dir, server, db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // A new book already holds the opening transaction, type 11. Tests use its number as the
    // header for line rows, which are refused without an existing one.
    qint64 openingTranNo() const
    {
        return db.scalar("SELECT MIN(TranNo) FROM Transactions WHERE TranType = 11").toLongLong();
    }

    // Members are destroyed in reverse order: first db, then server, then dir. Keep this order, so
    // that the connection object is gone before the server object and before the folder with the
    // data file is removed.
    QTemporaryDir dir;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
};

// What SQLite's own catalogue tells of the data file.
class SchemaTest : public SchemaOn<::testing::Test>
{
protected:
    void SetUp() override { openBook(Dialect::Engine::Sqlite); }
};

// What holds on both engines.
class SchemaOnEachEngine : public SchemaOn<::testing::TestWithParam<Dialect::Engine>>
{
protected:
    void SetUp() override
    {
        // Comes before openBook and applies to the PostgreSQL run only, so the SQLite run of the
        // same test does not depend on a server.
        if (GetParam() == Dialect::Engine::Postgres)
            REQUIRE_TEST_SERVER();
        openBook(GetParam());
    }
};

// Runs each TEST_P of the fixture once per engine; engineName supplies the suffix that tells the
// two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// Checks in both directions. Each listed column must exist with its type, key mark and default,
// and the equal count then leaves no room for an unlisted one. The same is done for the set of
// tables at the end.
TEST_F(SchemaTest, EveryTableHoldsItsColumnsWithTheirKinds)
{
    QSet<QString> expectedTables;
    for (const TableConfig& t : kTables) {
        expectedTables.insert(QString::fromLatin1(t.table).toLower());
        const Recordset info =
            db.query(QStringLiteral("PRAGMA table_info(%1)").arg(Database::quoted(t.table)));
        ASSERT_GT(info.recordCount(), 0) << "missing table " << t.table;
        // Map keys are compared with regard to case, so "acccode" in place of "AccCode" counts as
        // missing here, although SQLite itself would accept either in a statement.
        QMap<QString, int> rowOf; // exact spelling -> row
        for (int r = 0; r < info.recordCount(); ++r)
            rowOf.insert(info.value(r, "name").toString(), r);
        const QList<Column> cols = columnsOf(t);
        EXPECT_EQ(info.recordCount(), cols.size()) << t.table << " has columns nobody asked for";
        for (const Column& c : cols) {
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(t.table, c.name).toStdString());
            // Has to stop the test: for an absent name rowOf.value would return 0, and the checks
            // below would then judge the table's first column instead.
            ASSERT_TRUE(rowOf.contains(c.name)) << "missing or misspelled column";
            const int r = rowOf.value(c.name);
            EXPECT_EQ(info.value(r, "type").toString().toUpper(), declaredTypeFor(c.kind));
            // The catalogue's pk is 0 for an ordinary column and otherwise the column's position,
            // from 1, within the primary key. Kinds A, K and S are the key kinds.
            const bool isKey = c.kind == 'A' || c.kind == 'K' || c.kind == 'S';
            EXPECT_EQ(info.value(r, "pk").toInt() != 0, isKey);
            // SQLite reports a default as the text of its expression, hence the comparison with
            // "0" and not with a number.
            if (c.kind == 'Y')
                EXPECT_EQ(info.value(r, "dflt_value").toString(), "0") << "yes/no columns default to No";
        }
    }
    // The name filter leaves out SQLite's internal tables, such as sqlite_sequence, which appears
    // as soon as a table uses AUTOINCREMENT.
    const Recordset tables =
        db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    QSet<QString> actual;
    for (int r = 0; r < tables.recordCount(); ++r)
        actual.insert(tables.value(r, "name").toString().toLower());
    // The kept balances, open items and rows are the program's own, made from the documents,
    // beside the system's tables; so are the marks of the stock and ledger balances still to
    // rewrite.
    const QSet<QString> kept{"accbalances",      "acctypebalances",  "stockbalances",     "openitemsdr",
                             "openitemscr",      "openitemsduedr",   "openitemsduecr",    "daytotals",
                             "accountlines",     "itemstock",        "accperiodtotals",   "itemlines",
                             "openitemspartydr", "openitemspartycr", "openitemsempcr",    "partytotals",
                             "itemtrade",        "daylinetotals",    "openitemsperioddr", "openitemsperiodcr",
                             "stockrunsstale",   "stockrunswritten", "accrunsstale",      "accrunswritten",
                             "locationstock",    "keptstamp"};
    // The plus sign forms the union of the two sets. A missing table fails the comparison and so
    // does an extra one, so a new table must be entered in kTables or in kept, there in small
    // letters.
    EXPECT_EQ(actual, expectedTables + kept);
}

TEST_P(SchemaOnEachEngine, TablesAndColumnsAnswerInAnyLetterCase)
{
    for (const TableConfig& t : kTables) {
        QStringList cols;
        // PostgreSQL by itself matches quoted names letter for letter, so on that engine the
        // flipped column names also put the Database class to the test, not just the tables.
        for (const Column& c : columnsOf(t))
            cols << Database::quoted(flipCase(c.name));
        for (const QString& table : {QString::fromLatin1(t.table).toLower(), flipCase(t.table)}) {
            // Naming the columns one by one makes the engine resolve each name even when the table
            // has no rows. For StockFlow the table is asked for as "stockflow" and as "sTOCKfLOW".
            const QString sql = QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(cols.join(','), table);
            EXPECT_NO_THROW(db.query(sql)) << sql.toStdString();
        }
    }
    // A row written through one spelling is read through another.
    const qint64 tranNo = openingTranNo();
    // Both rows hang on the opening transaction. A new book has no stock or aging lines of its
    // own, so the sum of 5 and the count of 1 below come from these two inserts alone.
    db.exec("INSERT INTO stockflow (tranno, itemcode, stockin) VALUES (?, 'Service', 5)", {tranNo});
    db.exec("INSERT INTO agingdr (tranno, partycode, \"RETURN\") VALUES (?, 12001001, 0)", {tranNo});
    EXPECT_EQ(db.scalar("SELECT SUM(StockIn) FROM StockFlow WHERE TranNo = ?", {tranNo}).toDouble(), 5.0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingDr WHERE PartyCode = 12001001").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT \"NAME\" FROM trantype WHERE TRANTYPE = 95").toString(), "Bill of Material");
}

// Documents find their new TranNo as the largest one, so a deleted key must never come back.
TEST_P(SchemaOnEachEngine, AutoNumbersAreNeverReused)
{
    struct Case
    {
        const char* table;
        const char* key;
        // Must hold exactly one name, because the loop supplies exactly one value for it.
        QStringList columns;
        // Set for the line tables, where an insert without the number of an existing transaction
        // would be refused before any key is handed out.
        bool needsTranNo;
    };
    const Case cases[] = {
        {"Transactions", "TranNo", {"DocNo"}, false},      {"SubTransactions", "Serial", {"AccCode"}, true},
        {"StockFlow", "FlowId", {"ItemCode"}, true},       {"AgingDr", "Serial", {"PartyCode"}, true},
        {"AgingCr", "Serial", {"PartyCode"}, true},        {"Regions1", "Region1ID", {"Region1Name"}, false},
        {"Regions2", "Region2ID", {"Region2Name"}, false}, {"BizSectors", "SectorID", {"SectorName"}, false},
        {"Employees", "EmpID", {"EmpName"}, false},        {"Brands", "BrandID", {"BrandName"}, false},
    };
    const qint64 tranNo = openingTranNo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QStringList cols = c.columns;
        // The same 7 goes into whole-number columns such as DocNo and text columns such as
        // BrandName; the test is about the keys, not the contents.
        QVariantList vals{QVariant(7)};
        if (c.needsTranNo) {
            cols << "TranNo";
            vals << tranNo;
        }
        // This first row stays behind so that the deleted one is the largest. Suppose the two
        // inserts get keys 8 and 9: after 9 is deleted, numbering from the largest remaining key
        // would hand out 9 again, and the check that next is greater than last would fail.
        db.insert(c.table, cols, vals);
        const qint64 last = db.insert(c.table, cols, vals);
        db.removeByKey(c.table, c.key, last);
        const qint64 next = db.insert(c.table, cols, vals);
        EXPECT_GT(next, last);
    }
}

TEST_P(SchemaOnEachEngine, DeletingAHeaderDeletesItsLinesOnly)
{
    // Writes one header with five lines: two in SubTransactions and one each in StockFlow, AgingDr
    // and AgingCr. It returns the header's TranNo, which the lines carry. The keptLines figures
    // further down must follow any change made here.
    auto addDocument = [&](int docNo) {
        const qint64 t =
            db.insert("Transactions", {"DocNo", "TranType", "FYID", "Cancel"}, {docNo, 41, 1, 0});
        db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {t, 10001001, 10.0});
        db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {t, 40001001, 10.0});
        db.insert("StockFlow", {"TranNo", "ItemCode", "StockOut"}, {t, "Service", 1.0});
        db.insert("AgingDr", {"TranNo", "DocNo", "PartyCode"}, {t, docNo, 12001001});
        db.insert("AgingCr", {"TranNo", "DocNo", "PartyCode"}, {t, docNo, 21001001});
        return t;
    };
    const qint64 gone = addDocument(1);
    // The second document is the control: its lines must survive when the first header is deleted.
    const qint64 kept = addDocument(2);

    // A second connection to the same book, as every window's connection would be.
    Database other;
    const QString error = ServerBooks::openAgain(db, server.get(), other);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // SQLite enforces foreign keys per connection, and by default not at all, so deleting through
    // db would prove nothing about other connections. The expected result is 1 although five lines
    // go as well: only the header is counted.
    EXPECT_EQ(other.removeByKey("Transactions", "TranNo", gone), 1);

    const struct
    {
        const char* table;
        int keptLines;
    } lines[] = {{"SubTransactions", 2}, {"StockFlow", 1}, {"AgingDr", 1}, {"AgingCr", 1}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.table);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(l.table);
        // Counted through the first connection, so the deletion made through the other one must be
        // visible here too.
        EXPECT_EQ(db.scalar(sql, {gone}).toInt(), 0);
        EXPECT_EQ(db.scalar(sql, {kept}).toInt(), l.keptLines);
    }
}

TEST_P(SchemaOnEachEngine, LinesNeedAnExistingHeader)
{
    // A number 100 above the largest TranNo cannot belong to an existing header.
    const qint64 missing = db.scalar("SELECT MAX(TranNo) + 100 FROM Transactions").toLongLong();
    for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(db.insert(table, {"TranNo"}, {missing}), DbError);
        // An empty QVariant stands for NULL. A foreign key alone lets NULL pass, so this needs the
        // column itself to refuse it.
        EXPECT_THROW(db.insert(table, {"TranNo"}, {QVariant()}), DbError);
    }
}

TEST_P(SchemaOnEachEngine, YesNoColumnsTakeNoWhenLeftOutAndRefuseOtherValues)
{
    // Only the key and the type are given, so the nine zeros read below can come from nothing but
    // the column defaults. The id 999 is not among the rights a new book carries.
    db.insert("userrights", {"RightID", "RightType"}, {999, "Test right"});
    const Recordset r = db.query("SELECT * FROM userrights WHERE RightID = 999");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(r.value(0, QStringLiteral("Operator%1").arg(k)), QVariant(0)) << k;

    const qint64 t = db.insert("Transactions", {"DocNo"}, {5});
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo = ?", {t}).toInt(), 0);
    // Access-style true (-1) would slip past every "= 1" test.
    EXPECT_THROW(db.exec("UPDATE Transactions SET \"Cancel\" = -1 WHERE TranNo = ?", {t}), DbError);
    // A bound boolean has to be accepted on both engines and read back as 1, the value that "= 1"
    // tests look for.
    EXPECT_NO_THROW(db.exec("UPDATE Transactions SET \"Cancel\" = ? WHERE TranNo = ?", {true, t}));
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo = ?", {t}).toInt(), 1);
}

// Dates compare as text; any other shape would drop out of every date range without a word.
TEST_P(SchemaOnEachEngine, DateColumnsTakeOnlyIsoText)
{
    // dateOk is the verdict for kind D columns and dateTimeOk for kind M. No value suits both, so
    // a date column refuses a time part and a date-time column insists on one.
    struct Case
    {
        const char* value;
        bool dateOk;
        bool dateTimeOk;
    };
    // As text, "07-01-2024" begins with a zero and would sort before "2024-01-01", although it
    // names a later day. Empty text is refused as well, so a date that is not known has to be left
    // out.
    const Case cases[] = {
        {"2024-07-01", true, false},
        {"2024-07-01 09:05:00", false, true},
        {"2024-07-01T09:05:00.000", false, false},
        {"07-01-2024", false, false},
        {"1/7/2024", false, false},
        {"", false, false},
    };
    const qint64 tranNo = openingTranNo();
    for (const TableConfig& t : kTables) {
        for (const Column& c : columnsOf(t)) {
            if (c.kind != 'D' && c.kind != 'M')
                continue;
            // Of the tables with date columns, only the two aging tables need a header. Without
            // TranNo their inserts would fail for that reason, and the cases that expect an error
            // would pass without testing the date.
            const bool child = QString(t.table).startsWith("Aging");
            for (const Case& k : cases) {
                SCOPED_TRACE(QStringLiteral("%1.%2 = '%3'").arg(t.table, c.name, k.value).toStdString());
                QStringList cols{c.name};
                QVariantList vals{QString::fromLatin1(k.value)};
                if (child) {
                    cols << "TranNo";
                    vals << tranNo;
                }
                const bool ok = c.kind == 'D' ? k.dateOk : k.dateTimeOk;
                // Each case gets its own transaction. PostgreSQL rejects further statements in a
                // transaction once one has failed, so a shared one would spoil the cases that
                // follow the first refused value.
                Transaction tx(db); // rolled back: the rows are not kept
                if (ok)
                    EXPECT_NO_THROW(db.insert(t.table, cols, vals));
                else
                    EXPECT_THROW(db.insert(t.table, cols, vals), DbError);
            }
        }
    }
}

TEST_P(SchemaOnEachEngine, ItemCodesMatchWithoutRegardToCase)
{
    EXPECT_EQ(db.scalar("SELECT ItemName FROM StockLevel3 WHERE ItemCode = ?", {"SERVICE"}).toString(),
              "Service");
    // CatID is an ordinary text column in StockLevel2, so the rule reaches beyond the key columns
    // to those that refer to them.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel2 WHERE CatID = ?", {"service"}).toInt(), 1);
    // The key must count "service" as a duplicate of the existing "Service", otherwise one item
    // could be entered twice.
    EXPECT_THROW(db.insert("StockLevel3", {"ItemCode", "ItemName"}, {"service", "Duplicate"}), DbError);
    // SQLite lets a text primary key hold NULL unless the column forbids it, so being the key is
    // not enough to make this insert fail.
    EXPECT_THROW(db.insert("StockLevel1", {"CatID", "CatName"}, {QVariant(), "No code"}), DbError);
}

TEST_P(SchemaOnEachEngine, YearIdIsAByte)
{
    // 255 is the largest value that fits in a byte and 256 the first that does not, so the pair
    // pins the upper limit exactly.
    EXPECT_NO_THROW(db.insert("FinancialYear", {"FYID"}, {255}));
    EXPECT_THROW(db.insert("FinancialYear", {"FYID"}, {256}), DbError);
}

TEST_F(SchemaTest, CreditTermsAcceptAnEmptyText)
{
    // On the data file only: a server's number column refuses an empty text.
    // The year import writes the accumulated profit account this way.
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 32001001");
    // The built-in account had to be deleted first, or the insert would fail on its key.
    // CreditTerms is declared REAL, but SQLite stores text that is no number as it is. The two
    // level ids are leading digits of the code: 32001001 gives 320 and 32001.
    EXPECT_NO_THROW(db.insert("AccLevel3",
                              {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditTerms", "Default"},
                              {32001001, "Accumulated Profit & Loss", 320, 32001, "", 1}));
}

} // namespace
