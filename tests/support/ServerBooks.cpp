/*
 * Reads the test cluster's connection from the environment and makes throwaway databases and
 * complete books for tests. The settings are parsed once and shared by the functions here; a
 * reason in `missing` stops FreshDatabase before it connects. Databases are created and dropped
 * over short-lived connections to another database. Failures come back as text, with empty meaning
 * success.
 */
#include "support/ServerBooks.h"

#include "data/DataFileMaker.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace ServerBooks {

namespace {

struct Cluster
{
    ServerBook book;
    QString password;
    QString missing;
};

const Cluster& named()
{
    // Built on the first call and kept, so a later change of the variable in the same process has
    // no effect.
    static const Cluster c = [] {
        Cluster out;
        const QString connection = qEnvironmentVariable("BREVORA_TEST_PG");
        if (connection.isEmpty()) {
            out.missing =
                QStringLiteral("BREVORA_TEST_PG is not set: no PostgreSQL cluster to run the server "
                               "cases on (scripts/test.sh starts one with scripts/pg-cluster.sh)");
            return out;
        }
        for (const QString& part : connection.split(u';', Qt::SkipEmptyParts)) {
            const QString key = part.section(u'=', 0, 0).trimmed();
            // Takes everything after the first equals sign: "password=a=b" gives "a=b". A
            // semicolon cannot be part of a value.
            const QString value = part.section(u'=', 1);
            if (key == QLatin1String("host"))
                out.book.host = value;
            else if (key == QLatin1String("port"))
                out.book.port = value.toInt();
            else if (key == QLatin1String("user"))
                out.book.user = value;
            else if (key == QLatin1String("password"))
                out.password = value;
        }
        // A port that is not a number becomes 0 and is caught here; a password is not required.
        if (out.book.host.isEmpty() || out.book.user.isEmpty() || out.book.port <= 0)
            out.missing = QStringLiteral("BREVORA_TEST_PG names no host, port and user");
        return out;
    }();
    return c;
}

QAtomicInt counter;

// Runs one statement on the maintenance database over a connection of its own.
QString onCluster(const QString& sql)
{
    const QString name = QStringLiteral("test-cluster-%1").arg(counter.fetchAndAddRelaxed(1));
    QString error;
    {
        // The connection and its query must be gone before removeDatabase is called below, hence
        // the inner scope.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        const ServerBook c = cluster();
        db.setHostName(c.host);
        db.setPort(c.port);
        db.setDatabaseName(c.database);
        db.setUserName(c.user);
        db.setPassword(clusterPassword());
        if (!db.open())
            error = db.lastError().text();
        else if (QSqlQuery q(db); !q.exec(sql))
            error = q.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

QString missing()
{
    return named().missing;
}

ServerBook cluster(const QString& database)
{
    ServerBook b = named().book;
    b.database = database;
    return b;
}

QString clusterPassword()
{
    return named().password;
}

FreshDatabase::FreshDatabase()
{
    if (!missing().isEmpty()) {
        m_error = missing();
        return;
    }
    // The process id and 12 random hex digits keep parallel runs apart. The name is all lower
    // case, so PostgreSQL's folding of unquoted names leaves it equal to the one used to connect.
    book = cluster(QStringLiteral("brevora_test_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
    password = clusterPassword();
    // template0 accepts an encoding that differs from the cluster's default.
    m_error =
        onCluster(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(book.database));
}

FreshDatabase::~FreshDatabase()
{
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
    if (made())
        onCluster(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(book.database));
}

QString makeBook(Dialect::Engine engine, const QDate& today, const QTemporaryDir& dir,
                 std::unique_ptr<FreshDatabase>& server, Database& db)
{
    QString error;
    if (engine == Dialect::Engine::Postgres) {
        // Handed to the caller before anything can fail, so the database lives as long as `server`
        // and is dropped with it.
        server = std::make_unique<FreshDatabase>();
        if (!server->made())
            return server->error();
        if (!DataFileMaker::create(server->book, server->password, today, &error) ||
            !db.open(server->book, server->password, &error))
            return error;
        return {};
    }
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString file = dir.filePath(QStringLiteral("book.sqlite"));
    if (!DataFileMaker::create(file, today, &error) || !db.open(file, &error))
        return error;
    return {};
}

QString openAgain(const Database& db, const FreshDatabase* server, Database& other)
{
    QString error;
    // `server` is read only for a server book and may be null for a data file.
    const bool opened = db.dialect().isServer() ? other.open(server->book, server->password, &error)
                                                : other.open(db.path(), &error);
    return opened ? QString() : error;
}

} // namespace ServerBooks
