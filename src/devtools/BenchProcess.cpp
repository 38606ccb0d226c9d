/*
 * Runs a child process to its end, gathers how it ended and what it printed, and turns that into a
 * benchmark report. A row's process is started with rowArguments through run, and rowOf reads its
 * JSON output. When there is no usable output, the row stays in the table without runs and why()
 * supplies the reason.
 */
#include "devtools/BenchProcess.h"

#include <QProcess>

namespace BenchProcess {

namespace {
constexpr int ErrorLinesShown = 5;
}

QString Ended::why() const
{
    QString what = !started  ? QStringLiteral("did not start")
                   : crashed ? QStringLiteral("crashed")
                             : QStringLiteral("exit code %1").arg(exitCode);
    const QStringList lines = QString::fromLocal8Bit(err).split(u'\n', Qt::SkipEmptyParts);
    // Only the tail is kept: of eight lines, mid starts at 3 and gives the last five; of two, max
    // holds the start at 0 and both are shown.
    if (!lines.isEmpty())
        what += QStringLiteral(": ") +
                lines.mid(std::max<qsizetype>(0, lines.size() - ErrorLinesShown)).join(u' ');
    return what;
}

Ended run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Ended ended;
    ended.started = process.waitForStarted(-1);
    if (!ended.started) {
        // The exit code stays -1 here, and the system's reason takes the place of error output so
        // that why() can show it.
        ended.err = process.errorString().toLocal8Bit();
        return ended;
    }
    // -1 means no time limit; QProcess buffers both channels meanwhile, so they can be read whole
    // afterwards.
    process.waitForFinished(-1);
    ended.crashed = process.exitStatus() == QProcess::CrashExit;
    ended.exitCode = process.exitCode();
    ended.out = process.readAllStandardOutput();
    ended.err = process.readAllStandardError();
    return ended;
}

QStringList rowArguments(const QString& book, const QString& operation, int repeat, const QString& dropCaches)
{
    return {book,
            QStringLiteral("--only"),
            operation,
            QStringLiteral("--repeat"),
            QString::number(repeat),
            QStringLiteral("--json"),
            QStringLiteral("--empty-cache"),
            QStringLiteral("--drop-caches"),
            dropCaches};
}

BenchJson::Report rowOf(const QString& operation, const Ended& ended)
{
    QString error;
    // The exit code is not consulted: readable JSON counts even from a process that ended with
    // another code than 0. When this branch is skipped, error stays empty and the problem names
    // only why().
    if (ended.started && !ended.crashed) {
        if (std::optional<BenchJson::Report> report = BenchJson::read(ended.out, &error))
            return *report;
    }
    BenchJson::Report report;
    report.rows << BenchTable::Row{operation, {}};
    QString problem = QStringLiteral("%1: its process gave no result (%2)").arg(operation, ended.why());
    if (!error.isEmpty())
        problem += QStringLiteral("; its output: ") + error;
    report.problems << problem;
    return report;
}

} // namespace BenchProcess
