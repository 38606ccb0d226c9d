#include "data/Database.h"

#include "data/KeptBalances.h"
#include "data/ServerReader.h"
#include "data/SqliteReader.h"

#include "data/DataFiles.h"
#include "data/SqlResource.h"
#include "data/SqliteMemory.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtGlobal>

#include <algorithm>
#include <mutex>

namespace {
QAtomicInt connectionCounter;

// SQLite's result codes for a file whose pages do not hold what they should.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;
// ... and for one locked by another connection beyond the busy wait.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

// The server's SQLSTATEs for a lock not had within the wait, and for a transaction that met
// another's writes (serialization failure, deadlock).
bool isServerBusy(const QSqlError& e)
{
    const QString state = e.nativeErrorCode();
    return state == QLatin1String("55P03") || state == QLatin1String("40001") ||
           state == QLatin1String("40P01");
}

// The connection to the server is gone, or never was.
bool isServerGone(const QSqlError& e)
{
    const QString state = e.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return true;
    const QString text = e.databaseText() + e.driverText();
    return state.isEmpty() && (text.contains(QLatin1String("server closed the connection")) ||
                               text.contains(QLatin1String("no connection to the server")) ||
                               text.contains(QLatin1String("terminating connection")));
}

int primaryCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff; // an extended code keeps its primary one here
    return ok ? code : -1;
}

bool isDamage(const QSqlError& e)
{
    const int code = primaryCode(e);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

bool isBusy(const QSqlError& e)
{
    const int code = primaryCode(e);
    return code == SqliteBusy || code == SqliteLocked;
}

struct Table
{
    QString name;
    QStringList columns;
};
// Keyed by the lower-cased name: SQLite matches table and column names without regard to case.
using Tables = QMap<QString, Table>;

Tables tablesOf(const Database& db)
{
    const Recordset r =
        db.dialect().isServer()
            ? db.query(Dialect::serverColumns())
            : db.query(QStringLiteral(
                  "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                  "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                  "ORDER BY m.name, p.cid"));
    Tables out;
    for (int i = 0; i < r.recordCount(); ++i) {
        const QString table = r.value(i, 0).toString();
        Table& t = out[table.toLower()];
        t.name = table;
        t.columns << r.value(i, 1).toString();
    }
    return out;
}

// Every table and column a complete data file holds, as the schema resource makes them.
const Tables& schemaTables()
{
    static const Tables tables = [] {
        Tables out;
        for (const SqlResource::TableColumns& t : SqlResource::schemaColumns())
            out.insert(t.table.toLower(), Table{t.table, t.columns});
        return out;
    }();
    return tables;
}

QString notOurs(const QString& path)
{
    return QStringLiteral("The data file \"%1\" is not a Brevora database.").arg(path);
}

QString neverCompleted(const QString& path)
{
    return QStringLiteral("The data file \"%1\" is empty: it was never completed. Make a new one, or put "
                          "back the file from a back-up.")
        .arg(path);
}
} // namespace

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept
{
    *this = std::move(other);
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this == &other)
        return *this;
    close();
    m_prepared = std::exchange(other.m_prepared, {});
    m_name = std::exchange(other.m_name, {});
    m_path = std::exchange(other.m_path, {});
    m_sqlite = std::exchange(other.m_sqlite, nullptr);
    m_dialect = std::exchange(other.m_dialect, Dialect());
    m_server = std::exchange(other.m_server, {});
    m_depth = std::exchange(other.m_depth, 0);
    m_innerRolledBack = std::exchange(other.m_innerRolledBack, false);
    m_readOnly = std::exchange(other.m_readOnly, false);
    m_damaged = std::exchange(other.m_damaged, false);
    m_damage = std::exchange(other.m_damage, {});
    m_lost = std::exchange(other.m_lost, false);
    m_busyMs = std::exchange(other.m_busyMs, -1);
    m_writeCheck = std::move(other.m_writeCheck);
    m_file = std::move(other.m_file);
    return *this;
}

