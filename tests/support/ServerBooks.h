#pragma once

#include "data/ConnectionSettings.h"
#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

// The PostgreSQL cluster the tests may use, named by BREVORA_TEST_PG
// ("host=127.0.0.1;port=N;user=U;password=P"; scripts/pg-cluster.sh starts one), and a fresh empty
// database on it for each test that wants one.
namespace ServerBooks {

// Why there is no cluster to test on; empty when there is one.
QString missing();

// A new empty database of its own on the cluster (UTF-8), dropped again at the end.
class FreshDatabase
{
public:
    FreshDatabase();
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;
    bool made() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    ServerBook book;
    QString password;

private:
    QString m_error;
};

// Makes a complete book with the book maker on `engine` (a data file in `dir`, or a fresh server
// database kept in `server`) and opens `db` on it; gives the failure, empty on success.
QString makeBook(Dialect::Engine engine, const QDate& today, const QTemporaryDir& dir,
                 std::unique_ptr<FreshDatabase>& server, Database& db);
// Opens another connection to the book `db` has open.
QString openAgain(const Database& db, const FreshDatabase* server, Database& other);

// The cluster's connection with another database name (the maintenance one by default).
ServerBook cluster(const QString& database = QStringLiteral("postgres"));
QString clusterPassword();

// Names the engine in a parameterised test's name.
inline std::string engineName(const ::testing::TestParamInfo<Dialect::Engine>& info)
{
    return info.param == Dialect::Engine::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace ServerBooks

// A server case without a cluster must not pass unseen: under CI it fails, elsewhere it is
// skipped with the reason.
#define REQUIRE_TEST_SERVER()                                                                                \
    do {                                                                                                     \
        if (const QString why = ServerBooks::missing(); !why.isEmpty()) {                                    \
            if (qgetenv("CI") == "true")                                                                     \
                FAIL() << why.toStdString();                                                                 \
            GTEST_SKIP() << why.toStdString();                                                               \
        }                                                                                                    \
    } while (false)

// A test on each engine: a complete book made by the book maker, as of a day in September of its
// first year, and opened in `db`: a data file in `dir`, or a fresh server database.
class BookOnEachEngineTest : public ::testing::TestWithParam<Dialect::Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Dialect::Engine::Postgres)
            REQUIRE_TEST_SERVER();
        const QString error = ServerBooks::makeBook(GetParam(), QDate(2026, 9, 15), dir, server, db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        fyid = db.scalar("SELECT FYID FROM businessinfo").toInt();
    }
    void TearDown() override { db.close(); }

    QTemporaryDir dir;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
    int fyid = 0; // the book's year
};

// A test on each engine with an empty database of its own, for tables a test makes itself: a data
// file in `dir`, or a fresh server database.
class EmptyDatabaseOnEachEngineTest : public ::testing::TestWithParam<Dialect::Engine>
{
protected:
    void SetUp() override
    {
        QString error;
        if (GetParam() == Dialect::Engine::Postgres) {
            REQUIRE_TEST_SERVER();
            server = std::make_unique<ServerBooks::FreshDatabase>();
            ASSERT_TRUE(server->made()) << server->error().toStdString();
            ASSERT_TRUE(db.openForCreate(server->book, server->password, &error)) << error.toStdString();
        } else {
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(db.openForCreate(dir.filePath("t.sqlite"), &error)) << error.toStdString();
        }
    }
    void TearDown() override { db.close(); }

    QTemporaryDir dir;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
};
