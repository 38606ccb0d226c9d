/*
 * Reads and writes one of two tables, Brands or StockLocation, as chosen by the kind given at
 * construction. The column-name methods, the list query and the writer each branch on that kind,
 * so they have to change together when a table changes. No rows are kept between calls. A brand is
 * inserted without an id, while save expects the caller to bring a new location's id, which
 * nextLocationId supplies.
 */
#include "masters/inventory/InvLocationsTable.h"

#include "data/Database.h"

QString InvLocationsTable::idColumn() const
{
    return m_kind == Kind::Brands ? QStringLiteral("BrandID") : QStringLiteral("LocationID");
}

QString InvLocationsTable::nameColumn() const
{
    return m_kind == Kind::Brands ? QStringLiteral("BrandName") : QStringLiteral("LocationName");
}

Recordset InvLocationsTable::load(const Database& db) const
{
    // LOWER makes the order ignore letter case, and the id settles equal names so the list comes
    // out the same each time.
    if (m_kind == Kind::Brands)
        return db.query(QStringLiteral("SELECT BrandID, BrandName FROM Brands WHERE BrandID > 1 ORDER BY "
                                       "LOWER(BrandName), BrandID"));
    return db.query(QStringLiteral("SELECT LocationID, LocationName, Description FROM StockLocation "
                                   "ORDER BY LOWER(LocationName), LocationID"));
}

qint64 InvLocationsTable::nextLocationId(const Database& db)
{
    // Ids 1, 2, 3 give 4. Ids 1, 2, 4 also give 4, which is held, so the highest plus one, 5, is
    // returned.
    const qint64 id = db.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toLongLong() + 1;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationID = ?"), {id}).toInt() ==
        0)
        return id;
    return db.scalar(QStringLiteral("SELECT MAX(LocationID) FROM StockLocation")).toLongLong() + 1;
}

qint64 InvLocationsTable::save(const Database& db, bool isNew, const QVariant& id, const QString& name,
                               const QString& description) const
{
    QStringList columns{nameColumn()};
    QVariantList values{name};
    if (hasDescription()) {
        columns << QStringLiteral("Description");
        values << (description.isNull() ? QStringLiteral("") : description);
    }
    if (!isNew) {
        db.updateByKey(m_kind == Kind::Brands ? QStringLiteral("Brands") : QStringLiteral("StockLocation"),
                       idColumn(), id, columns, values);
        return id.toLongLong();
    }
    if (m_kind == Kind::Brands)
        return db.insert(QStringLiteral("Brands"), columns, values);
    // Names and values pair up by position, so the id goes to the front of both lists.
    columns.prepend(idColumn());
    values.prepend(id);
    db.insert(QStringLiteral("StockLocation"), columns, values);
    return id.toLongLong();
}
