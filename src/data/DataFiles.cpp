#include "data/DataFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace DataFiles {

QStringList workFiles(const QString& dataFile)
{
    return {dataFile + QStringLiteral("-wal"), dataFile + QStringLiteral("-shm"),
            dataFile + QStringLiteral("-journal")};
}

void removeWithWorkFiles(const QString& dataFile)
{
    QFile::remove(dataFile);
    for (const QString& work : workFiles(dataFile))
        QFile::remove(work);
}

bool moveToFreeName(const QString& from, const QString& to)
{
    // Not QFile::rename: when the name is taken it falls back to copying, which writes through a
    // link and empties a file that appeared in the meantime.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails just as surely on a taken name.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace DataFiles
