#include "masters/inventory/ItemPicture.h"

#include "data/DataFiles.h"
#include "ui/PictureBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString FallbackName = QStringLiteral("NoPic.jpg");

// Names that cannot be a plain file of their own on every system the program runs on.
bool safeFileName(const QString& code)
{
    if (code.isEmpty() || code == QStringLiteral(".") || code == QStringLiteral("..") ||
        code.contains(QStringLiteral("..")))
        return false;
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    if (forbidden.match(code).hasMatch())
        return false;
    // Windows device names open a device whatever the extension.
    static const QRegularExpression device(QStringLiteral(R"(^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\..*)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(code).hasMatch())
        return false;
    // Windows drops trailing dots and blanks from a name, which would make two codes one file.
    if (code.endsWith(QLatin1Char(' ')) || code.endsWith(QLatin1Char('.')))
        return false;
    return true;
}

} // namespace

ItemPicture::ItemPicture(QString programDir) : m_programDir(std::move(programDir)) {}

QString ItemPicture::picsDir() const
{
    return QDir(m_programDir).absoluteFilePath(QStringLiteral("Pics"));
}

QString ItemPicture::fallbackFile() const
{
    return QDir(picsDir()).absoluteFilePath(FallbackName);
}

QString ItemPicture::fileFor(const QString& itemCode) const
{
    if (!safeFileName(itemCode))
        return {};
    const QString name = itemCode + QStringLiteral(".jpg");
    // The fallback is shared by every item; no item may replace or delete it.
    if (name.compare(FallbackName, Qt::CaseInsensitive) == 0)
        return {};
    const QDir pics(picsDir());
    const QString path = QDir::cleanPath(pics.absoluteFilePath(name));
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(pics.absolutePath()))
        return {};
    return path;
}

QString ItemPicture::existingFile(const QString& itemCode) const
{
    const QString path = fileFor(itemCode);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return {};
    // Pics itself may be a link; what counts is that the file sits directly inside it.
    const QString canonicalPics = QFileInfo(picsDir()).canonicalFilePath();
    if (canonicalPics.isEmpty() || QFileInfo(info.canonicalFilePath()).absolutePath() != canonicalPics)
        return {};
    return path;
}

QString ItemPicture::shownFile(const QString& itemCode) const
{
    const QString own = existingFile(itemCode);
    return own.isEmpty() ? fallbackFile() : own;
}

ItemPicture::SetResult ItemPicture::set(const QString& itemCode, const QString& sourceFile) const
{
    const QString target = fileFor(itemCode);
    if (target.isEmpty())
        return SetResult::NoPlace;
    // A link or a folder under the picture's name is not ours to replace.
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isFile()))
        return SetResult::NoPlace;

    // Reading the open data file with a handle of our own would drop the locks its connection holds.
    if (DataFiles::isHeldOpen(sourceFile))
        return SetResult::NotAPicture;
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return SetResult::NotAPicture;
    const QByteArray bytes = source.readAll();
    source.close();
    // The very bytes that will be written must decode whole: a cut file would replace a good picture.
    if (!PictureBytes::decodeWhole(bytes))
        return SetResult::NotAPicture;

    if (!QDir().mkpath(picsDir()))
        return SetResult::Failed;
    // QSaveFile writes beside the target and renames over it only when everything was written.
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return SetResult::Failed;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return SetResult::Failed;
    }
    return out.commit() ? SetResult::Done : SetResult::Failed;
}

bool ItemPicture::remove(const QString& itemCode) const
{
    const QString path = existingFile(itemCode);
    if (path.isEmpty())
        return true;
    return QFile::remove(path);
}
