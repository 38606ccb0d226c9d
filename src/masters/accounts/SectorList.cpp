/*
 * Reads and writes business sectors through the given database, using the same row type as the
 * regions. Built-in and in-use tests are separate functions that the caller must run before
 * renaming or removing, because those two do not check.
 */
#include "masters/accounts/SectorList.h"

#include "data/Database.h"

namespace SectorList {

QList<RegionLists::Row> sectors(const Database& db)
{
    const Recordset rs =
        db.query(QStringLiteral("SELECT SectorID, SectorName FROM BizSectors ORDER BY SectorName, SectorID"));
    QList<RegionLists::Row> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.append({rs.value(i, 0), rs.value(i, 1).toString()});
    return out;
}

QVariant addSector(const Database& db, const QString& name)
{
    return db.insert(QStringLiteral("BizSectors"), {QStringLiteral("SectorName")}, {name});
}

void renameSector(const Database& db, const QVariant& sectorId, const QString& name)
{
    db.updateByKey(QStringLiteral("BizSectors"), QStringLiteral("SectorID"), sectorId.toLongLong(),
                   {QStringLiteral("SectorName")}, {name});
}

void removeSector(const Database& db, const QVariant& sectorId)
{
    db.removeByKey(QStringLiteral("BizSectors"), QStringLiteral("SectorID"), sectorId.toLongLong());
}

// Counts the accounts that name the sector; one is enough to make it in use.
bool sectorInUse(const Database& db, const QVariant& sectorId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE SectorID = ?"),
                     {sectorId.toLongLong()})
               .toInt() > 0;
}

// The parse runs before ok is read, as && evaluates left to right. "1" is built in, while an empty
// or non-numeric id gives false.
bool isBuiltIn(const QVariant& sectorId)
{
    bool ok = false;
    return sectorId.toString().toLongLong(&ok) == BuiltInSector && ok;
}

} // namespace SectorList
