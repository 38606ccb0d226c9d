/*
 * Takes text snapshots of a folder tree and damages files in place, so a test can compare the tree
 * before and after an action. Both listings walk the tree through one sorted helper.
 */
#include "support/Files.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {
bool isWorkFile(const QString& path)
{
    return path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")) ||
           path.endsWith(QLatin1String("-journal"));
}

QStringList filesIn(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // The directory iterator promises no order; without the sort, two listings of an unchanged
    // tree could differ.
    out.sort();
    return out;
}
} // namespace

QStringList folderListing(const QString& dir, bool withWorkFiles)
{
    QStringList out;
    for (const QString& path : filesIn(dir)) {
        if (!withWorkFiles && isWorkFile(path))
            continue;
        QFile f(path);
        // A subfolder, or a file that cannot be opened, is listed as its path and a bare colon.
        out << path + ':' +
                   (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
    }
    return out;
}

QStringList workFilesIn(const QString& dir)
{
    QStringList out;
    for (const QString& path : filesIn(dir))
        if (isWorkFile(path))
            out << path;
    return out;
}

void spoil(const QString& file, qint64 offset, qint64 length)
{
    QFile f(file);
    // ReadWrite keeps the bytes outside the spoiled range; WriteOnly would empty the file first.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    ASSERT_TRUE(f.seek(offset));
    QByteArray junk(length, '\0');
    for (qint64 i = 0; i < length; ++i)
        junk[i] = char(0xA5 ^ (i * 7));
    ASSERT_EQ(f.write(junk), length);
}
