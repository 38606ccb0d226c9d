#pragma once

#include "data/ConnectionSettings.h"

#include <QDateTime>
#include <QString>

// A back-up copy of the data file, made while the program may still have the file open.
namespace Backup {

struct Result
{
    bool ok = false;
    QString copy;    // the copy's path, when it was made
    QString message; // what to tell the user either way
};

// Where copies go unless the user picks a folder: "Backups" beside the program.
QString defaultFolder(const QString& programDir);

// The copy's file name: the data file's name with the date and time, "Books 2024-03-05 14-30-07.sqlite".
QString copyName(const QString& dataFile, const QDateTime& at);

// Copies the data file into the folder (made when missing) as one consistent state of the books,
// whatever other connections are writing meanwhile, checks the copy's integrity and names it
// by `at`. A copy that fails its check is not kept. Never replaces an existing file.
Result run(const QString& dataFile, const QString& folder, const QDateTime& at);

// Backs up a server book with pg_dump into the folder as "<database> <date time>.dump" (pg_dump's
// custom form, which pg_restore reads), the password given to pg_dump alone through its
// environment. The dump is made under a name of its own and kept only when pg_dump finished and
// pg_restore can read it back.
Result run(const ServerBook& book, const QString& password, const QString& folder, const QDateTime& at);

} // namespace Backup
