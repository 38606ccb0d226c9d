/*
 * Opens a book without a window, runs the trial balance over its financial year and turns the
 * outcome into an exit code with the reason on the error stream. The login has to succeed first,
 * as the run takes its connection and the year's dates from the context.
 */
#include "devtools/BenchWholeProcess.h"

#include "data/Database.h"
#include "devtools/BenchLogin.h"
#include "shell/AppContext.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace BenchWholeProcess {

TrialBalance::Result yearsTrialBalance(const AppContext& ctx)
{
    return TrialBalance::run(ctx, {}, ctx.FYStart, ctx.FYEnd);
}

int run(const QString& book, QTextStream& err)
{
    // The program folder the login reads its settings from: none written, as a start without the
    // window reads none of its own.
    QTemporaryDir programDir;
    if (!programDir.isValid()) {
        err << "No temporary folder for the program settings.\n";
        return 2;
    }
    // A relative path is resolved against the current folder here.
    const ConnectionSettings settings = BenchLogin::settingsFor(QFileInfo(book).absoluteFilePath());
    // Declared after the temporary folder, so both are gone before it is removed.
    Database login;
    AppContext ctx;
    ctx.ProgramDir = programDir.path();
    QString error;
    if (!BenchLogin::open(settings, login, ctx, &error)) {
        err << "Cannot open the book: " << error << '\n';
        return 2;
    }
    // Points at a local, so the context must not be used beyond this function.
    ctx.AppConn = &login;
    try {
        yearsTrialBalance(ctx);
    } catch (const DbError& e) {
        err << "The trial balance: " << e.text() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "The trial balance: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// Only the folder of `benchProgram` counts; whether the program exists there is not checked.
QString program(const QString& benchProgram)
{
    return QFileInfo(benchProgram).absoluteDir().filePath(QStringLiteral("brevora-bench-process"));
}

} // namespace BenchWholeProcess
