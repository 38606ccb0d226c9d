#include "data/SmallCache.h"

#include "data/Database.h"

SmallCache::SmallCache(const Database& db)
    : m_db(db), m_size(db.dialect().isServer() ? 0 : db.scalar(QStringLiteral("PRAGMA cache_size")).toInt())
{
    // The server sizes its own buffers.
    if (db.dialect().isServer())
        return;
    m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-Kb));
}

SmallCache::~SmallCache()
{
    try {
        if (!m_db.dialect().isServer())
            m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_size));
    } catch (const DbError&) {
    }
}
