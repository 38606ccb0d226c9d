#pragma once

#include "data/Database.h"

// The main and sub regions and business sectors the sale reports' fixtures file customers under:
// East (1) with East One (11) and East Two (12), North (2) with North One (21); Grocers (1) and
// Chemists (2).
inline void addSaleRegions(const Database& db)
{
    db.exec("INSERT OR REPLACE INTO Regions1 (Region1ID, Region1Name) VALUES (1, 'East'), (2, 'North')");
    db.exec("INSERT OR REPLACE INTO Regions2 (Region2ID, Region2Name, Region1ID) VALUES (11, 'East One', 1),"
            " (12, 'East Two', 1), (21, 'North One', 2)");
    db.exec(
        "INSERT OR REPLACE INTO BizSectors (SectorID, SectorName) VALUES (1, 'Grocers'), (2, 'Chemists')");
}