bool Database::open(const QString& path, QString* error)
{
    close();
    auto fail = [&](const QString& msg) { return failed(msg, error); };
    if (const QString why = refusal(path); !why.isEmpty())
        return fail(why);
    QString openError;
    if (!connectTo(path, false, &openError))
        return fail(QStringLiteral("The data file \"%1\" cannot be opened: %2").arg(path, openError));
    // Nothing below writes until every check has passed: a refused file stays as it was.
    bool identified = false;
    try {
        setBusyTimeout(BusyTimeoutMs);
        // A page cache of up to 32 MB instead of SQLite's 2 MB: a busy item's or party's lines
        // spread over a large book stay in memory between one look and the next.
        exec(QStringLiteral("PRAGMA cache_size = -32768"));
        if (scalar(QStringLiteral("PRAGMA application_id")).toInt() != ApplicationId) {
            if (scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt() == 0)
                return fail(neverCompleted(path));
            return fail(notOurs(path));
        }
        identified = true;
        const QString damage = checkContents(QFileInfo(path).size() <= PageCheckLimit);
        if (!damage.isEmpty())
            return fail(damagedText(damage));
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        query(QStringLiteral("PRAGMA journal_mode = WAL"));
    } catch (const DbError& e) {
        // A file SQLite cannot read is ours when its header says so.
        if (!identified && m_file.header() && m_file.header()->applicationId != quint32(ApplicationId))
            return fail(notOurs(path).chopped(1) + QStringLiteral(" (%1).").arg(e.text()));
        if (m_damaged)
            return fail(e.text());
        return fail(QStringLiteral("The data file \"%1\" cannot be opened: %2").arg(path, e.text()));
    }
    return true;
}

bool Database::openForCreate(const QString& path, QString* error)
{
    close();
    QString openError;
    if (!connectTo(path, true, &openError))
        return failed(openError, error);
    // SQLite has made the file by now; there is nothing to read in a new one.
    m_file = DataFiles::OpenFile::hold(path, false);
    try {
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        query(QStringLiteral("PRAGMA journal_mode = WAL"));
        setBusyTimeout(BusyTimeoutMs);
    } catch (const DbError& e) {
        return failed(e.text(), error);
    }
    return true;
}

// A failed open tells why and leaves nothing open.
bool Database::failed(const QString& why, QString* error)
{
    if (error)
        *error = why;
    close();
    return false;
}

bool Database::open(const ServerBook& book, const QString& password, QString* error)
{
    close();
    auto fail = [&](const QString& msg) { return failed(msg, error); };
    QString openError;
    if (!connectTo(book, password, &openError))
        return fail(openError);
    try {
        setBusyTimeout(BusyTimeoutMs);
        if (const QString why = serverRefusal(); !why.isEmpty())
            return fail(why);
        if (const QString missing = checkContents(false); !missing.isEmpty())
            return fail(QStringLiteral("The server book %1 is not complete: %2.").arg(book.name(), missing));
    } catch (const DbError& e) {
        return fail(e.text());
    }
    return true;
}

bool Database::openForCreate(const ServerBook& book, const QString& password, QString* error)
{
    close();
    QString openError;
    if (!connectTo(book, password, &openError))
        return failed(openError, error);
    try {
        setBusyTimeout(BusyTimeoutMs);
    } catch (const DbError& e) {
        return failed(e.text(), error);
    }
    return true;
}

