#include "data/Backup.h"

#include "data/DataFiles.h"
#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <sqlite3.h>

#include <memory>

namespace {

struct CloseConnection
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Opens an existing file (never making one out of a bad name), or a new one when `create`.
Connection openFile(const QString& path, bool create, QString* error)
{
    Database::settleEngine();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        *error = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        return nullptr;
    }
    // A writer holding its lock for a moment must not fail the back-up.
    sqlite3_busy_timeout(raw, 10000);
    return db;
}

// Runs a statement and gathers the first column of its rows; SQLite's result code.
int rows(sqlite3* db, const char* sql, QStringList* out, QString* error)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            *out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return rc;
}

// Copies every page of the source as one read transaction: the copy is the books as they stood at
// one commit, while other connections go on writing (the data file is in write-ahead-log mode).
bool copyPages(sqlite3* source, sqlite3* target, QString* error)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(target));
        return false;
    }
    int rc;
    // A lock held by another connection clears within the busy timeout; give it a few tries more.
    for (int tries = 0; (rc = sqlite3_backup_step(backup, -1)) != SQLITE_DONE; ++tries)
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || tries == 5)
            break;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// Makes and checks the copy at `part`; empty when it is sound, else what is wrong.
QString makeCopy(const QString& dataFile, const QString& part)
{
    QString error;
    {
        Connection source = openFile(dataFile, false, &error);
        if (!source)
            return QStringLiteral("The data file \"%1\" cannot be opened: %2").arg(dataFile, error);
        Connection target = openFile(part, true, &error);
        if (!target || !copyPages(source.get(), target.get(), &error))
            return QStringLiteral("The data file \"%1\" could not be copied: %2").arg(dataFile, error);
    }
    // Checked through a connection of its own, as a restore would read it.
    Connection copy = openFile(part, false, &error);
    if (!copy)
        return QStringLiteral("The copy of \"%1\" could not be checked: %2").arg(dataFile, error);
    QStringList report;
    const int rc = rows(copy.get(), "PRAGMA integrity_check", &report, &error);
    // Pages too damaged to walk end the check with an error instead of a report.
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        report = QStringList{error};
    else if (rc != SQLITE_OK)
        return QStringLiteral("The copy of \"%1\" could not be checked: %2").arg(dataFile, error);
    if (report != QStringList{QStringLiteral("ok")})
        return QStringLiteral("The copy of \"%1\" fails the integrity check, so the data file is damaged: %2")
            .arg(dataFile, report.value(0).section('\n', 0, 1).simplified());
    // The copy carries the data file's log mode: made a single file, it needs nothing beside it.
    QStringList mode;
    if (rows(copy.get(), "PRAGMA journal_mode = DELETE", &mode, &error) != SQLITE_OK)
        return QStringLiteral("The copy of \"%1\" could not be completed: %2").arg(dataFile, error);
    return {};
}

// The folder made and a name in it that nothing has: `name`, or "name (2).suffix" and on.
QString freeTarget(const QString& folder, const QString& name, QString* error)
{
    const QDir dir(folder);
    if (!QDir().mkpath(dir.absolutePath())) {
        *error = QStringLiteral("The folder \"%1\" cannot be made.").arg(dir.absolutePath());
        return {};
    }
    // Two copies in one second get a number rather than replacing each other.
    QString target = dir.absoluteFilePath(name);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = dir.absoluteFilePath(QFileInfo(name).completeBaseName() + QStringLiteral(" (%1).").arg(n) +
                                      QFileInfo(name).suffix());
    return target;
}

// The server's client programs find the book through their environment, never their arguments: a
// database name is then only ever a name, and the password is seen by the child alone.
QProcessEnvironment clientEnvironment(const ServerBook& book, const QString& password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* unwanted : {"PGSERVICE", "PGSERVICEFILE", "PGPASSFILE", "PGOPTIONS"})
        env.remove(QLatin1String(unwanted));
    env.insert(QStringLiteral("PGHOST"), book.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(book.port));
    env.insert(QStringLiteral("PGDATABASE"), book.database);
    env.insert(QStringLiteral("PGUSER"), book.user);
    env.insert(QStringLiteral("PGPASSWORD"), password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    return env;
}

