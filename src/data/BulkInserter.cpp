/*
 * Inserts rows one at a time, through cached prepared statements on a data file and through the
 * Database's own insert on a server book. The key, a table and its columns in one string, picks
 * the statement: the first insert with a key prepares it, later ones only bind new values. A null
 * SQLite handle is what sends a row down the server path. SQLite failures are thrown as DbError
 * with the statement's text.
 */
#include "data/BulkInserter.h"

#include "data/Database.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

[[noreturn]] void fail(sqlite3* handle, const QString& sql)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral("\n") + sql);
}

int bind(sqlite3_stmt* stmt, int index, const BulkInserter::Value& v)
{
    switch (v.kind) {
    case BulkInserter::Value::Int:
        return sqlite3_bind_int64(stmt, index, v.i);
    case BulkInserter::Value::Double:
        return sqlite3_bind_double(stmt, index, v.d);
    case BulkInserter::Value::Text:
        // The row outlives the statement's step.
        return sqlite3_bind_text(stmt, index, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
    case BulkInserter::Value::Null:
        break;
    }
    return sqlite3_bind_null(stmt, index);
}

// As the driver would be given it; a null text binds as NULL.
QVariant variantOf(const BulkInserter::Value& v)
{
    switch (v.kind) {
    case BulkInserter::Value::Int:
        return qlonglong(v.i);
    case BulkInserter::Value::Double:
        return v.d;
    case BulkInserter::Value::Text:
        return QString::fromUtf8(v.text);
    case BulkInserter::Value::Null:
        break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

BulkInserter::BulkInserter(const Database& db) : m_db(db), m_handle(db.sqliteHandle())
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("The book is not open."));
}

BulkInserter::~BulkInserter()
{
    // SQLite cannot fully close a connection while statements on it remain, so this object must go
    // before the connection does.
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
}

// With the key "Lines:TranNo,Debit" the table is Lines and the values must follow the order
// TranNo, Debit. Given replaceAt 0 and replacement 42, 42 is bound as TranNo and values[0] is
// ignored; an index outside the row, such as -1, replaces nothing.
qint64 BulkInserter::insert(const QString& key, const std::vector<Value>& values, int replaceAt,
                            qint64 replacement)
{
    if (!m_handle)
        return insertOnServer(key, values, replaceAt, replacement);
    sqlite3_stmt* stmt = m_statements.value(key);
    if (!stmt) {
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        const QString sql = Database::insertSql(key.left(colon), key.mid(colon + 1).split(QLatin1Char(',')));
        if (sqlite3_prepare_v3(m_handle, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            fail(m_handle, sql);
        m_statements.insert(key, stmt);
    }
    for (int i = 0; i < int(values.size()); ++i)
        if ((i == replaceAt ? sqlite3_bind_int64(stmt, i + 1, replacement) : bind(stmt, i + 1, values[i])) !=
            SQLITE_OK)
            fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    const int rc = sqlite3_step(stmt);
    // Done before rc is judged, so that a failed row leaves the cached statement ready for the
    // next one. Clearing also drops the pointers into this row's text.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
        fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    return sqlite3_last_insert_rowid(m_handle);
}

qint64 BulkInserter::insertOnServer(const QString& key, const std::vector<Value>& values, int replaceAt,
                                    qint64 replacement)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    QVariantList bound;
    bound.reserve(qsizetype(values.size()));
    for (int i = 0; i < int(values.size()); ++i)
        bound << (i == replaceAt ? QVariant(qlonglong(replacement)) : variantOf(values[i]));
    return m_db.insert(key.left(colon), key.mid(colon + 1).split(QLatin1Char(',')), bound);
}