// Why a server database is not a book to open; empty when it is one.
QString Database::serverRefusal() const
{
    const QString name = m_server.name();
    // Text compares byte by byte only in UTF-8, as it does in the data file.
    if (scalar(QStringLiteral("SELECT current_setting('server_encoding')"))
            .toString()
            .compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("The server book %1 is not in UTF-8: Brevora reads only books in UTF-8.")
            .arg(name);
    const int tables = scalar(Dialect::serverTableCount()).toInt();
    if (tables == 0)
        return QStringLiteral("The server book %1 is empty: make the book there with brevora-newdb first.")
            .arg(name);
    const bool marked =
        scalar(QStringLiteral("SELECT to_regclass('brevora_book') IS NOT NULL")).toBool() &&
        scalar(QStringLiteral("SELECT COUNT(*) FROM brevora_book WHERE application_id = ?"), {ApplicationId})
                .toInt() == 1;
    if (!marked)
        return QStringLiteral("The server database %1 is not a Brevora book.").arg(name);
    return {};
}

// Why a file must not be opened at all, told before SQLite touches it; empty when it may. Counts
// this connection on the file from here on.
QString Database::refusal(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("The data file \"%1\" does not exist.").arg(path);
    if (!fi.isFile() || !fi.isReadable())
        return QStringLiteral("The data file \"%1\" cannot be read.").arg(path);
    if (fi.size() == 0)
        return neverCompleted(path);
    m_file = DataFiles::OpenFile::hold(path);
    // A file a connection here has just made has no header read: SQLite checks it.
    if (m_file.header() && !m_file.header()->sqlite)
        return notOurs(path);
    // SQLite opens a file it may not write read-only, and in a folder it may not write it cannot
    // make its work files: either way the first save would fail, and read-only work files left
    // behind would block the book even once it is writable again.
    auto writable = [this](const QString& p) {
        return m_writeCheck ? m_writeCheck(p) : QFileInfo(p).isWritable();
    };
    if (!writable(path))
        return QStringLiteral("The data file \"%1\" is read-only. Brevora must be able to write to it: make "
                              "it writable and start again.")
            .arg(path);
    if (!writable(fi.absolutePath()))
        return QStringLiteral(
                   "The folder \"%1\" that holds the data file \"%2\" is read-only. Brevora must be "
                   "able to make its work files there: make the folder writable and start again.")
            .arg(fi.absolutePath(), path);
    for (const QString& work : DataFiles::workFiles(path)) {
        if (QFileInfo::exists(work) && !writable(work))
            return QStringLiteral("The file \"%1\" beside the data file \"%2\" is read-only. Brevora must be "
                                  "able to write to it: make it writable and start again.")
                .arg(work, path);
    }
    return {};
}

// What is wrong with an opened file of ours; empty when nothing is. The page check reads every
// page, so it runs only when asked.
QString Database::checkContents(bool pageCheck) const
{
    // A large book whose schema has not changed since the last start found it whole. (A server
    // book's tables are looked at every time: one read of its catalog.)
    if (!pageCheck && !m_dialect.isServer() && KeptBalances::stamped(*this))
        return {};
    const Tables have = tablesOf(*this);
    for (const Table& wanted : schemaTables()) {
        // Kept balances are derived from the lines: the start-up repairs make them when missing.
        if (KeptBalances::isKeptTable(wanted.name))
            continue;
        const auto found = have.constFind(wanted.name.toLower());
        if (found == have.cend())
            return QStringLiteral("the table \"%1\" is missing").arg(wanted.name);
        for (const QString& column : wanted.columns)
            if (!found->columns.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("the column \"%1\" of the table \"%2\" is missing")
                    .arg(column, wanted.name);
    }
    if (!pageCheck)
        return {};
    const Recordset r = query(QStringLiteral("PRAGMA quick_check"));
    const QString report = r.isEmpty() ? QString() : r.value(0, 0).toString();
    if (r.recordCount() == 1 && report == QLatin1String("ok"))
        return {};
    // The first finding is enough to tell; the rest would only fill the message.
    QString first;
    for (const QString& line : report.split('\n'))
        if (!line.startsWith(QLatin1String("***")) && !line.trimmed().isEmpty()) {
            first = line.trimmed();
            break;
        }
    return QStringLiteral("its pages fail the integrity check (%1)").arg(first);
}

bool Database::connectTo(const ServerBook& book, const QString& password, QString* error)
{
    m_name = QStringLiteral("brevora-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QString openError;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(book.host);
        db.setPort(book.port);
        db.setDatabaseName(book.database);
        db.setUserName(book.user);
        db.setPassword(password);
        // The server's notices (a trigger dropped that was not there) are no failures: not shown.
        // A workstation reads a page of rows or sums of kept rows: parallel workers cost more to
        // start than they save there (a ledger's first page took three times as long), and they
        // come out of the pool the other workstations share. Nor is a statement compiled to
        // machine code: its estimate passes the threshold on a year's open items, and the
        // compiling took longer than the run (68 of the aging report's 180 ms).
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=Brevora;"
                                            "options='-cclient_min_messages=warning"
                                            " -cmax_parallel_workers_per_gather=0 -cjit=off'"));
        if (!db.isValid())
            openError =
                QStringLiteral("The PostgreSQL driver of Qt (Debian's libqt6sql6-psql) is not installed.");
        else if (!db.open()) {
            // The server's own words never hold the password; they tell which failure this is.
            const QString said = db.lastError().databaseText() + ' ' + db.lastError().driverText();
            if (said.contains(QLatin1String("password authentication failed")) ||
                said.contains(QLatin1String("no password supplied")))
                openError = wrongPasswordText(book);
            else if (said.contains(QLatin1String("does not exist")) &&
                     said.contains(QLatin1String("database")))
                openError = QStringLiteral("The database \"%1\" does not exist on the server %2:%3.")
                                .arg(book.database, book.host)
                                .arg(book.port);
            else if (said.contains(QLatin1String("authentication")) ||
                     said.contains(QLatin1String("pg_hba.conf")))
                openError = QStringLiteral("The server %1:%2 refused the user \"%3\": %4")
                                .arg(book.host)
                                .arg(book.port)
                                .arg(book.user, db.lastError().databaseText().trimmed());
            else
                openError = unreachableText(book);
        }
    }
    if (!openError.isEmpty()) {
        if (error)
            *error = openError;
        return false;
    }
    m_dialect = Dialect(Dialect::Engine::Postgres);
    m_server = book;
    return true;
}

