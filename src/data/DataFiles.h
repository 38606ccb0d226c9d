#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Data files on disk: the work files SQLite keeps beside one, and giving a new file its name.
namespace DataFiles {

// The write-ahead log, shared-memory index and rollback journal of a data file, whether they exist or not.
QStringList workFiles(const QString& dataFile);

// Removes a file together with its work files.
void removeWithWorkFiles(const QString& dataFile);

// Gives a finished file its name in one step, and only while nothing has that name: not a file,
// not even a link to a missing one. False (the file stays where it was) otherwise.
bool moveToFreeName(const QString& from, const QString& to);

// What the first 100 bytes of a file say: whether it is an SQLite file and whose it is.
struct Header
{
    bool sqlite = false;
    quint32 applicationId = 0;
};

// One connection of this process counted on a data file, from before SQLite opens it until after
// it closed it. On Linux closing any handle to a file drops every lock the process holds on it,
// SQLite's too: another process would take our connection for gone, check the log into the file
// and delete it while we still write into it. So the file is read with a plain handle only while
// no connection here holds it, and nowhere else than here.
class OpenFile
{
public:
    OpenFile() = default;
    // Counts the file as held. The first holder reads its header; later ones get the one it read.
    // `readHeader` false (a file the data-file maker has just made through SQLite) reads nothing.
    static OpenFile hold(const QString& path, bool readHeader = true);
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // Null when the file is missing or its header was never read.
    const std::optional<Header>& header() const { return m_header; }

private:
    void release();

    bool m_held = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    std::optional<Header> m_header;
};

// Whether a connection of this process holds the file open (or the data file of a work file
// beside it): such a file must not be opened with a plain handle.
bool isHeldOpen(const QString& path);

} // namespace DataFiles
