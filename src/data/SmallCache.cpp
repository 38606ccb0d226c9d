#include "data/SmallCache.h"

#include "data/Database.h"

// A server sizes its sorts' memory itself (work_mem), statement by statement.
SmallCache::SmallCache(const Database& db)
    : m_db(db), m_size(db.dialect().isServer() ? 0 : db.scalar(QStringLiteral("PRAGMA cache_size")).toInt())
{
    if (!m_db.dialect().isServer())
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-Kb));
}

SmallCache::~SmallCache()
{
    if (m_db.dialect().isServer())
        return;
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_size));
    } catch (const DbError&) {
    }
}