void Database::settleEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Its allocation counters take a lock at every allocation and nothing here reads them:
        // reading a book's schema at each open costs a fifth less without them.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        SqliteMemory::install();
    });
}

bool Database::connectTo(const QString& path, bool create, QString* error)
{
    settleEngine();
    m_name = QStringLiteral("brevora-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QString openError;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Without create the driver must not make a new empty file out of a bad path.
        db.setConnectOptions(create ? QString() : QStringLiteral("QSQLITE_OPEN_READWRITE"));
        if (!db.open())
            openError = db.lastError().text();
    } // the handle must be gone before a failed connection is removed
    if (!openError.isEmpty()) {
        if (error)
            *error = openError;
        return false;
    }
    m_path = path;
    const QVariant h = handle().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_sqlite = *static_cast<sqlite3* const*>(h.constData());
    return true;
}

QString Database::damagedText(const QString& detail) const
{
    return QStringLiteral("The data file \"%1\" is damaged: %2. Brevora writes nothing to it; put back the "
                          "file from a back-up.")
        .arg(m_path, detail);
}

DbError Database::failure(const QSqlError& error, const QString& sql) const
{
    if (m_dialect.isServer()) {
        if (isServerBusy(error)) {
            qWarning("Busy server book: %s [%s]", qPrintable(error.text()), qPrintable(sql));
            return DbError(BusyMessage, true);
        }
        if (isServerGone(error)) {
            qWarning("Server book gone: %s", qPrintable(error.text()));
            m_lost = true;
            return DbError(unreachableText(m_server));
        }
        return DbError(error.text() + QStringLiteral(" [") + sql + ']');
    }
    if (isBusy(error)) {
        // The statement is for us, not for the user.
        qWarning("Busy data file: %s [%s]", qPrintable(error.text()), qPrintable(sql));
        return DbError(BusyMessage, true);
    }
    if (!isDamage(error))
        return DbError(error.text() + QStringLiteral(" [") + sql + ']');
    if (!m_damaged) {
        m_damaged = true;
        m_damage = error.databaseText();
        // SQLite itself then refuses every write on this connection, whoever asks.
        QSqlQuery(handle()).exec(QStringLiteral("PRAGMA query_only = 1"));
    }
    return DbError(damagedText(m_damage));
}

