#include "data/BookSize.h"
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "data/IndexNames.h"
#include "data/LibPq.h"
#include "data/SqlLike.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string rowsOf(const Recordset& rs)
{
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.columns().size(); ++c) {
            const QVariant v = rs.value(r, c);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        rows << values.join(u':');
    }
    return rows.join(u'|').toStdString();
}

// A complete book, made by the book maker, on the data file or on a server database.
class BookOnEachEngine : public BookOnEachEngineTest
{
protected:
    qint64 header(const QVariant& docNo, int type = 1)
    {
        return db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Desc"},
                         {docNo, "2026-09-15", type, 1, QStringLiteral("")});
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, BookOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

TEST_P(BookOnEachEngine, TheMakerWritesTheSameBuiltInRows)
{
    EXPECT_EQ(db.bookName(),
              GetParam() == Dialect::Engine::Postgres ? server->book.name() : dir.filePath("book.sqlite"));
    // Counted alike on both engines: the seed and the first year went in whole.
    EXPECT_EQ(rowsOf(db.query(
                  "SELECT FYID, Abbreviation, FinancialYearStart, FinancialYearEnd FROM FinancialYear")),
              "1:2026-27:2026-07-01:2027-06-30");
    EXPECT_EQ(rowsOf(db.query("SELECT FYID, userid FROM businessinfo")), "1:1");
    EXPECT_EQ(rowsOf(db.query("SELECT TranType, DocNo FROM Transactions ORDER BY TranNo")), "11:1|51:1");
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM userrights").toInt(), 60);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranType WHERE \"Short\" IS NULL OR \"Short\" = ''").toInt(),
              0);
}

TEST_P(BookOnEachEngine, KeysGoOnAfterTheBuiltInRowsAndNumbersStayUnique)
{
    const qint64 largest = db.scalar("SELECT MAX(TranNo) FROM Transactions").toLongLong();
    const qint64 first = header(7);
    EXPECT_GT(first, largest);
    EXPECT_EQ(header(8), first + 1);
    EXPECT_EQ(db.scalar("SELECT DocNo FROM Transactions WHERE TranNo = ?", {first}).toInt(), 7);
    // A key given with the row: the next row left without one is numbered after it.
    db.insert("FinancialYear", {"FYID", "Abbreviation"}, {9, "x"});
    EXPECT_EQ(db.insert("FinancialYear", {"Abbreviation"}, {"y"}), 10);
    db.insert("Transactions", {"TranNo", "TranType", "FYID"}, {first + 50, 3, 1});
    EXPECT_EQ(header(9), first + 51);
    // One number per type and year; another type, or no number at all, is free to repeat.
    EXPECT_THROW(header(7), DbError);
    EXPECT_NO_THROW(header(7, 2));
    EXPECT_NO_THROW(header(QVariant()));
    EXPECT_NO_THROW(header(QVariant()));
    // A line needs its header; deleting the header takes its lines.
    db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {first, 10001001, 5.5});
    EXPECT_THROW(db.insert("SubTransactions", {"TranNo", "AccCode"}, {first + 1000, 1}), DbError);
    db.removeByKey("Transactions", "TranNo", first);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {first}).toInt(), 0);
}

// What decides whether a start recounts the kept balances: a server book has no file, yet a size.
TEST_P(BookOnEachEngine, ABookHasTheSizeOfItsFileOrItsDatabase)
{
    const qint64 size = bookSize(db);
    EXPECT_GT(size, 0);
    if (GetParam() == Dialect::Engine::Sqlite)
        EXPECT_EQ(size, QFileInfo(db.path()).size());
}

