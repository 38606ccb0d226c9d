/*
 * Ties a callback to SQLite's progress handler for the life of a guard object.
 */
#include "data/ProgressPulse.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

int onProgress(void* pulse)
{
    (*static_cast<const ProgressPulse::Pulse*>(pulse))();
    // Anything but zero would make SQLite interrupt the statement.
    return 0;
}

} // namespace

ProgressPulse::ProgressPulse(const Database& db, const Pulse& pulse, int steps)
{
    if (!pulse)
        return;
    m_handle = db.sqliteHandle();
    // SQLite keeps only the address, so the caller's `pulse` must outlive this guard.
    if (m_handle)
        sqlite3_progress_handler(m_handle, std::max(1, steps), onProgress, const_cast<Pulse*>(&pulse));
    else
        pulse();
}

ProgressPulse::~ProgressPulse()
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}
