#include "documents/common/BulkDocumentWriter.h"

#include "data/Database.h"

#include <QDate>

#include <sqlite3.h>

namespace {

[[noreturn]] void fail(sqlite3* handle, const QString& sql)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral("\n") + sql);
}

// A value as the program's SQL driver binds it, so that a row written here is the row save()
// writes: a null text or an invalid date is NULL, whole numbers and yes/no are integers, texts
// and dates are text.
BulkDocumentWriter::Value valueOf(const QVariant& v)
{
    using Value = BulkDocumentWriter::Value;
    Value out;
    if (v.isNull())
        return out;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.kind = Value::Int;
        out.i = v.toLongLong();
        return out;
    case QMetaType::Double:
        out.kind = Value::Double;
        out.d = v.toDouble();
        return out;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull())
            return out;
        out.kind = Value::Text;
        out.text = s.toUtf8();
        return out;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return out;
        out.kind = Value::Text;
        out.text = d.toString(Qt::ISODate).toUtf8();
        return out;
    }
    default:
        throw DbError(QStringLiteral("A value of type %1 cannot be written in bulk.")
                          .arg(QString::fromLatin1(v.typeName())));
    }
}

int bind(sqlite3_stmt* stmt, int index, const BulkDocumentWriter::Value& v)
{
    switch (v.kind) {
    case BulkDocumentWriter::Value::Int:
        return sqlite3_bind_int64(stmt, index, v.i);
    case BulkDocumentWriter::Value::Double:
        return sqlite3_bind_double(stmt, index, v.d);
    case BulkDocumentWriter::Value::Text:
        // The row outlives the statement's step.
        return sqlite3_bind_text(stmt, index, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
    case BulkDocumentWriter::Value::Null:
        break;
    }
    return sqlite3_bind_null(stmt, index);
}

} // namespace

BulkDocumentWriter::BulkDocumentWriter(const Database& db) : m_db(db)
{
    m_handle = db.sqliteHandle();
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
    return write(prepare(doc));
}

BulkDocumentWriter::Prepared BulkDocumentWriter::prepare(const PostedDocument& doc)
{
    Prepared out;
    DocumentStore::writeNew(
        doc, [&out](const QString& table, const QStringList& columns, const QVariantList& values) {
            Prepared::Row row{table + QLatin1Char(':') + columns.join(QLatin1Char(',')), {}, -1};
            row.values.reserve(values.size());
            for (const QVariant& v : values)
                row.values.push_back(valueOf(v));
            if (!out.rows.isEmpty())
                row.tranNoAt = int(columns.indexOf(QStringLiteral("TranNo")));
            out.rows << std::move(row);
            return qint64(0);
        });
    if (doc.lines)
        out.lines = int(doc.lines->rows.size());
    return out;
}

SaveResult BulkDocumentWriter::write(const Prepared& doc)
{
    if (!m_db.inTransaction())
        throw DbError(QStringLiteral("Documents written in bulk need the caller's transaction."));
    if (m_db.isDamaged())
        throw DbError(QStringLiteral("The data file is damaged; nothing more is written to it."));
    SaveResult result;
    for (int r = 0; r < doc.rows.size(); ++r) {
        const Prepared::Row& row = doc.rows[r];
        const qint64 id = insert(row.key, row.values, row.tranNoAt, result.tranNo);
        if (r == 0)
            result.tranNo = id;
        else if (r <= doc.lines)
            result.lineIds << id;
    }
    return result;
}

qint64 BulkDocumentWriter::insert(const QString& key, const std::vector<Value>& values, int tranNoAt,
                                  qint64 tranNo)
{
    sqlite3_stmt* stmt = m_statements.value(key);
    if (!stmt) {
        // Names were checked by the store before any row is written: none holds ':' or ','.
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        const QString sql = Database::insertSql(key.left(colon), key.mid(colon + 1).split(QLatin1Char(',')));
        if (sqlite3_prepare_v3(m_handle, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            fail(m_handle, sql);
        m_statements.insert(key, stmt);
    }
    for (int i = 0; i < int(values.size()); ++i)
        if ((i == tranNoAt ? sqlite3_bind_int64(stmt, i + 1, tranNo) : bind(stmt, i + 1, values[i])) !=
            SQLITE_OK)
            fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
        fail(m_handle, QString::fromUtf8(sqlite3_sql(stmt)));
    return sqlite3_last_insert_rowid(m_handle);
}
