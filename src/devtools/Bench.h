#pragma once

#include "devtools/BenchCache.h"
#include "devtools/BenchOperations.h"
#include "devtools/BenchTable.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class QTextStream;

// brevora-bench: opens a book as the login does, times each operation a user waits for and
// prints the table. It times; it never judges a time.
namespace Bench {

struct Options
{
    QString book;
    int repeat = 5;
    QString only;       // one operation by name; empty for all
    QStringList skip;   // operations left out by name (--skip, as often as wanted)
    bool check = false; // compare the kept balances with the lines afterwards
    // Each row in a process of its own, the OS cache emptied before its first call.
    bool cold = false;
    QString dropCaches = BenchCache::DropCaches; // written to empty the OS cache
    // Between the processes: the results as JSON instead of the table; the OS cache emptied
    // before the row's first run (one row only); one operation run once without its set-up or
    // clearing up, nothing printed (the whole-process rows).
    bool json = false;
    bool emptyCache = false;
    QString once;
    // With --once: the book opened without the main window, for a row that needs only the
    // connection and the context (the statements' rows).
    bool withoutWindow = false;
    // This program, to start the processes above; not on the command line. Without it there is no
    // cold run and no whole-process row.
    QString program;
};

// The command line without the program name; nullopt (with the reason) when it is wrong.
std::optional<Options> parse(const QStringList& arguments, QString* error);
QString usage();

struct Outcome
{
    QList<BenchTable::Row> rows;
    QStringList problems; // an operation that failed, or a message box it raised
};

// Runs each operation (or the one named `only`, letter case ignored; none named in `skip`)
// `repeat` times. A failed operation keeps the runs it made and is reported; the others still run.
// The bytes each first run reads from storage are kept; with `dropCaches` the OS cache is emptied
// through it just before each first run, and the row says whether it was.
Outcome time(const QList<BenchOperation>& operations, int repeat, const QString& only = {},
             const QStringList& skip = {}, const QString& dropCaches = {});

// Compares the kept balances with the lines: "kept balances: agree", or the number of
// differences and the first 20. True when they agree.
bool reportCheck(const Database& db, QTextStream& out, QTextStream& err);

// The whole program: 0 when every operation ran (and the check agreed), 1 otherwise, 2 for a
// book that cannot be opened or an unknown operation. A cold run starts `program` once per row.
int run(const Options& options, QTextStream& out, QTextStream& err);

} // namespace Bench