void Database::refuseWriteIfDamaged() const
{
    if (m_damaged)
        throw DbError(damagedText(m_damage));
}

QVariantList Database::bound(const QVariantList& params) const
{
    if (!m_dialect.isServer())
        return params;
    // Yes/no columns hold 1/0 on both engines; the server's driver would send a bool as TRUE.
    QVariantList out = params;
    for (QVariant& v : out)
        if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? 1 : 0;
    return out;
}

void Database::command(const QString& sql) const
{
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw failure(q.lastError(), sql);
}

namespace {
// The server prepares only these; anything else (CREATE, DROP, SET…) runs as it is.
bool preparable(const QString& sql)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}

// Whether a statement that is not prepared may change what a kept statement reads: a change to the
// schema, or a block that makes one. A refresh of the planner's figures or a setting changes
// nothing a statement reads, and the statements made on the connection stay.
bool reshapes(const QString& sql)
{
    static const QRegularExpression ddl(
        QStringLiteral("^\\s*(CREATE|ALTER|DROP|TRUNCATE)\\b|\\b(CREATE|ALTER|DROP)\\s+(TABLE|VIEW)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}
} // namespace

// Outside a transaction only: work the lost connection was in the middle of is gone with it, and
// its caller is told so.
void Database::reconnectIfLost() const
{
    if (!m_lost || m_depth > 0)
        return;
    m_prepared.clear();
    m_serverStatements.clear();
    QSqlDatabase db = handle();
    db.close();
    if (!db.open())
        return; // still gone: the statement fails and tells so
    m_lost = false;
    if (m_busyMs >= 0)
        command(QStringLiteral("SET lock_timeout = %1").arg(m_busyMs));
}

namespace {
// Prepared in the engine's form, its values bound, and run.
template <class Fail>
QSqlQuery executed(QSqlQuery q, const QString& statement, const QVariantList& values, const Fail& fail)
{
    if (!q.prepare(statement))
        throw fail(q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw fail(q.lastError());
    return q;
}
} // namespace

QSqlQuery Database::run(const QString& sql, const QVariantList& params) const
{
    reconnectIfLost();
    if (m_dialect.isServer() && !preparable(sql)) {
        if (!params.isEmpty())
            throw DbError(QStringLiteral("A statement of this kind takes no values [") + sql + ']');
        // A change to the tables would leave a kept statement reading rows of the old shape, which
        // the server refuses.
        if (reshapes(sql)) {
            m_prepared.clear();
            if (const QString forget = ServerReader::forgetting(m_serverStatements); !forget.isEmpty()) {
                QSqlQuery f(handle());
                if (!f.exec(forget))
                    throw failure(f.lastError(), forget);
            }
            m_serverStatements.clear();
        }
        QSqlQuery q(handle());
        if (!q.exec(m_dialect.statement(sql)))
            throw failure(q.lastError(), sql);
        return q;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    return executed(std::move(q), m_dialect.statement(sql), bound(params),
                    [this, &sql](const QSqlError& e) { return failure(e, sql); });
}

void Database::close()
{
    m_prepared.clear();
    m_serverStatements.clear();
    if (!m_name.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Only once SQLite has let go of the file.
    m_file = {};
    m_name.clear();
    m_path.clear();
    m_sqlite = nullptr;
    m_dialect = Dialect();
    m_server = {};
    m_depth = 0;
    m_readOnly = false;
    m_damaged = false;
    m_damage.clear();
    m_lost = false;
    m_busyMs = -1;
}

bool Database::isOpen() const
{
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

Recordset Database::query(const QString& sql, const QVariantList& params) const
{
    return queryWhile(sql, params, {});
}

Recordset Database::queryWhile(const QString& sql, const QVariantList& params, const KeepRow& keep) const
{
    if (std::optional<Recordset> read = SqliteReader::read(m_sqlite, sql, params, keep))
        return std::move(*read);
    if (std::optional<Recordset> read = serverRead(sql, params, keep))
        return std::move(*read);
    QSqlQuery q = run(sql, params);
    QStringList columns;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    QList<Recordset::Row> rows;
    while (q.next()) {
        Recordset::Row row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        if (keep && !keep(rows, row))
            return Recordset(columns, rows);
        rows << row;
    }
    // A row that cannot be read ends the loop like the last one: it must not pass for the end.
    if (q.lastError().isValid())
        throw failure(q.lastError(), sql);
    return Recordset(columns, rows);
}

std::optional<Recordset> Database::serverRead(const QString& sql, const QVariantList& params,
                                              const KeepRow& keep) const
{
    if (!m_dialect.isServer())
        return std::nullopt;
    reconnectIfLost();
    pg_conn* const connection = serverHandle();
    if (!connection)
        return std::nullopt;
    return ServerReader::read(connection, serverText(sql), bound(params), keep,
                              [this, &sql](const QSqlError& e) { return failure(e, sql); }, m_serverStatements);
}

pg_conn* Database::serverHandle() const
{
    const QVariant driver = handle().driver()->handle();
    // The driver names the type by its struct.
    const char* type = driver.typeName();
    if (qstrcmp(type, "pg_conn*") != 0 && qstrcmp(type, "PGconn*") != 0)
        return nullptr;
    return *static_cast<pg_conn* const*>(driver.constData());
}

QString Database::serverText(const QString& sql) const
{
    // Made once: the same few texts are read again and again.
    static thread_local QHash<QString, QString> texts;
    auto it = texts.find(sql);
    if (it == texts.end()) {
        if (texts.size() >= 512)
            texts.clear();
        it = texts.insert(sql, m_dialect.statement(sql));
    }
    return *it;
}

void Database::scan(const QString& sql, const QVariantList& params,
                    const std::function<void(const ScanRow&)>& each) const
{
    if (SqliteReader::scan(m_sqlite, sql, params, each))
        return;
    if (m_dialect.isServer()) {
        reconnectIfLost();
        if (pg_conn* handle = serverHandle();
            handle && ServerReader::scan(handle, serverText(sql), bound(params), each,
                                         [this, &sql](const QSqlError& e) { return failure(e, sql); },
                                         m_serverStatements))
            return;
    }
    // Row by row as the driver reads them, none kept.
    QSqlQuery q = run(sql, params);
    const int columns = q.record().count();
    QList<QVariant> values(columns);
    QList<QByteArray> texts(columns);
    while (q.next()) {
        for (int i = 0; i < columns; ++i) {
            values[i] = q.value(i);
            texts[i] = values[i].toString().toUtf8();
        }
        each(ScanRow(texts, values));
    }
    if (q.lastError().isValid())
        throw failure(q.lastError(), sql);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const
{
    if (const std::optional<Recordset> read = serverRead(sql, params, {}))
        return read->isEmpty() ? QVariant() : read->value(0, 0);
    QSqlQuery q = run(sql, params);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        throw failure(q.lastError(), sql);
    return {};
}

int Database::exec(const QString& sql, const QVariantList& params) const
{
    refuseWriteIfDamaged();
    return write(sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); }).toInt();
}

QVariant Database::write(const QString& sql, const QVariantList& params,
                         const std::function<QVariant(QSqlQuery&)>& result) const
{
    reconnectIfLost();
    if (m_dialect.isServer() && !preparable(sql)) {
        QSqlQuery q = run(sql, params);
        return result(q);
    }
    // A bounded set: the texts that write are few and fixed, but nothing must grow without end.
    constexpr int MostPrepared = 128;
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        if (m_prepared.size() >= MostPrepared)
            m_prepared.clear();
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        if (!q.prepare(m_dialect.statement(sql)))
            throw failure(q.lastError(), sql);
        it = m_prepared.insert(sql, q);
    }
    QSqlQuery& q = *it;
    // Reset after use, so that the kept statement holds nothing that would stand in a later
    // statement's way.
    const auto reset = qScopeGuard([&q] { q.finish(); });
    const QVariantList values = bound(params);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw failure(q.lastError(), sql);
    return result(q);
}

QString Database::marks(qsizetype count)
{
    QString out;
    for (qsizetype i = 0; i < count; ++i)
        out += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return out;
}

QString Database::insertSql(const QString& table, const QStringList& columns)
{
    QStringList quotedCols;
    for (const QString& c : columns)
        quotedCols << quoted(c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table), quotedCols.join(','), marks(columns.size()));
}

qint64 Database::insert(const QString& table, const QStringList& columns, const QVariantList& values) const
{
    const QString sql = insertSql(table, columns);
    refuseWriteIfDamaged();
    if (m_dialect.isServer()) {
        // The key the server gave, as SQLite gives its row id: the table's whole-number key.
        const QString key = SqlResource::integerKey(table);
        if (key.isEmpty()) {
            exec(sql, values);
            return 0;
        }
        return write(sql + QStringLiteral(" RETURNING ") + quoted(key), values,
                     [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); })
            .toLongLong();
    }
    return write(sql, values, [](QSqlQuery& q) { return q.lastInsertId(); }).toLongLong();
}

QList<qint64> Database::insertRows(const QString& table, const QStringList& columns,
                                   const QList<QVariantList>& rows) const
{
    QList<qint64> keys;
    if (!m_dialect.isServer() || rows.size() < 2) {
        for (const QVariantList& row : rows)
            keys << insert(table, columns, row);
        return keys;
    }
    refuseWriteIfDamaged();
    const QString key = SqlResource::integerKey(table);
    const QString head = insertSql(table, columns).section(QStringLiteral(" VALUES "), 0, 0);
    const QString one = u'(' + marks(columns.size()) + u')';
    // The server takes at most 65,535 bound values in a statement.
    const qsizetype perStatement = std::max<qsizetype>(1, 60000 / std::max<qsizetype>(1, columns.size()));
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const qsizetype n = std::min(perStatement, rows.size() - from);
        QStringList values;
        QVariantList params;
        for (qsizetype i = from; i < from + n; ++i) {
            values << one;
            params += rows[i];
        }
        const QString sql = head + QStringLiteral(" VALUES ") + values.join(u',');
        if (key.isEmpty()) {
            exec(sql, params);
            keys += QList<qint64>(n, 0);
            continue;
        }
        QList<qint64> given;
        write(sql + QStringLiteral(" RETURNING ") + quoted(key), params, [&given](QSqlQuery& q) {
            while (q.next())
                given << q.value(0).toLongLong();
            return QVariant();
        });
        // The keys are drawn in the rows' order; the order they come back in is not promised.
        std::sort(given.begin(), given.end());
        keys += given;
    }
    return keys;
}

int Database::updateByKey(const QString& table, const QString& keyColumn, const QVariant& key,
                          const QStringList& columns, const QVariantList& values) const
{
    QStringList sets;
    for (const QString& c : columns)
        sets << quoted(c) + QStringLiteral("=?");
    QVariantList params = values;
    params << key;
    return exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(quoted(table), sets.join(','), quoted(keyColumn)),
        params);
}

