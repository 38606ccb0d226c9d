#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QVariant>

class Database;

// The rows of the stock locations window or of the brands window: an id, a name and, for
// locations, a description. Neither window deletes a row, so stored ids stay valid.
class InvLocationsTable
{
public:
    enum class Kind { Locations, Brands };
    static constexpr int MaxText = 200;

    explicit InvLocationsTable(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    bool hasDescription() const { return m_kind == Kind::Locations; }

    QString idColumn() const;
    QString nameColumn() const;

    // The rows in name order (id, name and, for locations, Description). The built-in brand
    // (id 1) is never listed.
    Recordset load(const Database& db) const;

    // Locations: the id a new location takes, the number of locations once it is added.
    // Should that id be held already (a data file whose ids are not 1, 2, 3...), the next
    // free one after the highest, so a save never collides.
    static qint64 nextLocationId(const Database& db);

    // Writes one row, a new one when `isNew`; returns its id. A new brand's id comes from the
    // database, a new location's is `id`.
    qint64 save(const Database& db, bool isNew, const QVariant& id, const QString& name,
                const QString& description = {}) const;

private:
    Kind m_kind;
};
