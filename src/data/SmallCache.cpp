#include "data/SmallCache.h"

#include "data/Database.h"

SmallCache::SmallCache(const Database& db)
    : m_db(db), m_size(db.scalar(QStringLiteral("PRAGMA cache_size")).toInt())
{
    m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-Kb));
}

SmallCache::~SmallCache()
{
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_size));
    } catch (const DbError&) {
    }
}
