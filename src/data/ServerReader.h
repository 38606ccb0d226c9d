#pragma once

#include "data/Database.h"

#include <functional>
#include <optional>

struct pg_conn;
class QSqlError;

// Reads a statement's rows straight off the server connection's own handle, as SqliteReader does
// off SQLite's: through the driver every value of a large result is turned into text, then into
// a QVariant of the column's kind, one call at a time. The values come out as SqliteReader gives
// them: whole numbers (and yes/no) as qlonglong, reals as double, text as QString, bytes as
// QByteArray, NULL as a null QString. The values are bound as the driver would write them: whole
// numbers as whole numbers of their size, reals as reals, texts and dates as texts whose kind the
// server takes from where they stand.
namespace ServerReader {

// nullopt where it does not read the statement: one that is not a query, or a bound value that is
// missing or of a kind it does not bind; nothing has been sent then. A failure of the server
// throws what `fail` makes of it. A statement is made once on the connection and run again by its
// name, for as many as `made` may hold (the names it gave, by text and kinds of values); beyond
// that it is sent whole.
std::optional<Recordset> read(pg_conn* handle, const QString& sql, const QVariantList& params,
                              const Database::KeepRow& keep,
                              const std::function<DbError(const QSqlError&)>& fail,
                              QHash<QByteArray, QByteArray>& made);

// Hands each of the statement's rows to `each`; false where it does not read the statement (as
// read()). The rows are all read first, so `each` may run statements of its own.
bool scan(pg_conn* handle, const QString& sql, const QVariantList& params,
          const std::function<void(const ScanRow&)>& each,
          const std::function<DbError(const QSqlError&)>& fail, QHash<QByteArray, QByteArray>& made);

// The statement that lets go on the server of every statement `made` holds; empty where it holds
// none.
QString forgetting(const QHash<QByteArray, QByteArray>& made);

// A value of a result, as read() gives it; its text as the server sent it, or for a number sent as
// stored as the server would have written it (that text lasts until a text of the same column is
// asked for again, of any row or result).
QVariant value(const pg_result* result, int row, int column);
// The same as a number, a missing value counting 0.
double real(const pg_result* result, int row, int column);
qint64 integer(const pg_result* result, int row, int column);
QByteArrayView text(const pg_result* result, int row, int column);

} // namespace ServerReader
