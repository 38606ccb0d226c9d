/*
 * Makes or rebuilds one kind of kept rows through its callbacks.
 */
#include "data/KeptKind.h"

#include "data/Database.h"

bool KeptKind::bringUpToDate(const Database& db, bool verify) const
{
    Transaction tx(db);
    bool changed = false;
    // Presence comes first: agrees() reads tables that may not exist yet.
    if (!present()) {
        make();
        changed = true;
    } else if (verify && !agrees()) {
        rebuild();
        changed = true;
    }
    tx.commit();
    return changed;
}
