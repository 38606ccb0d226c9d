#pragma once

#include "data/ConnectionSettings.h"
#include "data/DataFiles.h"
#include "data/Dialect.h"
#include "data/Recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;
struct pg_result;
struct pg_conn;
class QSqlQuery;

// A row of Database::scan(), its values read where they lie as they are asked for: a text is a
// view valid until the next row.
class ScanRow
{
public:
    explicit ScanRow(sqlite3_stmt* statement) : m_statement(statement) {}
    explicit ScanRow(const QList<QByteArray>& texts, const QList<QVariant>& values)
        : m_texts(&texts), m_values(&values)
    {
    }
    // A row of a server result.
    explicit ScanRow(const pg_result* result, int row) : m_server(result), m_row(row) {}
    double real(int column) const; // a missing value counting 0
    qint64 integer(int column) const; // likewise
    QByteArrayView text(int column) const;
    // The value as query() gives it.
    QVariant value(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    const pg_result* m_server = nullptr;
    int m_row = 0;
    const QList<QByteArray>* m_texts = nullptr;
    const QList<QVariant>* m_values = nullptr;
};

// A database error, carrying the driver's text. Windows catch it and tell the user.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& what, bool busy = false)
        : std::runtime_error(what.toStdString()), m_busy(busy)
    {
    }
    QString text() const { return QString::fromStdString(what()); }
    // Another connection kept the book locked for longer than the busy wait; nothing was changed.
    bool busy() const { return m_busy; }

private:
    bool m_busy = false;
};

// One connection to the book: the data file, or a book on a database server. Every value goes in
// as a bound parameter; identifiers come only from fixed lists in the code. Failures throw DbError.
class Database
{
public:
    // Marks a data file as ours (PRAGMA application_id), so that a stray SQLite file is refused.
    static constexpr int ApplicationId = 0x42525652; // "BRVR"

    // How long a write waits for another connection's write to end before it gives up.
    static constexpr int BusyTimeoutMs = 5000;

    inline static const QString BusyMessage = QStringLiteral(
        "The data file is busy: another user is saving. Nothing was changed; try again in a moment.");

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Hands an open connection over (the login's to the main window); never inside a transaction.
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    // The page-by-page check at open reads the whole file: a 375 MB book took 1.3 s with the file
    // cached and 6.7 s from disk, a 31 MB one 0.15 s and up to 1 s. Larger files than this get only
    // the cheap checks (header, tables and columns) at open; damage met later still stops writing.
    static constexpr qint64 PageCheckLimit = 16LL * 1024 * 1024;

    // Opens an existing Brevora data file. Never creates one, and writes nothing to a file it
    // refuses: a missing, unreadable, empty, foreign, read-only or damaged file (a table or
    // column of the schema missing, damaged pages) fails with a message naming it.
    bool open(const QString& path, QString* error = nullptr);
    // Opens (creating) a file for the data-file maker only.
    bool openForCreate(const QString& path, QString* error = nullptr);
    // Opens the book in a server database as `book.user` with `password`. Refuses a database that
    // is not a complete Brevora book; a wrong password, a missing database and a server that
    // cannot be reached are told as such (the password itself never).
    bool open(const ServerBook& book, const QString& password, QString* error = nullptr);
    // Connects to a server database for the book maker only.
    bool openForCreate(const ServerBook& book, const QString& password, QString* error = nullptr);
    void close();
    bool isOpen() const;
    // The data file; empty for a server book.
    QString path() const { return m_path; }
    // Which book this is, as the login tells it: the data file, or "user@host:port/database".
    QString bookName() const { return m_dialect.isServer() ? m_server.name() : m_path; }
    const Dialect& dialect() const { return m_dialect; }

    static QString unreachableText(const ServerBook& book)
    {
        return QStringLiteral("The server %1:%2 cannot be reached. Nothing was changed.")
            .arg(book.host)
            .arg(book.port);
    }
    static QString wrongPasswordText(const ServerBook& book)
    {
        return QStringLiteral("The password of the user \"%1\" on the server %2:%3 is wrong.")
            .arg(book.user, book.host)
            .arg(book.port);
    }
    QSqlDatabase handle() const;
    // SQLite's own handle of the connection, for the few paths that go round the driver; null on
    // a server book.
    sqlite3* sqliteHandle() const { return m_sqlite; }

    Recordset query(const QString& sql, const QVariantList& params = {}) const;
    // Reads rows in order while `keep` accepts the next one, given the rows taken so far; the
    // rest are never read (a list cut at a row that depends on the rows before it).
    using KeepRow = std::function<bool(const QList<Recordset::Row>& taken, const Recordset::Row& next)>;
    Recordset queryWhile(const QString& sql, const QVariantList& params, const KeepRow& keep) const;
    // Hands each row to `each` as it is read, without making values of it: for sums over many
    // rows. Throws DbError.
    void scan(const QString& sql, const QVariantList& params,
              const std::function<void(const ScanRow&)>& each) const;
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {}) const;
    // Inserts one row; returns the key the database assigned.
    qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values) const;
    // Inserts rows of the same columns; returns their keys in the rows' order. On the server they go
    // in one statement, so its triggers run once for them all and there is one round trip.
    QList<qint64> insertRows(const QString& table, const QStringList& columns,
                             const QList<QVariantList>& rows) const;
    int updateByKey(const QString& table, const QString& keyColumn, const QVariant& key,
                    const QStringList& columns, const QVariantList& values) const;
    int removeByKey(const QString& table, const QString& keyColumn, const QVariant& key) const;
    // Runs a script of statements separated by ';' at line ends (schema and seed files).
    void execScript(const QString& script) const;

    bool inTransaction() const { return m_depth > 0; }

    // The busy wait of this connection (tests shorten it).
    void setBusyTimeout(int ms) const;

    // Set once SQLite has reported the file damaged: from then on nothing is written to it and
    // every write fails with the damage message.
    bool isDamaged() const { return m_damaged; }

    // Whether this user may write a path (the data file, its folder, SQLite's files beside it).
    // Tests put a fake in place: root may write anything.
    using WriteCheck = std::function<bool(const QString& path)>;
    void setWriteCheck(WriteCheck check) { m_writeCheck = std::move(check); }

    static QString quoted(const QString& identifier) { return '"' + identifier + '"'; }

    // Settles SQLite's process-wide settings before its first connection; every opener of a data
    // file calls it first.
    static void settleEngine();

    // "?,?,?": the marks of `count` bound values, for an IN list or a row of values.
    static QString marks(qsizetype count);
    // INSERT INTO "table" ("a","b") VALUES (?,?): names from code, values bound.
    static QString insertSql(const QString& table, const QStringList& columns);

