#include "shell/LogoFile.h"

#include "data/DataFiles.h"
#include "ui/PictureBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace LogoFile {

QString path(const QString& programDir)
{
    return QDir(programDir).filePath(QLatin1String(FileName));
}

bool exists(const QString& programDir)
{
    return QFileInfo(path(programDir)).isFile();
}

Result replace(const QString& programDir, const QString& chosenFile, QString* error)
{
    const QString target = path(programDir);
    const QFileInfo chosen(chosenFile);
    // Copying the logo onto itself would only risk losing it.
    if (chosen.exists() && chosen == QFileInfo(target))
        return Result::Unchanged;

    // Reading the open data file with a handle of our own would drop the locks its connection holds.
    if (DataFiles::isHeldOpen(chosenFile))
        return Result::NotAPicture;
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = source.errorString();
        return Result::CopyFailed;
    }
    const QByteArray bytes = source.readAll();
    source.close();

    // Checked on the very bytes that will be written, and decoded whole, not just its header.
    if (!PictureBytes::decodeWhole(bytes))
        return Result::NotAPicture;

    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only on commit; until then the old logo is untouched.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return Result::CopyFailed;
    }
    return Result::Replaced;
}

bool clear(const QString& programDir)
{
    const QString target = path(programDir);
    if (!QFileInfo::exists(target))
        return true;
    return QFile::remove(target);
}

} // namespace LogoFile
