/*
 * Reads and writes main regions and sub regions through the database object passed in, keeping no
 * state of its own. Queries come back as id and name rows, and ids given by callers go through
 * idValue before they reach a statement. The remove functions delete without looking for
 * dependants, so the caller has to check first.
 */
#include "masters/accounts/RegionLists.h"

#include "data/Database.h"

namespace {

// Relies on column order: the query must select the id first and the name second. An empty result
// gives an empty list.
QList<RegionLists::Row> rowsOf(const Recordset& rs)
{
    QList<RegionLists::Row> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.append({rs.value(i, 0), rs.value(i, 1).toString()});
    return out;
}

// The windows hand ids over as text, so "12" is turned into the number 12 before it is bound. Text
// that does not parse, including an empty one, is passed on unchanged.
QVariant idValue(const QVariant& id)
{
    bool ok = false;
    const qlonglong n = id.toString().toLongLong(&ok);
    return ok ? QVariant(n) : id;
}

} // namespace

namespace RegionLists {

QList<Row> mainRegions(const Database& db)
{
    // The id as second sort key keeps regions with equal names in a fixed order.
    return rowsOf(db.query(QStringLiteral(
        "SELECT Region1ID, Region1Name FROM Regions1 WHERE Region1ID > 1 ORDER BY Region1Name, Region1ID")));
}

QList<Row> subRegions(const Database& db, const QVariant& region1Id)
{
    // An invalid variant also converts to an empty string, so it returns here without a query.
    if (region1Id.toString().isEmpty())
        return {};
    return rowsOf(db.query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2 WHERE Region1ID = ? "
                                          "ORDER BY Region2Name, Region2ID"),
                           {idValue(region1Id)}));
}

QVariant addMainRegion(const Database& db, const QString& name)
{
    return db.insert(QStringLiteral("Regions1"), {QStringLiteral("Region1Name")}, {name});
}

void renameMainRegion(const Database& db, const QVariant& region1Id, const QString& name)
{
    db.updateByKey(QStringLiteral("Regions1"), QStringLiteral("Region1ID"), idValue(region1Id),
                   {QStringLiteral("Region1Name")}, {name});
}

void removeMainRegion(const Database& db, const QVariant& region1Id)
{
    db.removeByKey(QStringLiteral("Regions1"), QStringLiteral("Region1ID"), idValue(region1Id));
}

QVariant addSubRegion(const Database& db, const QString& name, const QVariant& region1Id)
{
    return db.insert(QStringLiteral("Regions2"), {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                     {name, idValue(region1Id)});
}

void saveSubRegion(const Database& db, const QVariant& region2Id, const QString& name,
                   const QVariant& region1Id)
{
    // Writes the parent along with the name, so the sub region ends up under whichever main region
    // is passed.
    db.updateByKey(QStringLiteral("Regions2"), QStringLiteral("Region2ID"), idValue(region2Id),
                   {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")}, {name, idValue(region1Id)});
}

void removeSubRegion(const Database& db, const QVariant& region2Id)
{
    db.removeByKey(QStringLiteral("Regions2"), QStringLiteral("Region2ID"), idValue(region2Id));
}

bool subRegionInUse(const Database& db, const QVariant& region2Id)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Region2ID = ?"),
                     {idValue(region2Id)})
               .toInt() > 0;
}

} // namespace RegionLists
