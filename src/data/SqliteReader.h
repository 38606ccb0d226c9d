#pragma once

#include "data/Database.h"

#include <optional>

struct sqlite3;

// Reads a statement's rows straight off SQLite's handle. Going through QSqlQuery costs most of a
// report's time on a large result: every value is turned into UTF-16 by SQLite and cached twice by
// the driver. The values come out as the driver gives them (whole numbers as qlonglong, reals as
// double, text as QString, blobs as QByteArray, NULL as a null QString), and the columns keep
// SQLite's names.
namespace SqliteReader {

// nullopt where it does not read the statement: one that writes, a bound value of a kind it does
// not bind, or any failure. The caller then runs it the usual way, which reports a failure as it
// always has; reading has no effect, so running it again is safe.
std::optional<Recordset> read(sqlite3* handle, const QString& sql, const QVariantList& params,
                              const Database::KeepRow& keep);

// Steps through the statement's rows, handing each to `each`. False where it does not read the
// statement (as read(), before any row is handed over); a failure after that throws DbError.
bool scan(sqlite3* handle, const QString& sql, const QVariantList& params,
          const std::function<void(const ScanRow&)>& each);

} // namespace SqliteReader