private:
    friend class Transaction;
    bool connectTo(const QString& path, bool create, QString* error);
    bool connectTo(const ServerBook& book, const QString& password, QString* error);
    QString serverRefusal() const;
    bool failed(const QString& why, QString* error);
    // A statement the server takes only unprepared (BEGIN, SET, LOCK).
    void command(const QString& sql) const;
    QVariantList bound(const QVariantList& params) const;
    QString refusal(const QString& path);
    QString checkContents(bool pageCheck) const;
    QSqlQuery run(const QString& sql, const QVariantList& params) const;
    // Runs a statement that returns no rows through its kept prepared form; gives what `result`
    // reads off it.
    QVariant write(const QString& sql, const QVariantList& params,
                   const std::function<QVariant(QSqlQuery&)>& result) const;
    DbError failure(const QSqlError& error, const QString& sql) const;
    // A query's rows read off the server connection's handle; nullopt on SQLite and where that
    // reader does not read the statement.
    std::optional<Recordset> serverRead(const QString& sql, const QVariantList& params,
                                        const KeepRow& keep) const;
    pg_conn* serverHandle() const;       // null where the driver gives none
    QString serverText(const QString& sql) const; // the statement as the server takes it
    QString damagedText(const QString& detail) const;
    void refuseWriteIfDamaged() const;
    void begin(bool write, bool undoInMemory = false);
    // Puts back SQLite's own place for undo records once the transaction that moved them ended.
    void endUndoInMemory();
    bool holdsTemporaryObjects() const; // SQLite only
    void beginOnServer(bool write);
    void commit();
    void rollback();

    QString m_name;
    QString m_path;
    Dialect m_dialect;
    ServerBook m_server;
    sqlite3* m_sqlite = nullptr;
    int m_depth = 0;
    bool m_innerRolledBack = false;
    bool m_readOnly = false; // the outermost transaction only reads
    bool m_undoInMemory = false; // the outermost transaction is a save's
    // Writing statements stay prepared, by their text: preparing an insert compiles the
    // kept-balance triggers with it, which costs more than running it.
    mutable QHash<QString, QSqlQuery> m_prepared;
    // The reads the server keeps made for this connection, by their text and kinds of values.
    mutable QHash<QByteArray, QByteArray> m_serverStatements;
    mutable bool m_damaged = false;
    mutable QString m_damage;
    // The server connection was lost (a restart, a network cut): connected again before the next
    // piece of work, with the busy wait set again.
    mutable bool m_lost = false;
    mutable int m_busyMs = -1;
    void reconnectIfLost() const;
    WriteCheck m_writeCheck;
    // Counted from before SQLite opens the file until after it closed it.
    DataFiles::OpenFile m_file;
};

// All rows of one piece of work in one database transaction: commit() makes them stay,
// anything else (an exception, an early return) rolls every one of them back.
// Nested transactions join the outer one.
class Transaction
{
public:
    // A write takes the file's write lock at once and waits its turn for it. A read sees one
    // moment of the file without waiting for anyone; nothing may be written inside it. A save is
    // a write of a document's rows: SQLite keeps each statement's undo record in memory for it,
    // not in a temporary file, since every stock line's kept sums pass the size that would spill.
    enum class Kind { Write, Read, Save };
    explicit Transaction(const Database& db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
