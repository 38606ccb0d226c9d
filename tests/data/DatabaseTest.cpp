#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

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

// The same connection's behaviour on the data file and on a server database.
class EachEngineTest : public EmptyDatabaseOnEachEngineTest
{
protected:
    void SetUp() override
    {
        EmptyDatabaseOnEachEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db.execScript(db.dialect().schema(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT, Amount REAL);\n"));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, EachEngineTest,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

TEST_P(EachEngineTest, BoundValuesAreTakenLiterally)
{
    for (const QString name : {QStringLiteral("O'Brien"), QStringLiteral("50%"), QStringLiteral("a_b"),
                               QStringLiteral("x'); DROP TABLE T; --")})
        db.insert("T", {"Name", "Amount"}, {name, 1.0});
    db.insert("T", {"Name", "Amount"}, {"O-Brien", 1.0});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE \"Name\" = ?", {"O'Brien"}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE \"Name\" LIKE '%' || ? || '%'", {"50%"}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t").toInt(), 5) << "the table must survive the odd name";
}

TEST_P(EachEngineTest, AScannedRowGivesTheValuesAQueryGives)
{
    db.insert("T", {"Name", "Amount"}, {QString(), 2.5});
    db.insert("T", {"Name", "Amount"}, {"Zoë", QVariant()});
    db.insert("T", {"Name", "Amount"}, {"", -0.125});
    const QString sql = "SELECT ID, \"Name\", Amount, ID * 2 FROM T ORDER BY ID";
    const Recordset rows = db.query(sql);
    int r = 0;
    db.scan(sql, {}, [&](const ScanRow& row) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QVariant want = rows.value(r, c);
            const QVariant got = row.value(c);
            EXPECT_EQ(got.isNull(), want.isNull());
            EXPECT_EQ(got.toString(), want.toString());
            EXPECT_EQ(got.typeId() == QMetaType::Double, want.typeId() == QMetaType::Double);
        }
        ++r;
    });
    EXPECT_EQ(r, 3);
}

// Rows read while a test holds: the same rows as the first of the whole result, however far the
// test goes; on the server, a test that stops early asks only for the first few rows.
TEST_P(EachEngineTest, RowsReadWhileATestHoldsAreTheFirstOfTheResult)
{
    Transaction t(db);
    for (int i = 0; i < 300; ++i)
        db.insert("T", {"Name", "Amount"}, {QStringLiteral("n%1").arg(i % 7), double(i)});
    t.commit();
    const QString sql = "SELECT ID, \"Name\", Amount FROM T WHERE Amount >= ? ORDER BY \"Name\", ID";
    const Recordset all = db.query(sql, {0});
    ASSERT_EQ(all.recordCount(), 300);
    // How many rows each test takes: within the first few, past them, past many, never stopping.
    for (const int wanted : {0, 3, 16, 40, 256, 290, 300}) {
        SCOPED_TRACE(testing::Message() << wanted << " rows");
        const Recordset got =
            db.queryWhile(sql, {0}, [wanted](const QList<Recordset::Row>& taken, const Recordset::Row&) {
                return taken.size() < wanted;
            });
        ASSERT_EQ(got.recordCount(), wanted);
        for (int r = 0; r < wanted; ++r)
            ASSERT_EQ(got.value(r, 0).toLongLong(), all.value(r, 0).toLongLong()) << "row " << r;
    }
    // A test that looks at the next row: rows of the third row's name come too.
    const Recordset ties =
        db.queryWhile(sql, {0}, [](const QList<Recordset::Row>& taken, const Recordset::Row& next) {
            return taken.size() < 3 || next[1] == taken[2][1];
        });
    EXPECT_EQ(ties.recordCount(), db.scalar("SELECT COUNT(*) FROM T WHERE \"Name\" = 'n0'").toInt());
    // A statement with a limit of its own keeps it.
    const Recordset limited = db.queryWhile(
        sql + " LIMIT ?", {0, 5}, [](const QList<Recordset::Row>&, const Recordset::Row&) { return true; });
    EXPECT_EQ(limited.recordCount(), 5);
    if (GetParam() == Dialect::Engine::Postgres) {
        const QString early = "SELECT ID FROM T WHERE Amount >= ? ORDER BY ID";
        EXPECT_EQ(db.queryWhile(early, {10},
                                [](const QList<Recordset::Row>& taken, const Recordset::Row&) {
                                    return taken.size() < 2;
                                })
                      .recordCount(),
                  2);
        EXPECT_EQ(db.scalar("SELECT string_agg(statement, ' | ') FROM pg_prepared_statements WHERE statement "
                            "LIKE 'SELECT ID FROM T WHERE Amount >= $1 ORDER BY ID%'")
                      .toString()
                      .toStdString(),
                  "SELECT ID FROM T WHERE Amount >= $1 ORDER BY ID LIMIT 16");
    }
}

// A statement the server cannot prepare (a block, a refresh of the planner's figures) leaves the
// statements made on the connection as they are: each made again would be parsed and planned
// again, and the old one would stay on the server for as long as the connection.
TEST_P(EachEngineTest, AStatementThatChangesNoTableKeepsTheStatementsMade)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "SQLite keeps no statements on the connection of its own.";
    db.insert("T", {"Name", "Amount"}, {"a", 1.0});
    const QString read = "SELECT COUNT(*) FROM T WHERE Amount > ?";
    const QString made = "SELECT COUNT(*) FROM pg_prepared_statements";
    EXPECT_EQ(db.scalar(read, {0}).toInt(), 1);
    const int before = db.scalar(made).toInt();
    for (const QString& other : {QStringLiteral("DO $$BEGIN PERFORM 1; END$$"), QStringLiteral("ANALYZE t"),
                                 db.dialect().figuresOf("T")}) {
        SCOPED_TRACE(other.toStdString());
        db.exec(other);
        EXPECT_EQ(db.scalar(read, {0}).toInt(), 1);
        EXPECT_EQ(db.scalar(made).toInt(), before);
    }
    // A change of a table's columns makes them again: a kept read would give the old columns. The
    // old ones are let go, not left on the server for the connection's life.
    db.exec("ALTER TABLE T ADD COLUMN Extra INTEGER");
    EXPECT_EQ(db.query("SELECT * FROM T").columns().size(), 4);
    EXPECT_EQ(db.scalar(read, {0}).toInt(), 1);
    // The three reads since: the columns, the count and this one.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'brevora_read_%'").toInt(), 3);
}

