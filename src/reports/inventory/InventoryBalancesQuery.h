#pragma once

#include "data/KeptBalances.h"
#include "data/Recordset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
namespace Print {
class ReportData;
}

// Each item's stock for a period of the year: the quantity on hand before it, what came in and
// went out during it, what is on hand at its end, and that quantity at the item's stored cost.
// Read from the kept item stock (every location together) or, for one location, from the kept
// location stock, a run of rows per period either way (the stock balances item by item for a set
// of types neither keeps): the work grows with the items, never with the book's lines.
class InventoryBalancesQuery
{
public:
    enum class Items { All, Category, SubCategory, Range };

    struct Filter
    {
        Items items = Items::All;
        QString catId;            // Category
        QString subCatId;         // SubCategory
        QString codeFrom, codeTo; // Range: both ends included, letter case ignored
        std::optional<qint64> brandId;
        std::optional<int> locationId;
        QDate from, to; // a from-date after the to-date is taken as it stands
    };

    // Columns of a balance row, in order.
    static const QStringList& fields();

    InventoryBalancesQuery(const Database& db, int fyid, const QString& invMove);

    // The items the filter takes whose closing quantity is not zero, in code order: ItemCode,
    // ItemName, OpBal, QtyIn, QtyOut, ClBal, Unit, ValuationCost2, ItemValues (null without a
    // cost). All items but those of category Service; a range takes every item within it.
    // Throws DbError.
    Recordset run(const Filter& filter) const;

    // The print's grouped rows: the categories the filter takes (Level1: catid, catname), each with
    // its sub-categories (level2: subcatid, subcatname, catid), each with its items' balance rows
    // (level3, the columns above and catid, subcatid). A category or sub-category prints also
    // without items. Without a brand chosen an item without one is left out.
    Print::ReportData byCategory(const Filter& filter) const;

    // The sum of ItemValues, a row without a value counting 0.
    static double totalValue(const Recordset& rows);

private:
    // Per item (folded), for each span, the quantity and the quantity in, from the kept stock
    // balances of the items the condition takes, at the filter's location if it has one.
    QHash<QString, QList<double>> stockBalances(const QString& itemWhere, const QVariantList& itemParams,
                                                const Filter& filter,
                                                const QList<KeptBalances::Span>& spans) const;
    QList<QVariantList> balances(const QString& itemWhere, const QVariantList& itemParams,
                                 const Filter& filter, bool withCategory) const;

    const Database& m_db;
    int m_fyid;
    QList<int> m_types;
};
