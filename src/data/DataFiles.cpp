/*
 * Names, removes and moves data files, and keeps a process-wide count of the connections on each
 * one. OpenFile::hold() finds the file's device and inode, adds one to its entry and hands out the
 * header; release(), reached from the destructor or a move assignment, takes that one off again.
 * One mutex guards the table, and the header is read under it, so that no other thread can begin
 * to hold the file between the test and the read.
 */
#include "data/DataFiles.h"

#include <QFile>
#include <QMutex>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace DataFiles {

namespace {

using FileId = std::pair<quint64, quint64>; // device, inode: one file under any of its names

struct Held
{
    int connections = 0;
    std::optional<Header> header;
};

QMutex heldMutex;
std::map<FileId, Held> heldFiles;

// stat() follows symbolic links, so a link and its target give the same id; a missing file gives
// none.
std::optional<FileId> fileId(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

// Call only with heldMutex locked and no connection counted on the file: closing f would drop
// SQLite's locks on it.
Header readHeader(const QString& path)
{
    Header h;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return h;
    const QByteArray bytes = f.read(100);
    const QByteArray magic("SQLite format 3", 16); // with its closing NUL
    // A file shorter than 100 bytes does not count as SQLite, even if it starts with the magic
    // text.
    h.sqlite = bytes.size() == 100 && bytes.startsWith(magic);
    if (h.sqlite)
        h.applicationId = qFromBigEndian<quint32>(bytes.constData() + 68);
    return h;
}

} // namespace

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

OpenFile OpenFile::hold(const QString& path, bool readHeader)
{
    OpenFile out;
    const QMutexLocker lock(&heldMutex);
    const std::optional<FileId> id = fileId(path);
    if (!id)
        return out;
    Held& held = heldFiles[*id];
    // If the first holder skipped the read, the header stays unset for later holders too, until
    // the count is back to zero.
    if (held.connections == 0 && readHeader)
        held.header = DataFiles::readHeader(path);
    ++held.connections;
    out.m_held = true;
    out.m_device = id->first;
    out.m_inode = id->second;
    out.m_header = held.header;
    return out;
}

// Clears m_held in the source, so that its destructor does not take off the count that has moved
// here.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_held(std::exchange(other.m_held, false)), m_device(other.m_device), m_inode(other.m_inode),
      m_header(std::exchange(other.m_header, std::nullopt))
{
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        release();
        m_held = std::exchange(other.m_held, false);
        m_device = other.m_device;
        m_inode = other.m_inode;
        m_header = std::exchange(other.m_header, std::nullopt);
    }
    return *this;
}

OpenFile::~OpenFile()
{
    release();
}

void OpenFile::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_header.reset();
    const QMutexLocker lock(&heldMutex);
    // Looked up by the stored id rather than a path, so a file renamed or deleted meanwhile is
    // still found.
    const auto it = heldFiles.find(FileId{m_device, m_inode});
    if (it != heldFiles.end() && --it->second.connections <= 0)
        heldFiles.erase(it);
}

bool isHeldOpen(const QString& path)
{
    QStringList names{path};
    // An empty name yields the bare suffixes: for "a.sqlite-wal" both that name and "a.sqlite" are
    // looked up.
    for (const QString& suffix : workFiles(QString()))
        if (path.endsWith(suffix))
            names << path.chopped(suffix.size());
    const QMutexLocker lock(&heldMutex);
    for (const QString& name : names)
        if (const std::optional<FileId> id = fileId(name); id && heldFiles.count(*id))
            return true;
    return false;
}

bool moveToFreeName(const QString& from, const QString& to)
{
    // Not QFile::rename: when the name is taken it falls back to copying, which writes through a
    // link and empties a file that appeared in the meantime.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two codes lead on to the hard link; a taken name gives EEXIST and ends here.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails just as surely on a taken name.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace DataFiles