// The server sends the rows of a statement of known kinds as it stores them, not as text: every
// kind must come out as its text would have given it, a query's values and a scanned row's alike.
TEST_P(EachEngineTest, ValuesTheServerSendsAsStoredReadAsTheirText)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "SQLite hands its values over as they are.";
    const char* values[] = {"(-32768)::int2",
                            "(-2147483648)::int4",
                            "(-9223372036854775807)::int8",
                            "4294967295::oid",
                            "(-0.125)::float8",
                            "1e300::float8",
                            "5e-324::float8",
                            "1.5::float4",
                            "0::numeric",
                            "(-12345.6789)::numeric",
                            "0.0005::numeric",
                            "123456789012345678901234::numeric",
                            "10000::numeric",
                            "1.10::numeric",
                            "(-0.00001)::numeric",
                            "'NaN'::numeric",
                            "100000000.00000001::numeric",
                            "SUM(x) FILTER (WHERE x > 0)",
                            "true",
                            "false",
                            "NULL::numeric",
                            "NULL::int8"};
    QStringList columns, texts;
    for (const char* v : values) {
        columns << QString::fromLatin1(v);
        texts << QStringLiteral("(%1)::text").arg(QString::fromLatin1(v));
    }
    const QString from = QStringLiteral(" FROM (VALUES (9007199254740993::int8), (-5::int8)) AS s (x)");
    const QString sql = "SELECT " + columns.join(", ") + from;
    const Recordset expected = db.query("SELECT " + texts.join(", ") + from);
    ASSERT_EQ(expected.recordCount(), 1);
    auto check = [&](const QVariant& got, QByteArrayView gotText, int c) {
        SCOPED_TRACE(testing::Message() << values[c]);
        const QVariant want = expected.value(0, c);
        if (want.isNull()) {
            EXPECT_TRUE(got.isNull());
            return;
        }
        const QString text = want.toString();
        if (text == "true" || text == "false") {
            // As the server sends a yes or no as text.
            EXPECT_EQ(got.toLongLong(), text == "true" ? 1 : 0);
            EXPECT_EQ(QString::fromUtf8(gotText), text.left(1));
        } else if (got.typeId() == QMetaType::Double) {
            const double d = std::strtod(text.toUtf8().constData(), nullptr);
            if (std::isnan(d))
                EXPECT_TRUE(std::isnan(got.toDouble()));
            else
                EXPECT_EQ(got.toDouble(), d);
            if (!text.contains('e') && !std::isnan(d))
                EXPECT_EQ(std::strtod(gotText.toByteArray().constData(), nullptr), got.toDouble())
                    << text.toStdString();
            if (QString(values[c]).contains("numeric") || QString(values[c]).startsWith("SUM"))
                EXPECT_EQ(QString::fromUtf8(gotText), text);
        } else {
            EXPECT_EQ(got.typeId(), QMetaType::LongLong) << text.toStdString();
            EXPECT_EQ(got.toString(), text);
            EXPECT_EQ(QString::fromUtf8(gotText), text);
        }
    };
    const Recordset rows = db.query(sql);
    ASSERT_EQ(rows.recordCount(), 1);
    int scanned = 0;
    db.scan(sql, {}, [&](const ScanRow& row) {
        ++scanned;
        for (int c = 0; c < int(std::size(values)); ++c) {
            check(row.value(c), row.text(c), c);
            check(rows.value(0, c), row.text(c), c);
            if (!rows.value(0, c).isNull() && rows.value(0, c).typeId() == QMetaType::LongLong)
                EXPECT_EQ(row.integer(c), rows.value(0, c).toLongLong()) << values[c];
            if (!rows.value(0, c).isNull() && rows.value(0, c).typeId() == QMetaType::Double &&
                !std::isnan(rows.value(0, c).toDouble()))
                EXPECT_EQ(row.real(c), rows.value(0, c).toDouble()) << values[c];
        }
    });
    EXPECT_EQ(scanned, 1);
    // Bytes and texts as they are.
    const Recordset other = db.query("SELECT '\\x00ff41'::bytea, 'Zoë'::text, 'ab'::varchar, 'c'::char(3)");
    EXPECT_EQ(other.value(0, 0).toByteArray(), QByteArray("\x00\xff\x41", 3));
    EXPECT_EQ(other.value(0, 1).toString(), QString::fromUtf8("Zoë"));
    EXPECT_EQ(other.value(0, 2).toString(), "ab");
    EXPECT_EQ(other.value(0, 3).toString(), "c  ");
}

