#pragma once

#include "data/ConnectionSettings.h"

#include <QString>

class Database;
struct AppContext;

// What every opening of a book for the benchmark does as the login does, with the main window or
// without it. Nothing here needs the window system, so a process that makes only these steps and
// a report's run links none of it.
namespace BenchLogin {

// The book a path given to the benchmark names: a data file, or a program folder whose
// connection.ini names a data file or a server book.
ConnectionSettings settingsFor(const QString& absolutePath);

// Opens `login` on the book of `settings`, runs the start-up repairs and fills `ctx` for the
// administrator (every right) in the year the login would offer. `ctx.ProgramDir` is the
// caller's; `ctx.AppConn` is left to it, as the connection may move. False with the reason when
// the book cannot be opened or has no financial year.
bool open(const ConnectionSettings& settings, Database& login, AppContext& ctx, QString* error);

// The year the login would offer: the stored default, else the one holding today, else the
// latest. 0 when the file has none.
int currentYear(const Database& db);

} // namespace BenchLogin
