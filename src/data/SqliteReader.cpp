/*
 * Runs reading statements directly on an SQLite connection and hands their cells over as Qt
 * values. Both entry points pass through one gate that prepares the SQL, refuses what writes and
 * binds the parameters; one then gathers the rows into a Recordset, the other hands a row view to
 * a callback at each step. The view's accessors read from one of three sources: a live statement,
 * a server result, or lists held in memory. A view on a statement has no data of its own: it shows
 * the row the statement stands on, and changes with the next step.
 */
#include "data/SqliteReader.h"

#include "data/ServerReader.h"

#include <QByteArray>
#include <QDate>

#include <sqlite3.h>

#include <memory>

namespace SqliteReader {

namespace {

// Finalizes the statement on every way out, the throw in scan() included; a statement left open
// would keep SQLite from closing the connection.
struct Finalize
{
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// As the driver binds them; false for a kind left to it.
bool bind(sqlite3_stmt* s, int i, const QVariant& v)
{
    // Comes before the switch, so a null variant binds NULL even where its kind would be refused
    // below.
    if (v.isNull())
        return sqlite3_bind_null(s, i) == SQLITE_OK;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(s, i, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, v.toDouble()) == SQLITE_OK;
    case QMetaType::QString: {
        // The driver binds a null text as NULL, and "" as text.
        const QString t = v.toString();
        // In Qt 6 a variant holding a null QString is not itself null, so the check at the top
        // lets it through.
        if (t.isNull())
            return sqlite3_bind_null(s, i) == SQLITE_OK;
        const QByteArray text = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now: the local array is gone before the
        // first step reads them.
        return sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        if (bytes.isNull())
            return sqlite3_bind_null(s, i) == SQLITE_OK;
        return sqlite3_bind_blob(s, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate: {
        // 31 March 2024 is bound as the text 2024-03-31, a form whose text order is also date
        // order.
        const QByteArray text = v.toDate().toString(Qt::ISODate).toUtf8();
        return sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        // A QDateTime, for one, ends here: prepared() then gives up the whole statement, and
        // nothing has been run.
        return false;
    }
}

// The type of this one cell decides, not the column's declared type, so a column may give a
// qlonglong in one row and a QString in the next.
QVariant valueOf(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    }
}

// The statement prepared and bound; null where it is not ours to read.
Statement prepared(sqlite3* handle, const QString& sql, const QVariantList& params)
{
    if (!handle)
        return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    Statement s(raw);
    // Text with nothing to run, such as a lone comment, prepares without error but leaves a null
    // statement. The counts must match because SQLite reads an unbound parameter as NULL and would
    // quietly give wrong rows.
    if (!s || !sqlite3_stmt_readonly(s.get()) || sqlite3_bind_parameter_count(s.get()) != params.size())
        return nullptr;
    // SQLite numbers parameters from 1: params[0] goes to parameter 1.
    for (int i = 0; i < params.size(); ++i)
        if (!bind(s.get(), i + 1, params[i]))
            return nullptr;
    return s;
}

} // namespace

bool scan(sqlite3* handle, const QString& sql, const QVariantList& params,
          const std::function<void(const ScanRow&)>& each)
{
    const Statement s = prepared(handle, sql, params);
    if (!s)
        return false;
    // One view serves every row, so the callback must copy whatever it keeps past its return.
    const ScanRow row(s.get());
    for (bool first = true;; first = false) {
        const int step = sqlite3_step(s.get());
        if (step == SQLITE_DONE)
            return true;
        // Before any row the driver's way reports it as it always has.
        if (step != SQLITE_ROW && first)
            return false;
        // A row has already gone to the callback, so returning false would make the caller run the
        // statement again and count that row twice.
        if (step != SQLITE_ROW)
            throw DbError(QStringLiteral("The data file could not be read: ") +
                          QString::fromUtf8(sqlite3_errmsg(handle)));
        each(row);
    }
}

std::optional<Recordset> read(sqlite3* handle, const QString& sql, const QVariantList& params,
                              const Database::KeepRow& keep)
{
    const Statement s = prepared(handle, sql, params);
    if (!s)
        return std::nullopt;
    const int count = sqlite3_column_count(s.get());
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(s.get(), i));
    QList<Recordset::Row> rows;
    for (;;) {
        const int step = sqlite3_step(s.get());
        if (step == SQLITE_DONE)
            break;
        // Unlike in scan(), a failure after some rows can still be answered with nullopt: they are
        // only in the local list and go with it.
        if (step != SQLITE_ROW)
            return std::nullopt;
        Recordset::Row row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << valueOf(s.get(), i);
        // A false from keep ends the reading without an error, and the row it refused is dropped:
        // refusing the 101st row gives a Recordset of 100.
        if (keep && !keep(rows, row))
            break;
        rows << row;
    }
    return Recordset(columns, rows);
}

} // namespace SqliteReader

// A NULL cell of a statement reads as 0 here; value() is the one that tells the two apart.
double ScanRow::real(int column) const
{
    if (m_statement)
        return sqlite3_column_double(m_statement, column);
    if (m_server)
        return ServerReader::real(m_server, m_row, column);
    return m_values->at(column).toDouble();
}

qint64 ScanRow::integer(int column) const
{
    if (m_statement)
        return sqlite3_column_int64(m_statement, column);
    if (m_server)
        return ServerReader::integer(m_server, m_row, column);
    return m_values->at(column).toLongLong();
}

QVariant ScanRow::value(int column) const
{
    if (m_server)
        return ServerReader::value(m_server, m_row, column);
    if (!m_statement)
        return m_values->at(column);
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default: {
        const QByteArrayView t = text(column);
        return QString::fromUtf8(t.data(), t.size());
    }
    }
}

QByteArrayView ScanRow::text(int column) const
{
    if (m_statement) {
        // The text first, then its length, as SQLite asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        // The view points into SQLite's own memory and lasts only until the next step or the end
        // of the statement. A NULL cell gives an empty view.
        return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
    }
    if (m_server)
        return ServerReader::text(m_server, m_row, column);
    return m_texts->at(column);
}
