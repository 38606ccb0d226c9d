/*
 * Asks the server for its database's size, or the file system for the file's.
 */
#include "data/BookSize.h"

#include "data/Database.h"

#include <QFileInfo>

qint64 bookSize(const Database& db)
{
    if (db.dialect().isServer())
        return db.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
    return QFileInfo(db.path()).size();
}
