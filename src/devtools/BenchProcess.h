#pragma once

#include "devtools/BenchJson.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The benchmark's child processes: one per row for a cold run, and the whole-process rows'.
namespace BenchProcess {

struct Ended
{
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray out, err;

    bool ok() const { return started && !crashed && exitCode == 0; }
    // "exit code 2", "crashed" or "did not start", with the last lines of its error output.
    QString why() const;
};

// Starts `program` with `arguments` and waits for its end, however long it takes.
Ended run(const QString& program, const QStringList& arguments);

// The arguments of a process timing the one row `operation` of `book` for a cold run: the row
// alone, the OS cache emptied through `dropCaches` before its first call, the result as JSON.
QStringList rowArguments(const QString& book, const QString& operation, int repeat,
                         const QString& dropCaches);

// What a row's process gave: its report; or, where it printed none, the row without runs and a
// problem saying why.
BenchJson::Report rowOf(const QString& operation, const Ended& ended);

} // namespace BenchProcess
