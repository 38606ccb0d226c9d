#include "devtools/BookGenerator.h"
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"
#include "devtools/BookMasters.h"
#include "devtools/BookPlanner.h"
#include "documents/common/DocumentStore.h"
#include "money/Amount.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QSet<int> MixTypes = {22, 25, 28, 29, 32, 35, 38, 39, 41, 43, 45, 47, 92, 93, 94};

// Every row the generator writes, in key order, values with their kinds: two books digest
// alike only when they hold the same rows. The year's own rows (opening and closing, stamped
// with the time the file was made) are left out.
std::string digest(const Database& db, bool keptBalances = true)
{
    const QStringList queries = {
        QStringLiteral("SELECT * FROM Transactions WHERE TranType NOT IN (11, 51) ORDER BY TranNo"),
        QStringLiteral("SELECT * FROM StockFlow ORDER BY FlowId"),
        QStringLiteral("SELECT * FROM SubTransactions ORDER BY Serial"),
        QStringLiteral("SELECT * FROM AgingDr ORDER BY Serial"),
        QStringLiteral("SELECT * FROM AgingCr ORDER BY Serial"),
        QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"),
        QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"),
        QStringLiteral("SELECT * FROM Employees ORDER BY EmpID")};
    const QStringList kept = {
        QStringLiteral("SELECT * FROM AccBalances ORDER BY Grain, FYID, AccCode, \"Period\", TranType"),
        QStringLiteral(
            "SELECT * FROM StockBalances ORDER BY Grain, FYID, ItemCode, \"Period\", LocationID, TranType")};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& sql : keptBalances ? queries + kept : queries) {
        const Recordset rs = db.query(sql);
        hash.addData(sql.toUtf8());
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < rs.columns().size(); ++c) {
                const QVariant v = rs.value(r, c);
                hash.addData(v.isNull() ? QByteArrayLiteral("\x01null")
                                        : QByteArray::number(v.typeId()) + ':' + v.toString().toUtf8());
                hash.addData(QByteArrayLiteral("\x1f"));
            }
    }
    return hash.result().toHex().toStdString();
}

// A second data file beside the fixture's, opened.
class OtherBook
{
public:
    explicit OtherBook(const QString& path)
    {
        QString error;
        if (!DataFileMaker::create(path, QDate::currentDate(), &error) || !db.open(path, &error))
            throw std::runtime_error(error.toStdString());
    }
    Database db;
};

BookGenerator::Options options(qint64 documents, quint64 seed, int threads = 4)
{
    BookGenerator::Options o;
    o.documents = documents;
    o.seed = seed;
    o.batch = 64; // several transactions even in a small book
    o.threads = threads;
    return o;
}

} // namespace

class BookGeneratorTest : public DbFixture
{
};

