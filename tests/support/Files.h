#pragma once

#include <QString>
#include <QStringList>

// Every file below a folder with a digest of its bytes ("path:sha256"), sorted: equal listings mean
// nothing was made, removed or changed. Work files (-wal, -shm, -journal) are left out when `withWorkFiles`
// is false.
QStringList folderListing(const QString& dir, bool withWorkFiles = true);

// The SQLite work files present below a folder.
QStringList workFilesIn(const QString& dir);

// Overwrites bytes of a file from `offset` on with a fixed junk pattern.
void spoil(const QString& file, qint64 offset, qint64 length);
