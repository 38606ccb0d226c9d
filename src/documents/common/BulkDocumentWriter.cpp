#include "documents/common/BulkDocumentWriter.h"

#include "data/Database.h"

#include <QDate>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

[[noreturn]] void fail(sqlite3* handle, const QString& sql)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral("\n") + sql);
}

// Binds a value as the program's SQL driver binds it, so that a row written here is the row
// save() writes: a null text or an invalid date is NULL, whole numbers and yes/no are
// integers, texts and dates are text.
int bind(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(stmt, index, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull())
            return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return sqlite3_bind_null(stmt, index);
        const QString s = d.toString(Qt::ISODate);
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    default:
        throw DbError(QStringLiteral("A value of type %1 cannot be written in bulk.")
                          .arg(QString::fromLatin1(v.typeName())));
    }
}

} // namespace

BulkDocumentWriter::BulkDocumentWriter(const Database& db) : m_db(db)
{
    const QVariant h = db.handle().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3* const*>(h.constData());
    if (!m_handle)
        throw DbError(QStringLiteral("The data file is not open."));
}

BulkDocumentWriter::~BulkDocumentWriter()
{
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
}

SaveResult BulkDocumentWriter::add(const PostedDocument& doc)
{
    if (!m_db.inTransaction())
        throw DbError(QStringLiteral("Documents written in bulk need the caller's transaction."));
    if (m_db.isDamaged())
        throw DbError(QStringLiteral("The data file is damaged; nothing more is written to it."));
    return DocumentStore::writeNew(
        doc, [this](const QString& table, const QStringList& columns, const QVariantList& values) {
            return insert(table, columns, values);
        });
}

qint64 BulkDocumentWriter::insert(const QString& table, const QStringList& columns,
                                  const QVariantList& values)
{
    // Names were checked by the store before any row is written.
    const QString key = table + QLatin1Char(':') + columns.join(QLatin1Char(','));
    sqlite3_stmt* stmt = m_statements.value(key);
    if (!stmt) {
        const QString sql = Database::insertSql(table, columns);
        if (sqlite3_prepare_v3(m_handle, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            fail(m_handle, sql);
        m_statements.insert(key, stmt);
    }
    for (int i = 0; i < values.size(); ++i)
        if (bind(stmt, i + 1, values[i]) != SQLITE_OK)
            fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
        fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    return sqlite3_last_insert_rowid(m_handle);
}