TEST_F(BookGeneratorTest, SmallBookBalancesCoversTheMixAndPointsAtItsMasters)
{
    const BookGenerator::Result result = BookGenerator::generate(db, options(300, 11));
    EXPECT_EQ(result.documents, 300);

    // Masters as asked for, beside the built-in ones.
    const auto count = [this](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toLongLong(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID = 120 AND \"Default\" = 0"),
              BookMasters::Customers);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID = 210 AND \"Default\" = 0"),
              BookMasters::Vendors);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockLevel3 WHERE CatID <> 'Service'"), BookMasters::Items);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockLocation"), BookMasters::Locations);
    EXPECT_GT(count("SELECT COUNT(*) FROM StockLevel3 WHERE ReorderLevel > 0"), 0);

    // Every type of the mix, as many of each as the result says, numbered 1..n per type.
    const Recordset types = db.query(QStringLiteral(
        "SELECT TranType, COUNT(*), MIN(DocNo), MAX(DocNo), COUNT(DISTINCT DocNo) FROM Transactions "
        "WHERE TranType NOT IN (11, 51) GROUP BY TranType"));
    QSet<int> seen;
    for (int r = 0; r < types.recordCount(); ++r) {
        const int type = types.value(r, 0).toInt();
        const qint64 n = types.value(r, 1).toLongLong();
        seen.insert(type);
        EXPECT_EQ(n, result.perType.value(type)) << type;
        EXPECT_EQ(types.value(r, 2).toLongLong(), 1) << type;
        EXPECT_EQ(types.value(r, 3).toLongLong(), n) << type;
        EXPECT_EQ(types.value(r, 4).toLongLong(), n) << type;
    }
    EXPECT_EQ(seen, MixTypes);
    EXPECT_GT(result.perType.value(32), result.perType.value(38)) << "sale invoices lead the mix";

    // Every document balances at the cent; only transfers, orders and challans post no ledger lines.
    QHash<qint64, qint64> difference, legs;
    const Recordset lines = db.query(QStringLiteral("SELECT TranNo, Debit, Credit FROM SubTransactions"));
    for (int r = 0; r < lines.recordCount(); ++r) {
        const qint64 tranNo = lines.value(r, 0).toLongLong();
        difference[tranNo] +=
            Amount::cents(Amount::value(lines.value(r, 1))) - Amount::cents(Amount::value(lines.value(r, 2)));
        ++legs[tranNo];
    }
    const Recordset docs =
        db.query(QStringLiteral("SELECT TranNo, TranType FROM Transactions WHERE TranType NOT IN (11, 51)"));
    for (int r = 0; r < docs.recordCount(); ++r) {
        const qint64 tranNo = docs.value(r, 0).toLongLong();
        const int type = docs.value(r, 1).toInt();
        EXPECT_EQ(difference.value(tranNo), 0) << "TranNo " << tranNo;
        if (type == 43 || type == 92 || type == 93 || type == 94)
            EXPECT_EQ(legs.value(tranNo), 0) << "TranNo " << tranNo;
        else
            EXPECT_GE(legs.value(tranNo), 2) << "TranNo " << tranNo << " type " << type;
    }

    // Sale orders and challans are a customer's, purchase orders a vendor's other than the cash
    // one, whose bill could not be left owing; their lines move stock out, or in.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions t LEFT JOIN AccLevel3 a ON a.AccCode = t.partycode "
                    "WHERE t.TranType IN (92, 93, 94) AND (a.AccCode IS NULL OR a.AccCode = 21001001 OR "
                    "a.Level1ID <> CASE t.TranType WHEN 92 THEN 210 ELSE 120 END)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo "
                    "WHERE t.TranType = 92 AND (f.StockIn IS NULL OR f.StockOut IS NOT NULL)"),
              0);

    // Stock lines name items and locations that exist; invoices, bills, orders and challans carry
    // 1 to 20 lines; a transfer's lines go out of one location and into another in pairs.
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow f LEFT JOIN StockLevel3 i ON i.ItemCode = f.ItemCode "
                    "WHERE i.ItemCode IS NULL"),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM StockFlow f LEFT JOIN StockLocation l ON l.LocationID = f.LocationID "
              "WHERE l.LocationID IS NULL"),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT t.TranNo, COUNT(f.FlowId) AS n FROM Transactions t "
                    "LEFT JOIN StockFlow f ON f.TranNo = t.TranNo WHERE t.TranType IN (22, 32, 92, 93, 94) "
                    "GROUP BY t.TranNo) WHERE n < 1 OR n > 20"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo "
                    "WHERE t.TranType = 43 AND (t.LocationFrom = t.LocationTo OR NOT ("
                    "(f.StockOut IS NOT NULL AND f.LocationID = t.LocationFrom) OR "
                    "(f.StockIn IS NOT NULL AND f.LocationID = t.LocationTo)))"),
              0);
    // The balances the file keeps agree with the lines written.
    const QList<KeptBalances::Difference> differences = KeptBalances::check(db);
    EXPECT_TRUE(differences.isEmpty())
        << differences.size() << " differences, first "
        << (differences.isEmpty()
                ? std::string()
                : (differences.first().table + QLatin1Char(' ') + differences.first().key).toStdString());
    EXPECT_GT(count("SELECT COUNT(*) FROM AccBalances"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM StockBalances"), 0);

    // Receipts and payments settle invoices that were made before them, or that the year opened
    // with.
    EXPECT_GT(count("SELECT COUNT(*) FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo WHERE "
                    "t.TranType = 38"),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo "
              "WHERE t.TranType = 38 AND NOT EXISTS (SELECT 1 FROM Transactions s WHERE s.TranType = 32 "
              "AND s.DocNo = a.DocNo AND s.partycode2 = a.PartyCode AND s.TranDate <= t.TranDate) "
              "AND NOT EXISTS (SELECT 1 FROM AgingDr o WHERE o.TranType = 11 AND o.DocNo = a.DocNo AND "
              "o.PartyCode = a.PartyCode AND o.TranDate = a.TranDate)"),
        0);

    // The year opens with stock at every item and location but the few that may go below zero,
    // and with the open invoices and bills its ledger says the parties owe.
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo WHERE "
                    "t.TranType = 11 AND f.StockIn > 0"),
              BookMasters::Items * BookMasters::Locations - BookPlanner::MayGoNegative);
    for (const char* side : {"AgingDr", "AgingCr"})
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT a.PartyCode, SUM(a.TrAmount) AS Open FROM "
                                     "%1 a JOIN Transactions t ON t.TranNo = a.TranNo WHERE t.TranType = 11 "
                                     "GROUP BY a.PartyCode) o LEFT JOIN (SELECT s.AccCode, "
                                     "SUM(COALESCE(s.Debit, 0) + COALESCE(s.Credit, 0)) AS Owed FROM "
                                     "SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo WHERE "
                                     "t.TranType = 11 GROUP BY s.AccCode) l ON l.AccCode = o.PartyCode "
                                     "WHERE l.AccCode IS NULL OR ROUND(o.Open, 2) <> ROUND(l.Owed, 2)")
                          .arg(QLatin1String(side)))
                .toLongLong(),
            0)
            << side;
    EXPECT_GT(count("SELECT COUNT(*) FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo WHERE "
                    "t.TranType = 11"),
              0);
    EXPECT_EQ(
        count("SELECT ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)), 2) FROM SubTransactions s "
              "JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.TranType = 11"),
        0);
}

