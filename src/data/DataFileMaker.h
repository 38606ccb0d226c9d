#pragma once

#include "data/ConnectionSettings.h"

#include <QDate>
#include <QString>

// Makes a new, complete data file: every table and the built-in rows. The first financial
// year is the July-to-June year that contains `today`. Refuses to overwrite an existing file,
// and leaves nothing at `path` unless the file is complete.
namespace DataFileMaker {
bool create(const QString& path, const QDate& today, QString* error = nullptr);
// Makes the same book in an empty database on a server, in one transaction: a database that
// already holds a table is refused, and a failure leaves it empty. The kept balances are not made
// there yet.
bool create(const ServerBook& book, const QString& password, const QDate& today, QString* error = nullptr);
} // namespace DataFileMaker
