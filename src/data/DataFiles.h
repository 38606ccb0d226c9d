#pragma once

#include <QString>
#include <QStringList>

// Data files on disk: the work files SQLite keeps beside one, and giving a new file its name.
namespace DataFiles {

// The write-ahead log, shared-memory index and rollback journal of a data file, whether they exist or not.
QStringList workFiles(const QString& dataFile);

// Removes a file together with its work files.
void removeWithWorkFiles(const QString& dataFile);

// Gives a finished file its name in one step, and only while nothing has that name: not a file,
// not even a link to a missing one. False (the file stays where it was) otherwise.
bool moveToFreeName(const QString& from, const QString& to);

} // namespace DataFiles