// Its returns stay within what was sold (bought): each item of a return is on the invoice (bill)
// it names, all its returns together take back no more of it than it holds, and no invoice or bill
// is left owing less than nothing.
TEST_F(BookGeneratorTest, ReturnsStayWithinWhatWasSoldAndBought)
{
    const BookGenerator::Result result = BookGenerator::generate(db, options(1500, 3));
    const auto count = [this](const QString& sql) { return db.scalar(sql).toLongLong(); };
    struct Side
    {
        const char* name;
        int returnType, invoiceType;
        QString aging, back, sold, vendorNo, billNo;
    };
    const Side sides[] = {
        {"sales", 35, 32, "AgingDr", "StockIn", "StockOut", "''", "''"},
        {"purchases", 25, 22, "AgingCr", "StockOut", "StockIn", "a.VendorInvNo", "t.D1"},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        EXPECT_GT(
            count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = %1 AND \"Cancel\" = 0")
                      .arg(s.returnType)),
            result.perType.value(s.returnType) / 2)
            << "most returns name an invoice (bill)";
        const QString returned =
            QStringLiteral(
                "SELECT a.FYID, a.PartyCode, a.DocNo, a.TranDate, %1 AS VendorNo, UPPER(f.ItemCode) AS "
                "Item, SUM(f.%2) AS Quantity FROM %3 a JOIN Transactions t ON t.TranNo = a.TranNo JOIN "
                "StockFlow f ON f.TranNo = a.TranNo WHERE a.TranType = %4 AND t.\"Cancel\" = 0 "
                "GROUP BY 1, 2, 3, 4, 5, 6")
                .arg(s.vendorNo, s.back, s.aging)
                .arg(s.returnType);
        const QString sold =
            QStringLiteral(
                "SELECT t.FYID, t.partycode2 AS PartyCode, t.DocNo, t.TranDate, %1 AS VendorNo, "
                "UPPER(f.ItemCode) AS Item, SUM(f.%2) AS Quantity FROM Transactions t JOIN StockFlow f "
                "ON f.TranNo = t.TranNo WHERE t.TranType = %3 AND t.\"Cancel\" = 0 "
                "GROUP BY 1, 2, 3, 4, 5, 6")
                .arg(s.billNo, s.sold)
                .arg(s.invoiceType);
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(returned)), 0);
        EXPECT_EQ(db.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM (%1) r LEFT JOIN (%2) s ON s.FYID = r.FYID AND "
                                "s.PartyCode = r.PartyCode AND s.DocNo = r.DocNo AND s.TranDate = r.TranDate "
                                "AND s.VendorNo = r.VendorNo AND s.Item = r.Item "
                                "WHERE s.Item IS NULL OR ROUND(r.Quantity, 2) > ROUND(s.Quantity, 2)")
                                .arg(returned, sold)),
                  0);
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM (SELECT SUM(COALESCE(a.TrAmount, 0) - "
                                 "COALESCE(a.TotPayment, 0)) AS Open FROM %1 a JOIN Transactions t ON "
                                 "t.TranNo = a.TranNo WHERE t.\"Cancel\" = 0 GROUP BY a.FYID, a.PartyCode, "
                                 "a.DocNo, %2, a.TranDate) WHERE ROUND(Open, 2) < 0")
                      .arg(s.aging, s.vendorNo)),
            0);
        // Goods come back to (go back from) the location the invoice (bill) moved them at.
        const Recordset located = db.query(
            QStringLiteral(
                "SELECT COUNT(*), SUM(r.LocationFrom <> s.LocationFrom) FROM %1 a JOIN Transactions r "
                "ON r.TranNo = a.TranNo JOIN Transactions s ON s.FYID = a.FYID AND s.TranType = %3 "
                "AND s.DocNo = a.DocNo AND s.TranDate = a.TranDate AND s.partycode2 = a.PartyCode "
                "WHERE a.TranType = %2 AND r.\"Cancel\" = 0")
                .arg(s.aging)
                .arg(s.returnType)
                .arg(s.invoiceType));
        EXPECT_GT(located.value(0, 0).toLongLong(), 0);
        EXPECT_EQ(located.value(0, 1).toLongLong(), 0);
    }
}