TEST_P(BookOnEachEngine, ChecksRefuseMisShapedValues)
{
    EXPECT_THROW(db.insert("Transactions", {"TranDate", "TranType", "FYID"}, {"15-09-2026", 1, 1}), DbError);
    EXPECT_THROW(db.insert("Transactions", {"TimeAdded", "TranType", "FYID"}, {"2026-09-15", 1, 1}), DbError);
    EXPECT_THROW(db.insert("Transactions", {"Cancel", "TranType", "FYID"}, {2, 1, 1}), DbError);
    EXPECT_NO_THROW(db.insert("Transactions", {"TimeAdded", "Cancel", "TranType", "FYID"},
                              {"2026-09-15 10:11:12", true, 1, 1}));
    // Item codes are one code whatever the case of their letters.
    db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('ab', 'one')");
    EXPECT_THROW(db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('AB', 'two')"), DbError);
    EXPECT_EQ(db.scalar("SELECT CatName FROM StockLevel1 WHERE CatID = ?", {"aB"}).toString(), "one");
}

// The same read again, as a window reads the same document again: the same rows, and the table's
// new shape once a column is added between the two, and the same count after a write.
TEST_P(BookOnEachEngine, ReadingTheSameStatementAgainSeesTheTableAsItIsNow)
{
    const QString read = QStringLiteral("SELECT * FROM TranType WHERE TranType = ?");
    const Recordset before = db.query(read, {32});
    ASSERT_EQ(before.recordCount(), 1);
    EXPECT_EQ(db.query(read, {32}).columns(), before.columns());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?");
    const qint64 documents = db.scalar(count, {1}).toLongLong();
    header(901);
    EXPECT_EQ(db.scalar(count, {1}).toLongLong(), documents + 1);
    db.exec("ALTER TABLE TranType ADD COLUMN Extra INTEGER");
    const Recordset after = db.query(read, {32});
    ASSERT_EQ(after.recordCount(), 1);
    EXPECT_EQ(after.columns().size(), before.columns().size() + 1);
    EXPECT_TRUE(after.columns().contains("extra", Qt::CaseInsensitive));
}

// What a read gives back is of the same kinds on both engines, whichever way it is read, for every
// kind of value it is given; a scan's rows are its own while each runs statements of its own.
TEST_P(BookOnEachEngine, ReadsGiveTheSameKindsOfValuesForEveryKindOfValueGiven)
{
    const qint64 big = 5'000'000'000LL;
    const QString sql = QStringLiteral(
        "SELECT TranType, ? + 0 AS Small, ? + 0 AS Big, ? * 2 AS Real, ? AS Said, ? AS Dated, NULL AS Missing,"
        " (TranType > 30) AS Test FROM TranType WHERE TranType IN (?, ?) ORDER BY TranType");
    const QVariantList params{7, big, 1.25, QStringLiteral("O'Brien «ü»"), QDate(2026, 9, 15), 32, 22};
    const Recordset r = db.query(sql, params);
    ASSERT_EQ(r.recordCount(), 2);
    const auto kinds = [](const QVariantList& row) {
        std::string out;
        for (const QVariant& v : row)
            out += std::string(v.isNull() ? "null" : v.typeName()) + ' ';
        return out;
    };
    EXPECT_EQ(kinds(r.row(0)), "qlonglong qlonglong qlonglong double QString QString null qlonglong ");
    EXPECT_EQ(r.value(0, 1).toLongLong(), 7);
    EXPECT_EQ(r.value(0, 2).toLongLong(), big);
    EXPECT_EQ(r.value(0, 3).toDouble(), 2.5);
    EXPECT_EQ(r.value(0, 4).toString(), QStringLiteral("O'Brien «ü»"));
    EXPECT_EQ(r.value(0, 5).toString(), QStringLiteral("2026-09-15"));
    EXPECT_EQ(r.value(0, 7).toLongLong(), 0);
    EXPECT_EQ(r.value(1, 7).toLongLong(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranType WHERE TranType = ?", {32}).toLongLong(), 1);
    EXPECT_FALSE(db.scalar("SELECT TranType FROM TranType WHERE TranType = ?", {-5}).isValid());
    // A scan whose rows each write and read.
    QStringList seen;
    db.scan(sql, params, [&](const ScanRow& row) {
        seen << QStringLiteral("%1 %2 %3 %4").arg(row.integer(0)).arg(row.integer(2)).arg(row.real(3))
                    .arg(QString::fromUtf8(row.text(4).toByteArray()));
        header(950 + row.integer(0));
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE DocNo = ?", {950 + row.integer(0)}).toInt(), 1);
        EXPECT_TRUE(row.value(6).isNull());
    });
    EXPECT_EQ(seen, QStringList({QStringLiteral("22 5000000000 2.5 O'Brien «ü»"),
                                 QStringLiteral("32 5000000000 2.5 O'Brien «ü»")}));

    // A failing read is told as the driver tells it, and the connection reads on.
    EXPECT_THROW(db.query("SELECT NoSuchColumn FROM TranType"), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranType WHERE TranType = ?", {32}).toLongLong(), 1);
}

TEST_P(BookOnEachEngine, ScanHandsOverEveryRowInOrder)
{
    for (int i = 1; i <= 5; ++i)
        header(i);
    QStringList seen;
    double sum = 0;
    db.scan("SELECT DocNo, \"Desc\" || 'x' FROM Transactions WHERE TranType = 1 ORDER BY DocNo", {},
            [&](const ScanRow& row) {
                sum += row.real(0);
                seen << QString::fromUtf8(row.text(1).toByteArray());
            });
    EXPECT_EQ(sum, 15);
    EXPECT_EQ(seen, QStringList({"x", "x", "x", "x", "x"}));
    EXPECT_THROW(db.scan("SELECT nothing FROM Transactions", {}, [](const ScanRow&) {}), DbError);
}

TEST_P(BookOnEachEngine, AReadSeesOneMomentAndWritesNothing)
{
    Transaction read(db, Transaction::Kind::Read);
    EXPECT_THROW(Transaction(db, Transaction::Kind::Write), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(), 1);
    read.commit();
}

// The same queries on both engines give the same rows: dates as text, amounts as doubles rounded
// at the cent, text in byte order (or without regard to case where asked), absent values.
TEST(BothEngines, SameQueriesGiveTheSameRows)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QTemporaryDir dir;
    Database file, onServer;
    QString error;
    ASSERT_TRUE(file.openForCreate(dir.filePath("q.sqlite"), &error)) << error.toStdString();
    ASSERT_TRUE(onServer.openForCreate(server.book, server.password, &error)) << error.toStdString();
    const QString table =
        "CREATE TABLE Q (\n"
        "    ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "    D TEXT CHECK (D IS NULL OR D GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),\n"
        "    Amount REAL,\n"
        "    T TEXT,\n"
        "    Code TEXT COLLATE NOCASE,\n"
        "    N REAL\n"
        ");\n"
        "CREATE INDEX ixQCode ON Q (Code);\n";
    const QList<QVariantList> rows = {
        {"2026-01-31", 2.675, "b", "a1", QVariant()},
        {"2026-02-01", 1.005, "B", "A2", 1.5},
        {"2026-02-28", -0.125, "a", "b1", QVariant()},
        {"2026-03-01", 0.125, "Zoë", "_x", -2.25},
        {"2025-12-31", 100.1, "z", "10", 0.1},
        {QVariant(), 0.2, "_x", "9", 0.2},
        {"2026-02-15", 1e-9, "", "B1", QVariant()},
        {"2026-02-16", 1234567.885, "50%", "a_1", 3},
        {"2026-02-17", QVariant(), "O'Brien", "A%1", QVariant()},
    };
    for (Database* db : {&file, &onServer}) {
        db->execScript(db->dialect().schema(table));
        for (const QVariantList& r : rows)
            db->insert("Q", {"D", "Amount", "T", "Code", "N"}, r);
    }
    const struct
    {
        QString sql;
        QVariantList params;
        std::string expected;
    } cases[] = {
        {"SELECT ID FROM Q WHERE D BETWEEN ? AND ? ORDER BY D", {"2026-02-01", "2026-02-28"}, "2|7|8|9|3"},
        {"SELECT substr(D, 1, 7), COUNT(*) FROM Q WHERE D IS NOT NULL GROUP BY substr(D, 1, 7) ORDER BY 1",
         {},
         "2025-12:1|2026-01:1|2026-02:5|2026-03:1"},
        {"SELECT MAX(D), MIN(D) FROM Q", {}, "2026-03-01:2025-12-31"},
        // A quoted name inside a text is text: nothing of it is folded.
        {"SELECT 'Say \"Hi\"', T FROM Q WHERE T = 'O''Brien'", {}, "Say \"Hi\":O'Brien"},
        {"SELECT ID, ROUND(Amount, 2) FROM Q ORDER BY ID",
         {},
         "1:2.68|2:1.01|3:-0.13|4:0.13|5:100.1|6:0.2|7:0|8:1234567.89|9:NULL"},
        {"SELECT ROUND(SUM(Amount), 2), ROUND(total(N), 2), COUNT(N), COUNT(*) FROM Q",
         {},
         "1234671.87:2.55:5:9"},
        {"SELECT total(N), SUM(N) FROM Q WHERE ID > 100", {}, "0:NULL"},
        {"SELECT ID FROM Q WHERE ROUND(Amount, 2) = ROUND(?, 2) ORDER BY ID", {0.2000001}, "6"},
        {"SELECT T FROM Q ORDER BY T", {}, "|50%|B|O'Brien|Zoë|_x|a|b|z"},
        // Without regard to case, letters and digits sort alike; ASCII punctuation does not (the
        // server orders it before digits), so such codes are left out here.
        {"SELECT Code FROM Q WHERE ID NOT IN (4, 8, 9) ORDER BY Code, ID", {}, "10|9|a1|A2|b1|B1"},
        {"SELECT T FROM Q WHERE ID NOT IN (6, 8, 9) ORDER BY T COLLATE NOCASE, ID", {}, "|a|b|B|z|Zoë"},
        {"SELECT ID FROM Q WHERE Code = ? ORDER BY ID", {"b1"}, "3|7"},
        {"SELECT ID FROM Q WHERE T = ? COLLATE NOCASE ORDER BY ID", {"b"}, "1|2"},
        {"SELECT ID FROM Q WHERE T = ? ORDER BY ID", {"b"}, "1"},
        {"SELECT ID, COALESCE(N, 0) FROM Q WHERE N IS NULL OR N < 0 ORDER BY ID",
         {},
         "1:0|3:0|4:-2.25|7:0|9:0"},
        {"SELECT ID FROM Q ORDER BY N NULLS FIRST, ID", {}, "1|3|7|9|4|5|6|2|8"},
        // The engines put absent values at opposite ends unless told.
        {"SELECT ID FROM Q ORDER BY N DESC NULLS LAST, ID", {}, "8|2|6|5|4|1|3|7|9"},
        // Half away from zero at whole numbers too (the server's own round of a double goes to even).
        {"SELECT ID, ROUND(Amount * 100, 0) FROM Q WHERE ID IN (3, 4) ORDER BY ID", {}, "3:-13|4:13"},
        {"SELECT COUNT(*) FROM Q WHERE N = NULL OR N <> 1.5", {}, "4"},
        {"SELECT CASE WHEN N IS NULL THEN 'none' ELSE 'some' END, COUNT(*) FROM Q GROUP BY 1 ORDER BY 1",
         {},
         "none:4|some:5"},
        {"SELECT ID, D || '/' || T FROM Q WHERE ID IN (1, 6) ORDER BY ID", {}, "1:2026-01-31/b|6:NULL"},
        // Only ASCII letters change case, a case-blind column's included, and the result
        // compares byte by byte.
        {"SELECT UPPER(T), UPPER(Code) FROM Q WHERE ID IN (4, 9) ORDER BY ID", {}, "ZOë:_X|O'BRIEN:A%1"},
        {"SELECT ID FROM Q WHERE UPPER(COALESCE(Code, '')) <> 'A1' AND UPPER(T) = UPPER(?) ORDER BY ID",
         {"b"},
         "2"},
        {"SELECT ID FROM Q WHERE UPPER(Code) LIKE UPPER(?) ORDER BY ID", {"a%"}, "1|2|8|9"},
        {"SELECT 'UPPER(' || T FROM Q WHERE ID = 1", {}, "UPPER(b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(rowsOf(file.query(c.sql, c.params)), c.expected);
        EXPECT_EQ(rowsOf(onServer.query(c.sql, c.params)), c.expected);
    }
    // What the dialect writes for each engine finds the same rows.
    const struct
    {
        QString column;
        QString pattern;
        std::string expected;
    } likes[] = {
        {"T", SqlLike::contains("b"), "1|2|9"}, {"T", SqlLike::contains("50%"), "8"},
        {"T", SqlLike::contains("_"), "6"},     {"Code", SqlLike::literal("a") + '%', "1|2|8|9"},
        {"Code", SqlLike::contains("a_"), "8"}, {"T", SqlLike::contains("O'B"), "9"},
    };
    for (const auto& l : likes)
        for (Database* db : {&file, &onServer}) {
            SCOPED_TRACE((l.column + ' ' + l.pattern).toStdString());
            EXPECT_EQ(
                rowsOf(db->query("SELECT ID FROM Q WHERE " + db->dialect().like(l.column) + " ORDER BY ID",
                                 {l.pattern})),
                l.expected);
        }
    for (Database* db : {&file, &onServer})
        EXPECT_EQ(rowsOf(db->query("SELECT " + db->dialect().daysBetween("?", "D") +
                                       " FROM Q WHERE ID IN (1, 3) ORDER BY ID",
                                   {"2026-03-01"})),
                  "29|1");
    // The forms the dialect writes for each engine give the same rows.
    const struct
    {
        std::function<QString(const Dialect&)> sql;
        QVariantList params;
        std::string expected;
    } forms[] = {
        // Toward zero, past what 32 bits hold (the server's cast rounds: 1.5 would be 2).
        {[](const Dialect& d) {
             return "SELECT ID, " + d.wholePart("N") + ", " + d.wholePart("N * 2000000000.3") +
                    " FROM Q WHERE N IS NOT NULL ORDER BY ID";
         },
         {},
         "2:1:3000000000|4:-2:-4500000000|5:0:200000000|6:0:400000000|8:3:6000000000"},
        // Across a month end, a year end and a leap-year February, backwards, and no date.
        {[](const Dialect& d) {
             return "SELECT ID, " + d.daysBetween("?", "D") + " FROM Q WHERE ID IN (3, 4, 5, 6) ORDER BY ID";
         },
         {"2028-03-01"},
         "3:732|4:731|5:791|6:NULL"},
        {[](const Dialect& d) {
             return "SELECT ID, " + d.daysBetween("D", "?") + " FROM Q WHERE ID IN (1, 5) ORDER BY ID";
         },
         {"2026-02-01"},
         "1:-1|5:-32"},
        {[](const Dialect& d) {
             return "SELECT ID FROM Q WHERE ID IN (" + d.integersOf("?") + ") ORDER BY ID";
         },
         {"[8,1,3,1]"},
         "1|3|8"},
        {[](const Dialect& d) { return "SELECT ID FROM Q WHERE ID IN (" + d.integersOf("?") + ")"; },
         {"[]"},
         ""},
        {[](const Dialect& d) {
             return "SELECT ID FROM Q" + d.indexedBy("ixQCode") + " WHERE Code = ? ORDER BY ID";
         },
         {"b1"},
         "3|7"},
    };
    for (const auto& f : forms)
        for (Database* db : {&file, &onServer}) {
            SCOPED_TRACE(f.sql(db->dialect()).toStdString());
            EXPECT_EQ(rowsOf(db->query(f.sql(db->dialect()), f.params)), f.expected);
        }
    for (Database* db : {&file, &onServer}) {
        const QSet<QString> indexes = indexNamesOf(*db);
        EXPECT_TRUE(indexes.contains("ixqcode"));
        EXPECT_FALSE(indexes.contains("ixqt"));
    }
}

// ---------------------------------------------------------------- server only

TEST(ServerBook, WrongPasswordUnreachableServerAndMissingDatabaseAreToldInWords)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QString error;
    ASSERT_TRUE(DataFileMaker::create(server.book, server.password, QDate(2026, 9, 15), &error))
        << error.toStdString();
    Database db;
    const QString wrong = server.password + "x";
    EXPECT_FALSE(db.open(server.book, wrong, &error));
    EXPECT_EQ(error, Database::wrongPasswordText(server.book));
    EXPECT_FALSE(error.contains(wrong));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.open(server.book, QString(), &error));
    EXPECT_EQ(error, Database::wrongPasswordText(server.book));

    ServerBook closed = server.book;
    {
        // A loopback port nobody listens on once it is let go.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len), 0);
        closed.port = ntohs(a.sin_port);
        ::close(s);
    }
    EXPECT_FALSE(db.open(closed, server.password, &error));
    EXPECT_EQ(
        error,
        QStringLiteral("The server 127.0.0.1:%1 cannot be reached. Nothing was changed.").arg(closed.port));

    ServerBook missing = server.book;
    missing.database += "_gone";
    EXPECT_FALSE(db.open(missing, server.password, &error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();

    ASSERT_TRUE(db.open(server.book, server.password, &error)) << error.toStdString();
}

// Not linked, the server's library is found at a server book's first read; were it not, every
// read would go the driver's slower way unseen.
TEST(ServerBook, ItsRowsAreReadThroughTheServerLibraryFoundAtTheFirstRead)
{
    REQUIRE_TEST_SERVER();
    QTemporaryDir dir;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
    const QString error =
        ServerBooks::makeBook(Dialect::Engine::Postgres, QDate(2026, 9, 15), dir, server, db);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranType WHERE TranType = ?", {32}).toInt(), 1);
    EXPECT_TRUE(LibPq::loaded());
    ASSERT_NE(LibPq::api(), nullptr);
}

TEST(ServerBook, AWriteWaitsForTheOtherWriterAndIsToldBusy)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QString error;
    ASSERT_TRUE(DataFileMaker::create(server.book, server.password, QDate(2026, 9, 15), &error))
        << error.toStdString();
    Database first, second;
    ASSERT_TRUE(first.open(server.book, server.password, &error)) << error.toStdString();
    ASSERT_TRUE(second.open(server.book, server.password, &error)) << error.toStdString();
    second.setBusyTimeout(200);
    {
        Transaction writing(first);
        first.exec("UPDATE businessinfo SET userid = 1");
        try {
            Transaction t(second);
            second.exec("UPDATE businessinfo SET userid = 2");
            t.commit();
            FAIL() << "the second writer must not get in";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.busy());
            EXPECT_EQ(e.text(), Database::BusyMessage);
        }
        // Outside a transaction the row itself is locked: the same words.
        try {
            second.exec("UPDATE businessinfo SET userid = 3");
            FAIL() << "the locked row must not be written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.busy());
        }
        // A read goes on, seeing what was committed.
        Transaction read(second, Transaction::Kind::Read);
        EXPECT_EQ(second.scalar("SELECT userid FROM businessinfo").toInt(), 1);
        read.commit();
        writing.commit();
    }
    Transaction t(second);
    second.exec("UPDATE businessinfo SET userid = 2");
    t.commit();
    EXPECT_EQ(first.scalar("SELECT userid FROM businessinfo").toInt(), 2);
}

// The server cuts a connection (a restart, a network cut; here the server ends its session):
// the work under way is told as unreachable and nothing of it stays, and the next piece of work
// connects again, with the busy wait it had.
TEST(ServerBook, AConnectionTheServerCutIsToldAndTheNextWorkConnectsAgain)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QString error;
    ASSERT_TRUE(DataFileMaker::create(server.book, server.password, QDate(2026, 9, 15), &error))
        << error.toStdString();
    Database db, admin;
    ASSERT_TRUE(db.open(server.book, server.password, &error)) << error.toStdString();
    ASSERT_TRUE(admin.open(server.book, server.password, &error)) << error.toStdString();
    db.setBusyTimeout(321);
    auto cut = [&] {
        admin.scalar("SELECT pg_terminate_backend(?)", {db.scalar("SELECT pg_backend_pid()")});
    };
    const QString unreachable = Database::unreachableText(server.book);

    // Cut in the middle of a save: told, and the row is not there.
    try {
        Transaction t(db);
        db.exec("UPDATE businessinfo SET userid = 7");
        cut();
        db.exec("UPDATE businessinfo SET userid = 8");
        t.commit();
        FAIL() << "a cut connection must not save";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), unreachable);
    }
    EXPECT_EQ(admin.scalar("SELECT userid FROM businessinfo").toInt(), 1);

    // The next save connects again and goes through, waiting as long as before.
    {
        Transaction t(db);
        db.exec("UPDATE businessinfo SET userid = 9");
        t.commit();
    }
    EXPECT_EQ(admin.scalar("SELECT userid FROM businessinfo").toInt(), 9);
    EXPECT_EQ(db.scalar("SELECT current_setting('lock_timeout')").toString(), "321ms");

    // Cut between two reads: the first read after it is told, the one after that works.
    cut();
    EXPECT_THROW(db.scalar("SELECT COUNT(*) FROM FinancialYear"), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(), 1);
}

