#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// Main regions, sub regions and business sectors without widgets. Ids are given by the
// database; names are kept as typed.
namespace RegionLists {

struct Row
{
    QVariant id;
    QString name;
};

// Main regions other than the built-in region 1, by name.
QList<Row> mainRegions(const Database& db);
// The sub regions of a main region, by name; none for an empty id.
QList<Row> subRegions(const Database& db, const QVariant& region1Id);

QVariant addMainRegion(const Database& db, const QString& name);
void renameMainRegion(const Database& db, const QVariant& region1Id, const QString& name);
void removeMainRegion(const Database& db, const QVariant& region1Id);

QVariant addSubRegion(const Database& db, const QString& name, const QVariant& region1Id);
void saveSubRegion(const Database& db, const QVariant& region2Id, const QString& name,
                   const QVariant& region1Id);
void removeSubRegion(const Database& db, const QVariant& region2Id);
// Whether any account (customer) names the sub region.
bool subRegionInUse(const Database& db, const QVariant& region2Id);

} // namespace RegionLists