// Goods are bought before they are sold: run in document order from the opening, the stock of
// every item at every location stays at or above zero but at the few pairs the seed lets go
// below (sold before their bill is entered), and most of what is sold was bought in the year. The
// year-end count that --check prints agrees with the lines.
TEST_F(BookGeneratorTest, StockStaysAtOrAboveZeroButAtAFewPairsThroughTheYear)
{
    const quint64 seed = 8;
    BookGenerator::Options o = options(20000, seed, 6);
    o.batch = 2000;
    // In bulk, as a large book is made: the same rows (a test above) in a fraction of the time.
    BookGenerator::generateInBulk(db, o);
    QStringList moving;
    for (const int type : StockMoves::types(22))
        moving << QString::number(type);
    const QString lines =
        QStringLiteral("SELECT UPPER(f.ItemCode) AS Item, f.LocationID, t.TranType, COALESCE(f.StockIn, 0) - "
                       "COALESCE(f.StockOut, 0) AS Moved, f.TranNo, f.FlowId FROM StockFlow f JOIN "
                       "Transactions t ON t.TranNo = f.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND "
                       "t.TranType IN (%1)")
            .arg(moving.join(QStringLiteral(", ")));

    const Recordset below = db.query(
        QStringLiteral("SELECT Item, LocationID FROM (SELECT Item, LocationID, SUM(Moved) OVER (PARTITION BY "
                       "Item, LocationID ORDER BY TranNo, FlowId) AS Running FROM (%1)) GROUP BY Item, "
                       "LocationID HAVING ROUND(MIN(Running), 2) < 0")
            .arg(lines));
    const BookMasters::Masters masters = BookMasters::load(db);
    const BookPlanner planner(masters, 0, seed);
    EXPECT_GE(below.recordCount(), 1) << "the few pairs are sold before they are bought";
    EXPECT_LE(below.recordCount(), BookPlanner::MayGoNegative);
    for (int r = 0; r < below.recordCount(); ++r) {
        const QString item = below.value(r, 0).toString();
        const int location = below.value(r, 1).toInt();
        const auto it =
            std::find_if(masters.items.cbegin(), masters.items.cend(),
                         [&item](const BookMasters::Item& i) { return i.code.toUpper() == item; });
        ASSERT_NE(it, masters.items.cend()) << item.toStdString();
        EXPECT_TRUE(
            planner.mayGoNegative(int(it - masters.items.cbegin()), int(masters.locations.indexOf(location))))
            << item.toStdString() << " at " << location;
    }

    // The busy pairs sell more in the year than they opened with; the bills bought it.
    const Recordset flows =
        db.query(QStringLiteral("SELECT SUM(CASE TranType WHEN 11 THEN Moved END), SUM(CASE TranType WHEN 22 "
                                "THEN Moved END), -SUM(CASE TranType WHEN 32 THEN Moved END) FROM (%1)")
                     .arg(lines));
    const double opened = flows.value(0, 0).toDouble(), bought = flows.value(0, 1).toDouble(),
                 sold = flows.value(0, 2).toDouble();
    EXPECT_GT(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SUM(CASE TranType WHEN 11 THEN Moved ELSE 0 "
                                 "END) AS Opened, -SUM(CASE TranType WHEN 32 THEN Moved ELSE 0 END) AS "
                                 "Sold FROM (%1) GROUP BY Item, LocationID) WHERE Sold > Opened")
                      .arg(lines))
            .toLongLong(),
        BookMasters::Items * BookMasters::Locations / 10);
    EXPECT_GT(bought, sold / 2) << "opened " << opened;

    // What --check says of the year's end, against the lines.
    const Recordset pairs =
        db.query(QStringLiteral(
                     "SELECT COUNT(*), SUM(ROUND(q, 2) < 0) FROM (SELECT SUM(Moved) AS q FROM (%1) GROUP BY "
                     "Item, LocationID)")
                     .arg(lines));
    const Recordset items = db.query(
        QStringLiteral(
            "SELECT COUNT(*), SUM(ROUND(q, 2) < 0) FROM (SELECT SUM(Moved) AS q FROM (%1) GROUP BY Item)")
            .arg(lines));
    const BookGenerator::StockEnd end = BookGenerator::stockAtYearEnd(db);
    EXPECT_EQ(end.pairs, pairs.value(0, 0).toLongLong());
    EXPECT_EQ(end.pairsNegative, pairs.value(0, 1).toLongLong());
    EXPECT_EQ(end.items, items.value(0, 0).toLongLong());
    EXPECT_EQ(end.itemsNegative, items.value(0, 1).toLongLong());
    EXPECT_EQ(end.items, BookMasters::Items);
    EXPECT_LE(end.pairsNegative, BookPlanner::MayGoNegative);
}