// Runs a client program to its end; empty when it succeeded, else what it said.
QString runClient(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QStringLiteral("%1 is not installed (Debian's postgresql-client)").arg(program);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(path, args);
    if (!p.waitForStarted(-1))
        return QStringLiteral("%1 could not be started").arg(program);
    p.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError()).simplified();
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 stopped before it finished").arg(program);
    if (p.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("%1 failed").arg(program) : said;
    return {};
}

} // namespace

namespace Backup {

QString defaultFolder(const QString& programDir)
{
    return QDir(programDir).absoluteFilePath(QStringLiteral("Backups"));
}

QString copyName(const QString& dataFile, const QDateTime& at)
{
    const QFileInfo fi(dataFile);
    const QString suffix = fi.suffix().isEmpty() ? QStringLiteral("sqlite") : fi.suffix();
    return fi.completeBaseName() + QLatin1Char(' ') + at.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
           QLatin1Char('.') + suffix;
}

Result run(const QString& dataFile, const QString& folder, const QDateTime& at)
{
    Result result;
    if (!QFileInfo(dataFile).isFile()) {
        result.message = QStringLiteral("The data file \"%1\" does not exist.").arg(dataFile);
        return result;
    }
    const QString target = freeTarget(folder, copyName(dataFile, at), &result.message);
    if (target.isEmpty())
        return result;
    // Made under a name of its own, the copy takes its real name only once it has passed its check.
    const QString part = target + QStringLiteral(".part");
    DataFiles::removeWithWorkFiles(part);
    const QString problem = makeCopy(dataFile, part);
    if (!problem.isEmpty()) {
        DataFiles::removeWithWorkFiles(part);
        result.message = problem + QStringLiteral(". No back-up was kept.");
        return result;
    }
    if (!DataFiles::moveToFreeName(part, target)) {
        DataFiles::removeWithWorkFiles(part);
        result.message = QStringLiteral("The back-up could not be saved as \"%1\".").arg(target);
        return result;
    }
    result.ok = true;
    result.copy = target;
    result.message = QStringLiteral("The back-up of \"%1\" was saved as \"%2\".").arg(dataFile, target);
    return result;
}

Result run(const ServerBook& book, const QString& password, const QString& folder, const QDateTime& at)
{
    Result result;
    // The database's name as a file name: letters, digits, '-' and '_' only.
    QString stem = book.database;
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString target = freeTarget(folder, copyName(stem + QStringLiteral(".dump"), at), &result.message);
    if (target.isEmpty())
        return result;
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    const QProcessEnvironment env = clientEnvironment(book, password);
    QString problem = runClient(
        QStringLiteral("pg_dump"),
        {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file"), part},
        env);
    if (!problem.isEmpty())
        problem = QStringLiteral("The book %1 could not be backed up: %2").arg(book.name(), problem);
    // Read back whole, as a restore would.
    else if (const QString unread =
                 runClient(QStringLiteral("pg_restore"), {QStringLiteral("--list"), part}, env);
             !unread.isEmpty())
        problem =
            QStringLiteral("The back-up of the book %1 cannot be read back: %2").arg(book.name(), unread);
    if (!problem.isEmpty()) {
        QFile::remove(part);
        result.message = problem + QStringLiteral(". No back-up was kept.");
        return result;
    }
    if (!DataFiles::moveToFreeName(part, target)) {
        QFile::remove(part);
        result.message = QStringLiteral("The back-up could not be saved as \"%1\".").arg(target);
        return result;
    }
    result.ok = true;
    result.copy = target;
    result.message =
        QStringLiteral("The back-up of the book %1 was saved as \"%2\".").arg(book.name(), target);
    return result;
}

} // namespace Backup
