#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The system's page cache around a timed call: emptying it before a cold run, and the bytes the
// call read from storage past it.
namespace BenchCache {

// Where Linux is asked to drop its clean page cache.
inline const QString DropCaches = QStringLiteral("/proc/sys/vm/drop_caches");
// The process's own input and output counts.
inline const QString ProcessIo = QStringLiteral("/proc/self/io");

// What a row says for a first run that had to do without: it is still the first call in a fresh
// process, never a cold start.
inline const QString NotEmptied =
    QStringLiteral("OS cache not emptied: cold = first call in a fresh process");

struct Emptied
{
    bool done = false;
    QString reason; // why not, when not done
};

// Writes the dirty pages out (sync), then "1" to `dropCaches`: the page cache is dropped. Not
// done where the file cannot be written (not root, /proc read-only), and nothing is synced then.
Emptied empty(const QString& dropCaches = DropCaches);

// The header line of a cold run, from what each row's emptying came to: `rows` of them were to
// be emptied, `failed` could not be (`reason` the first failure's).
QString header(const QString& dropCaches, int rows, int failed, const QString& reason);

// The `read_bytes` of a /proc/<pid>/io text; nullopt when it has none.
std::optional<qint64> readBytesIn(const QByteArray& procIo);

// The bytes read from storage so far by this process (from `procIo`) and by the child processes
// it has waited for; two readings around a piece of work give what it read. Unknown (nullopt)
// where `procIo` cannot be read or has no read_bytes.
std::optional<qint64> readSoFar(const QString& procIo = ProcessIo);

// after - before; unknown when either is.
std::optional<qint64> readBetween(std::optional<qint64> before, std::optional<qint64> after);

} // namespace BenchCache