// Receipts, payments and contra journals take no more than the party owes (is owed) at that
// point: run in document order from the opening, no customer's or vendor's balance goes below
// zero, and none of them takes more than the balance before it.
TEST_F(BookGeneratorTest, NoSettlementTakesMoreThanThePartysBalance)
{
    BookGenerator::generate(db, options(3000, 21));
    const Recordset rs = db.query(
        QStringLiteral("WITH Per AS (SELECT s.TranNo, t.TranType, s.AccCode, SUM(COALESCE(s.Debit, 0) - "
                       "COALESCE(s.Credit, 0)) "
                       "* CASE a.Level1ID WHEN 120 THEN 1 ELSE -1 END AS Change FROM SubTransactions s JOIN "
                       "Transactions t ON "
                       "t.TranNo = s.TranNo JOIN AccLevel3 a ON a.AccCode = s.AccCode WHERE "
                       "COALESCE(t.\"Cancel\", 0) = 0 AND "
                       "a.Level1ID IN (120, 210) AND a.\"Default\" = 0 GROUP BY s.TranNo, t.TranType, "
                       "s.AccCode, a.Level1ID), "
                       "Run AS (SELECT TranType, Change, SUM(Change) OVER (PARTITION BY AccCode ORDER BY "
                       "TranNo) AS After FROM "
                       "Per) "
                       "SELECT SUM(ROUND(After, 2) < 0), SUM(TranType IN (38, 28)), SUM(TranType = 41), "
                       "SUM(TranType IN (38, 28, 41) AND ROUND(-Change, 2) > ROUND(After - Change, 2)), "
                       "SUM(TranType = 11 AND Change > 0) FROM Run"));
    EXPECT_EQ(rs.value(0, 0).toLongLong(), 0) << "balances below zero";
    EXPECT_GT(rs.value(0, 1).toLongLong(), 600) << "receipts and payments";
    EXPECT_GT(rs.value(0, 2).toLongLong(), 0) << "contra journals";
    EXPECT_EQ(rs.value(0, 3).toLongLong(), 0) << "settlements above the balance";
    EXPECT_GT(rs.value(0, 4).toLongLong(), 1000) << "parties owing or owed at the opening";
    // Every receipt and payment settles or pays on account: none had to be cancelled.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType IN (28, 38) AND "
                                       "\"Cancel\" = 1"))
                  .toLongLong(),
              0);
}