int Database::removeByKey(const QString& table, const QString& keyColumn, const QVariant& key) const
{
    return exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoted(table), quoted(keyColumn)), {key});
}

void Database::execScript(const QString& script) const
{
    refuseWriteIfDamaged();
    // Statements end with ';' at the end of a line; '--' lines are comments.
    QString current;
    const QStringList lines = script.split('\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QStringLiteral("--")) || (line.isEmpty() && current.isEmpty()))
            continue;
        current += raw + '\n';
        if (line.endsWith(';')) {
            QSqlQuery q(handle());
            if (!q.exec(m_dialect.statement(current)))
                throw failure(q.lastError(), current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        throw DbError(QStringLiteral("Unterminated statement: ") + current.trimmed());
}

void Database::setBusyTimeout(int ms) const
{
    // On the server a lock not had within the wait fails the statement, as a busy file does.
    if (m_dialect.isServer()) {
        m_busyMs = ms;
        return command(QStringLiteral("SET lock_timeout = %1").arg(ms));
    }
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

void Database::begin(bool write, bool undoInMemory)
{
    if (write)
        refuseWriteIfDamaged();
    if (m_depth == 0) {
        // A write is taken as one at once, so that it waits its turn: a read that turns into a
        // write while another connection writes fails at once, whatever the busy wait.
        if (m_dialect.isServer()) {
            reconnectIfLost();
            beginOnServer(write);
        } else {
            // SQLite decides where undo records go as a transaction begins. Changing it drops the
            // connection's temporary tables and triggers, so it is left alone while any exist.
            if (undoInMemory && m_sqlite && !holdsTemporaryObjects()) {
                run(QStringLiteral("PRAGMA temp_store = MEMORY"), {});
                m_undoInMemory = true;
            }
            try {
                run(write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
            } catch (...) {
                endUndoInMemory();
                throw;
            }
        }
        m_innerRolledBack = false;
        m_readOnly = !write;
    } else if (write && m_readOnly) {
        throw DbError(QStringLiteral("A write was started inside a transaction that only reads."));
    }
    ++m_depth;
}

// A write waits for the book's one writer lock, as SQLite's BEGIN IMMEDIATE does, so that numbers
// and duplicate tests decided inside it hold; a read sees one moment of the book.
void Database::beginOnServer(bool write)
{
    if (!write) {
        command(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        return;
    }
    command(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
    try {
        command(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ApplicationId));
    } catch (const DbError&) {
        handle().rollback();
        throw;
    }
}

bool Database::holdsTemporaryObjects() const
{
    // SQLite opens the connection's temporary database with its first temporary object.
    return sqlite3_db_filename(m_sqlite, "temp") != nullptr;
}

void Database::endUndoInMemory()
{
    // Temporary objects made inside the save stay, and with them the memory store; so does a
    // failed reset, which changes only where later undo records go.
    if (!std::exchange(m_undoInMemory, false) || !m_sqlite || holdsTemporaryObjects())
        return;
    try {
        run(QStringLiteral("PRAGMA temp_store = DEFAULT"), {});
    } catch (const DbError&) {
    }
}

void Database::commit()
{
    if (--m_depth > 0)
        return;
    const auto restore = qScopeGuard([this] { endUndoInMemory(); });
    // Work that an inner piece gave up on must not be committed by the outer one.
    if (m_innerRolledBack) {
        handle().rollback();
        throw DbError(QStringLiteral("The work was cancelled and nothing was saved."));
    }
    if (m_damaged) {
        handle().rollback();
        refuseWriteIfDamaged();
    }
    if (!handle().commit()) {
        const QSqlError err = handle().lastError();
        handle().rollback();
        throw m_dialect.isServer() || isDamage(err) || isBusy(err) ? failure(err, QStringLiteral("COMMIT"))
                                                                   : DbError(err.text());
    }
}

void Database::rollback()
{
    if (--m_depth == 0) {
        handle().rollback();
        endUndoInMemory();
    } else
        m_innerRolledBack = true;
}

Transaction::Transaction(const Database& db, Kind kind) : m_db(const_cast<Database&>(db))
{
    m_db.begin(kind != Kind::Read, kind == Kind::Save);
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}
