#include "shell/BackupLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace BackupLauncher {

QString programPath(const QString& programDir)
{
    const QString dir = programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
    // A relative folder is resolved against the current directory first, so the result is
    // absolute.
    return QDir(QFileInfo(dir).absoluteFilePath()).absoluteFilePath(QStringLiteral("Back-Up Utility.exe"));
}

bool startDetached(const QString& program)
{
    // The program's own folder becomes its working directory, whatever this application's is.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

} // namespace BackupLauncher