TEST(ServerBook, OnlyACompleteBookOpensAndTheMakerNeedsAnEmptyDatabase)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QString error;
    Database db;
    EXPECT_FALSE(db.open(server.book, server.password, &error));
    EXPECT_TRUE(error.contains("is empty")) << error.toStdString();

    ASSERT_TRUE(db.openForCreate(server.book, server.password, &error)) << error.toStdString();
    db.execScript("CREATE TABLE other (a INTEGER);\n");
    db.close();
    EXPECT_FALSE(db.open(server.book, server.password, &error));
    EXPECT_EQ(error, QStringLiteral("The server database %1 is not a Brevora book.").arg(server.book.name()));
    EXPECT_FALSE(DataFileMaker::create(server.book, server.password, QDate(2026, 9, 15), &error));
    EXPECT_TRUE(error.contains("already holds tables")) << error.toStdString();
    ASSERT_TRUE(db.openForCreate(server.book, server.password, &error));
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()")
            .toInt(),
        1);
    db.exec("DROP TABLE other");
    db.close();

    ASSERT_TRUE(DataFileMaker::create(server.book, server.password, QDate(2026, 9, 15), &error))
        << error.toStdString();
    ASSERT_TRUE(db.open(server.book, server.password, &error)) << error.toStdString();
    // A table of the schema gone: told, not met later.
    db.exec("DROP TABLE helpindex");
    db.close();
    EXPECT_FALSE(db.open(server.book, server.password, &error));
    EXPECT_TRUE(error.contains("helpindex")) << error.toStdString();
}

} // namespace