// The program's sessions on a server: notices unshown, no parallel workers and no compiling of
// statements for a page of rows.
TEST_P(EachEngineTest, AServerSessionIsSetForTheProgramsReads)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "A data file has no sessions.";
    EXPECT_EQ(db.scalar("SHOW max_parallel_workers_per_gather").toString(), "0");
    EXPECT_EQ(db.scalar("SHOW jit").toString(), "off");
    EXPECT_EQ(db.scalar("SHOW client_min_messages").toString(), "warning");
    EXPECT_EQ(db.scalar("SELECT current_setting('application_name')").toString(), "Brevora");
}

// A list whose rows all went since the planner last counted them is counted again; on SQLite
// there is nothing to count.
TEST_P(EachEngineTest, TheFiguresOfAListThatEmptiedAreRefreshed)
{
    const QString refresh = db.dialect().figuresOf("T");
    if (GetParam() != Dialect::Engine::Postgres) {
        EXPECT_EQ(refresh, "");
        return;
    }
    db.exec("INSERT INTO T (\"Name\") SELECT 'x' FROM generate_series(1, 2000)");
    db.exec("ANALYZE T");
    db.exec("DELETE FROM T WHERE ID > 1");
    const auto counted = [this] {
        return db.scalar("SELECT reltuples FROM pg_class WHERE relname = 't'").toDouble();
    };
    ASSERT_EQ(counted(), 2000);
    Transaction tx(db);
    db.exec(refresh);
    tx.commit();
    EXPECT_EQ(counted(), 1);
}

TEST_P(EachEngineTest, FailedTransactionLeavesNothing)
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

TEST_P(EachEngineTest, InnerRollbackPreventsOuterCommit)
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

namespace {

// The rows of a statement as the driver gives them, to hold the quick reader's rows against.
QList<QVariantList> driverRows(const Database& db, const QString& sql, const QVariantList& params,
                               QStringList* columns)
{
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(sql));
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    EXPECT_TRUE(q.exec());
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        *columns << rec.fieldName(i);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

} // namespace

