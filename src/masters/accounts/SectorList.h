#pragma once

#include "masters/accounts/RegionLists.h"

// Business sectors without widgets. Sector 1 is built in: listed, never changed or deleted.
namespace SectorList {

constexpr int BuiltInSector = 1;

QList<RegionLists::Row> sectors(const Database& db); // every sector, by name
QVariant addSector(const Database& db, const QString& name);
void renameSector(const Database& db, const QVariant& sectorId, const QString& name);
void removeSector(const Database& db, const QVariant& sectorId);
bool sectorInUse(const Database& db, const QVariant& sectorId);
bool isBuiltIn(const QVariant& sectorId);

} // namespace SectorList
