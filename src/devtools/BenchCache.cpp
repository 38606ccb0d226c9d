/*
 * Empties the Linux page cache through a control file and works out how many bytes a piece of work
 * read from storage. A caller takes readSoFar before and after the work and hands both to
 * readBetween. Failures come back as a reason or as nullopt, so an unknown reading is not mistaken
 * for zero bytes.
 */
#include "devtools/BenchCache.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/resource.h>
#include <unistd.h>

namespace BenchCache {

Emptied empty(const QString& dropCaches)
{
    QFile file(dropCaches);
    // Opened first: where it cannot be written there is nothing to sync for.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, QStringLiteral("cannot write %1: %2").arg(dropCaches, file.errorString())};
    // Dirty pages cannot be dropped; written out first, the cache holds only clean ones.
    ::sync();
    // The file is unbuffered, so a refusal by the kernel shows in this result; a buffered write
    // could report success and fail at the flush.
    if (file.write("1") != 1)
        return {false, QStringLiteral("writing %1 failed: %2").arg(dropCaches, file.errorString())};
    return {true, {}};
}

QString header(const QString& dropCaches, int rows, int failed, const QString& reason)
{
    const QString how = QStringLiteral("sync, then 1 written to %1").arg(dropCaches);
    // Tested before the total failure below, because with no rows at all both conditions hold.
    if (failed == 0)
        return QStringLiteral("OS cache: emptied before each row's first call (%1); each row in a fresh "
                              "process that opened the book first")
            .arg(how);
    if (failed >= rows)
        return QStringLiteral("OS cache not emptied (%1): cold = first call in a fresh process").arg(reason);
    // With 10 rows and 3 failed, the text says 7 of 10.
    return QStringLiteral("OS cache: emptied before the first call of %1 of %2 rows (%3); not for the "
                          "others (%4), whose notes say so")
        .arg(rows - failed)
        .arg(rows)
        .arg(how, reason);
}

std::optional<qint64> readBytesIn(const QByteArray& procIo)
{
    // The anchor keeps a longer key that ends in read_bytes from matching.
    static const QRegularExpression line(QStringLiteral("(?:^|\\n)read_bytes:\\s*(\\d+)"));
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(procIo));
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 bytes = m.captured(1).toLongLong(&ok);
    // A number too large for qint64 becomes unknown, not 0.
    return ok ? std::optional<qint64>(bytes) : std::nullopt;
}

std::optional<qint64> readSoFar(const QString& procIo)
{
    QFile file(procIo);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<qint64> own = readBytesIn(file.readAll());
    if (!own)
        return std::nullopt;
    // A child's count ends with it; once waited for, it is added to these blocks of 512 bytes.
    rusage children{};
    if (getrusage(RUSAGE_CHILDREN, &children) != 0)
        return std::nullopt;
    // With 4096 own bytes and 3 child blocks this gives 4096 + 1536 = 5632.
    return *own + qint64(children.ru_inblock) * 512;
}

std::optional<qint64> readBetween(std::optional<qint64> before, std::optional<qint64> after)
{
    if (!before || !after)
        return std::nullopt;
    return *after - *before;
}

} // namespace BenchCache