// A kept table made again at start drops the old one inside a transaction; past some 16 MB the
// drop once failed as "database or disk is full".
TEST_F(DatabaseTest, ALargeTableIsDroppedInsideATransaction)
{
    for (const Transaction::Kind kind : {Transaction::Kind::Write, Transaction::Kind::Save}) {
        SCOPED_TRACE(int(kind));
        db.exec("CREATE TABLE Big (b BLOB)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO Big SELECT randomblob(300) FROM n");
        ASSERT_GT(db.scalar("PRAGMA page_count").toInt(), 7000);
        {
            Transaction t(db, kind);
            db.insert("T", {"Name"}, {"beside it"});
            EXPECT_NO_THROW(db.exec("DROP TABLE Big"));
            t.commit();
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Big'").toInt(), 0);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 2);
}

// A save keeps its statements' undo records in memory only while it lasts, and never at the cost
// of the connection's temporary tables and triggers (changing the store drops them).
TEST_F(DatabaseTest, ASaveKeepsItsUndoRecordsInMemoryWhileItLasts)
{
    enum End { Commit, Failure };
    const struct
    {
        const char* name;
        const char* tempBefore; // made before the save
        const char* tempInside; // made inside it
        End end;
        int during, after;
    } cases[] = {
        {"committed", nullptr, nullptr, Commit, 2, 0},
        {"failed", nullptr, nullptr, Failure, 2, 0},
        {"temporary table beforehand", "CREATE TEMP TABLE Before (x)", nullptr, Commit, 0, 0},
        {"temporary table made inside", nullptr, "CREATE TEMP TABLE Inside (x)", Commit, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        Database book;
        ASSERT_TRUE(book.openForCreate(dir.filePath(QString("%1.sqlite").arg(c.name)), &error))
            << error.toStdString();
        const auto store = [&book] { return book.scalar("PRAGMA temp_store").toInt(); };
        book.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, \"Name\" TEXT)");
        if (c.tempBefore)
            book.exec(c.tempBefore);
        try {
            Transaction t(book, Transaction::Kind::Save);
            book.insert("T", {"Name"}, {"saved"});
            if (c.tempInside)
                book.exec(c.tempInside);
            EXPECT_EQ(store(), c.during);
            if (c.end == Failure)
                throw DbError("stopped");
            t.commit();
        } catch (const DbError&) {
        }
        EXPECT_EQ(store(), c.after);
        EXPECT_EQ(book.scalar("SELECT COUNT(*) FROM T").toInt(), c.end == Commit ? 1 : 0);
        for (const char* made : {c.tempBefore, c.tempInside})
            if (made)
                EXPECT_EQ(book.scalar("SELECT COUNT(*) FROM sqlite_temp_master").toInt(), 1) << made;
        // A save inside another write joins it as it is.
        {
            Transaction outer(book);
            Transaction inner(book, Transaction::Kind::Save);
            EXPECT_EQ(store(), c.after);
            inner.commit();
            outer.commit();
        }
    }
}

// Queries are read off SQLite's own handle: each value must come out as the driver would give it
// (its type too: a report tells a null from an empty text and a whole number from a real).
TEST_F(DatabaseTest, RowsReadAsTheDriverReadsThem)
{
    db.exec("CREATE TABLE V (i INTEGER, r REAL, t TEXT, b BLOB, d DATE, n NUMERIC)");
    db.exec("INSERT INTO V VALUES (7, 2.5, 'Zoë', x'00ff10', '2026-07-01', 3)");
    db.exec("INSERT INTO V VALUES (NULL, NULL, '', NULL, NULL, 2.25)");
    const struct
    {
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"SELECT * FROM V", {}},
        {"SELECT i AS \"x.y\", V.r, t || '!', 1.0, 2, NULL, COUNT(*) OVER () FROM V", {}},
        {"SELECT ? AS a, ? AS b, ? AS c, ? AS d, ? AS e, ? AS f, ? AS g, ? AS h, ? AS j, ? AS k",
         {QDate(2026, 7, 2), true, QString(), QVariant(), QString(""), 7u, QByteArray("ab"), 1.5f,
          QByteArray(), QDate()}},
        {"SELECT t FROM V WHERE i = ?", {qlonglong(7)}},
        {"SELECT * FROM V WHERE 0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        QStringList columns;
        const QList<QVariantList> expected = driverRows(db, c.sql, c.params, &columns);
        const Recordset got = db.query(c.sql, c.params);
        EXPECT_EQ(got.columns(), columns);
        ASSERT_EQ(got.recordCount(), expected.size());
        for (int r = 0; r < expected.size(); ++r)
            for (int i = 0; i < expected[r].size(); ++i) {
                const QVariant v = got.value(r, i);
                EXPECT_EQ(v.metaType(), expected[r][i].metaType()) << r << ":" << i;
                EXPECT_EQ(v.isNull(), expected[r][i].isNull()) << r << ":" << i;
                EXPECT_EQ(v, expected[r][i]) << r << ":" << i;
            }
    }
    // A statement that writes, and a wrong one, still go the driver's way and fail as they did.
    EXPECT_EQ(db.query("INSERT INTO V (i) VALUES (9) RETURNING i").value(0, 0).toInt(), 9);
    EXPECT_THROW(db.query("SELECT nothing FROM V"), DbError);
    EXPECT_THROW(db.query("SELECT ? FROM V", {}), DbError);
}
