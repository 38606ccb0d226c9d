#include "data/Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QAtomicInt connectionCounter;

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + ']');
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + ']');
    return q;
}
} // namespace

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, QString* error)
{
    return openImpl(path, false, error);
}

bool Database::openForCreate(const QString& path, QString* error)
{
    return openImpl(path, true, error);
}

bool Database::openImpl(const QString& path, bool create, QString* error)
{
    close();
    auto fail = [&](const QString& msg) {
        if (error)
            *error = msg;
        close();
        return false;
    };
    const QFileInfo fi(path);
    if (!create) {
        if (!fi.exists())
            return fail(QStringLiteral("The data file \"%1\" does not exist.").arg(path));
        if (!fi.isFile() || !fi.isReadable())
            return fail(QStringLiteral("The data file \"%1\" cannot be read.").arg(path));
    }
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
    if (!openError.isEmpty())
        return fail(QStringLiteral("The data file \"%1\" cannot be opened: %2").arg(path, openError));
    m_path = path;
    try {
        if (!create) {
            // Reading the header also tells a file that is not a database at all.
            const int appId = scalar(QStringLiteral("PRAGMA application_id")).toInt();
            if (appId != ApplicationId)
                return fail(QStringLiteral("The data file \"%1\" is not a Brevora database.").arg(path));
        }
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        query(QStringLiteral("PRAGMA journal_mode = WAL"));
        exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    } catch (const DbError& e) {
        return fail(
            QStringLiteral("The data file \"%1\" is not a Brevora database (%2).").arg(path, e.text()));
    }
    return true;
}

void Database::close()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
    m_depth = 0;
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
    QSqlQuery q = prepared(handle(), sql, params);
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
        rows << row;
    }
    return Recordset(columns, rows);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = prepared(handle(), sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int Database::exec(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = prepared(handle(), sql, params);
    return q.numRowsAffected();
}

qint64 Database::insert(const QString& table, const QStringList& columns, const QVariantList& values) const
{
    QStringList quotedCols, marks;
    for (const QString& c : columns) {
        quotedCols << quoted(c);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), quotedCols.join(','), marks.join(','));
    QSqlQuery q = prepared(handle(), sql, values);
    return q.lastInsertId().toLongLong();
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
            if (!q.exec(current))
                throw DbError(q.lastError().text() + QStringLiteral(" [") + current.trimmed() + ']');
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        throw DbError(QStringLiteral("Unterminated statement: ") + current.trimmed());
}

void Database::begin()
{
    if (m_depth == 0) {
        if (!handle().transaction())
            throw DbError(handle().lastError().text());
        m_innerRolledBack = false;
    }
    ++m_depth;
}

void Database::commit()
{
    if (--m_depth > 0)
        return;
    // Work that an inner piece gave up on must not be committed by the outer one.
    if (m_innerRolledBack) {
        handle().rollback();
        throw DbError(QStringLiteral("The work was cancelled and nothing was saved."));
    }
    if (!handle().commit()) {
        const QString err = handle().lastError().text();
        handle().rollback();
        throw DbError(err);
    }
}

void Database::rollback()
{
    if (--m_depth == 0)
        handle().rollback();
    else
        m_innerRolledBack = true;
}

Transaction::Transaction(const Database& db) : m_db(const_cast<Database&>(db))
{
    m_db.begin();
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