TEST_F(BookGeneratorTest, SameSeedSameRowsOnAnyNumberOfThreadsAnotherSeedOthers)
{
    BookGenerator::generate(db, options(250, 5, 4));
    OtherBook same(dir.filePath(QStringLiteral("same.sqlite")));
    BookGenerator::generate(same.db, options(250, 5, 1));
    OtherBook other(dir.filePath(QStringLiteral("other.sqlite")));
    BookGenerator::generate(other.db, options(250, 6, 4));

    EXPECT_EQ(digest(db), digest(same.db));
    EXPECT_NE(digest(db), digest(other.db));
}

TEST_F(BookGeneratorTest, BulkWriterWritesWhatSaveWrites)
{
    BookGenerator::generate(db, options(300, 9));
    OtherBook saved(dir.filePath(QStringLiteral("saved.sqlite")));
    BookGenerator::Options o = options(300, 9);
    const int fyid = saved.db.scalar(QStringLiteral("SELECT FYID FROM businessinfo")).toInt();
    qint64 written = 0;
    o.write = [&saved, fyid, &written](const PostedDocument& doc, int tranType) {
        DocumentStore(saved.db, tranType, fyid).save(doc);
        ++written;
    };
    BookGenerator::generate(saved.db, o);
    EXPECT_EQ(written, 300);
    EXPECT_EQ(digest(db), digest(saved.db));
}

TEST_F(BookGeneratorTest, InBulkTheSameRowsAndEveryIndexTriggerAndKeptRowComeBack)
{
    BookGenerator::generate(db, options(300, 4));
    OtherBook bulk(dir.filePath(QStringLiteral("bulk.sqlite")));
    QStringList steps;
    const BookGenerator::Result result = BookGenerator::generateInBulk(
        bulk.db, options(300, 4), [&steps](const char* step, double) { steps << QString::fromLatin1(step); });

    EXPECT_EQ(result.documents, 300);
    // The last 2% (6) after both are made, through the indexes and the kept rows' triggers.
    EXPECT_EQ(steps, (QStringList{"documents", "indexes", "kept rows", "last documents"}));
    // Kept balances summed in another order may differ in the last bits: they are checked
    // against the lines instead.
    EXPECT_EQ(digest(db, false), digest(bulk.db, false));
    EXPECT_TRUE(KeptBalances::check(bulk.db).isEmpty());
    EXPECT_TRUE(KeptBalances::present(bulk.db));
    QList<SqlResource::SchemaObject> indexes;
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("index"))
            indexes << o;
    EXPECT_TRUE(SqlResource::present(bulk.db, indexes));
    // The numbers stay unique: a second document of a number is refused.
    EXPECT_THROW(
        bulk.db.exec(QStringLiteral("INSERT INTO Transactions (FYID, TranType, DocNo) SELECT FYID, "
                                    "TranType, DocNo FROM Transactions WHERE TranType = 32 LIMIT 1")),
        DbError);
}

TEST_F(BookGeneratorTest, ARunCutShortLeavesWholeDocumentsOnly)
{
    // Stopped inside the third transaction (64 documents each), as a killed run would be.
    BookGenerator::Options o = options(300, 3);
    o.afterDocument = [](qint64 done) {
        if (done == 150)
            throw std::runtime_error("stopped");
    };
    EXPECT_THROW(BookGenerator::generate(db, o), std::runtime_error);

    const QString path = db.path();
    db.close();
    QString error;
    ASSERT_TRUE(db.open(path, &error)) << error.toStdString();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType NOT IN (11, 51)")).toInt(),
        128);
    // The first 128 documents of an uncut run, each with all its rows.
    OtherBook whole(dir.filePath(QStringLiteral("whole.sqlite")));
    BookGenerator::generate(whole.db, options(300, 3));
    const QVariant last = whole.db.scalar(QStringLiteral(
        "SELECT TranNo FROM Transactions WHERE TranType NOT IN (11, 51) ORDER BY TranNo LIMIT 1 OFFSET 127"));
    whole.db.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo > ?"), {last});
    // Balances taken out again differ from never added ones in the last bits; they are checked
    // against the lines instead.
    EXPECT_EQ(digest(db, false), digest(whole.db, false));
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    for (const char* table : {"StockFlow", "SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 c LEFT JOIN Transactions t ON t.TranNo = "
                                           "c.TranNo WHERE t.TranNo IS NULL")
                                .arg(QString::fromLatin1(table)))
                      .toInt(),
                  0)
            << table;
}
