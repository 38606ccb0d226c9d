#pragma once

#include <QDate>
#include <QString>

// Makes a new, complete data file: every table and the built-in rows. The first financial
// year is the July-to-June year that contains `today`. Refuses to overwrite an existing file,
// and leaves nothing at `path` unless the file is complete.
namespace DataFileMaker {
bool create(const QString& path, const QDate& today, QString* error = nullptr);
}
