#include "reports/inventory/InventoryBalancesQuery.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "print/ReportData.h"
#include "stock/StockMoves.h"

#include <cmath>

namespace {

const QString Service = QStringLiteral("Service");
// Before any dated line of a book.
const QDate Earliest(1900, 1, 1);

// Quantities are compared at the cent, as amounts are.
bool isZero(double qty)
{
    return std::llround(qty * 100) == 0;
}

// The item filter of the grid and the range print.
QString itemCondition(const InventoryBalancesQuery::Filter& f, QVariantList& params)
{
    using Items = InventoryBalancesQuery::Items;
    QString where;
    switch (f.items) {
    case Items::All:
        where = QStringLiteral("i.CatID <> ?");
        params << Service;
        break;
    case Items::Category:
        where = QStringLiteral("i.CatID = ?");
        params << f.catId;
        break;
    case Items::SubCategory:
        where = QStringLiteral("i.SubCatID = ?");
        params << f.subCatId;
        break;
    case Items::Range:
        where = QStringLiteral("i.ItemCode >= ? AND i.ItemCode <= ?");
        params << f.codeFrom << f.codeTo;
        break;
    }
    if (f.brandId) {
        where += QStringLiteral(" AND i.BrandID = ?");
        params << *f.brandId;
    }
    return where;
}

// The categories and sub-categories a grouped print lists.
QString categoryCondition(const InventoryBalancesQuery::Filter& f, QVariantList& params)
{
    using Items = InventoryBalancesQuery::Items;
    if (f.items == Items::All || f.items == Items::Range) {
        params << Service;
        return QStringLiteral("c.CatID <> ?");
    }
    params << f.catId;
    return QStringLiteral("c.CatID = ?");
}

QString subCategoryCondition(const InventoryBalancesQuery::Filter& f, QVariantList& params)
{
    QString where = categoryCondition(f, params);
    if (f.items == InventoryBalancesQuery::Items::SubCategory) {
        where += QStringLiteral(" AND s.SubCatID = ?");
        params << f.subCatId;
    }
    return where;
}

struct Movement
{
    double opening = 0, in = 0, out = 0;
};

} // namespace

const QStringList& InventoryBalancesQuery::fields()
{
    static const QStringList f{"ItemCode", "ItemName", "OpBal",          "QtyIn",     "QtyOut",
                               "ClBal",    "Unit",     "ValuationCost2", "ItemValues"};
    return f;
}

InventoryBalancesQuery::InventoryBalancesQuery(const Database& db, int fyid, const QString& invMove)
    : m_db(db), m_fyid(fyid), m_types(StockMoves::typesOf(invMove))
{
}

// Rows: the fields(), then catid and subcatid when withCategory.
QList<QVariantList> InventoryBalancesQuery::balances(const QString& itemWhere, const QVariantList& itemParams,
                                                     const Filter& f, bool withCategory) const
{
    using KeptBalances::Span;
    // Everything comes from the stock up to the day before the period and up to its last day: the
    // movements are their difference, so a from-date after the to-date takes back the days between.
    // Both are read together, each kept row once.
    const std::optional<KeptBalances::ItemStockFigures> figures = KeptBalances::itemStockFigures(m_types);
    // Per item (folded): quantity and quantity in at the opening, then at the close.
    QHash<QString, QList<double>> sums;
    const QList<KeptBalances::Span> spans{{QDate(), f.from.addDays(-1)}, {QDate(), f.to}};
    if (!figures) {
        // Closed at both ends, as the stock balances are read item by item.
        sums = stockBalances(itemWhere, itemParams, f, {{Earliest, f.from.addDays(-1)}, {Earliest, f.to}});
    } else if (f.locationId) {
        sums =
            KeptBalances::locationStock(m_db, m_fyid, *f.locationId, spans, {figures->qty, figures->inQty});
    } else {
        sums = KeptBalances::itemStock(m_db, m_fyid, spans, {figures->qty, figures->inQty});
    }
    // A print hangs items under their sub-category by its code as the sub-category spells it.
    const QString subCatId = withCategory ? QStringLiteral("COALESCE((SELECT s.SubCatID FROM StockLevel2 s"
                                                           " WHERE s.SubCatID = i.SubCatID), i.SubCatID)")
                                          : QStringLiteral("i.SubCatID");
    const Recordset items = m_db.query(
        QStringLiteral("SELECT i.ItemCode, i.ItemName, i.Unit, i.ValuationCost2, i.CatID, ") + subCatId +
            QStringLiteral(" FROM StockLevel3 i WHERE ") + itemWhere + QStringLiteral(" ORDER BY i.ItemCode"),
        itemParams);

    QList<QVariantList> out;
    for (int r = 0; r < items.recordCount(); ++r) {
        const QList<double> v =
            sums.value(KeptBalances::foldedCode(items.value(r, 0).toString()), {0, 0, 0, 0});
        Movement m;
        m.opening = v.at(0);
        m.in = v.at(3) - v.at(1);
        m.out = m.in - (v.at(2) - v.at(0));
        const double closing = v.at(2);
        if (isZero(closing))
            continue;
        const QVariant cost = items.value(r, 3);
        QVariantList row{items.value(r, 0),
                         items.value(r, 1),
                         m.opening,
                         m.in,
                         m.out,
                         closing,
                         items.value(r, 2),
                         cost,
                         cost.isNull() ? QVariant() : QVariant(closing * cost.toDouble())};
        if (withCategory)
            row << items.value(r, 4) << items.value(r, 5);
        out << row;
    }
    return out;
}

QHash<QString, QList<double>>
InventoryBalancesQuery::stockBalances(const QString& itemWhere, const QVariantList& itemParams,
                                      const Filter& f, const QList<KeptBalances::Span>& spans) const
{
    KeptBalances::SpanSums sums(KeptBalances::spanCover(m_db, QStringLiteral("StockBalances"), m_fyid, spans),
                                2);
    for (const KeptBalances::SpanCover::Run& run : sums.cover().runs) {
        // The rows are item first: each item's run of periods is a seek, in item order (the items
        // first, as CROSS JOIN tells SQLite), so the groups come as they are read.
        QVariantList params{run.grain, m_fyid, run.from, run.to};
        params += itemParams;
        QString sql =
            QStringLiteral(
                "SELECT i.ItemCode, StockBalances.\"Period\", COALESCE(SUM(StockBalances.QtyIn), 0) - "
                "COALESCE(SUM(StockBalances.QtyOut), 0), COALESCE(SUM(StockBalances.QtyIn), 0)"
                " FROM StockLevel3 i CROSS JOIN StockBalances WHERE StockBalances.Grain = ? AND "
                "StockBalances.FYID = ? AND StockBalances.ItemCode = i.ItemCode AND "
                "StockBalances.\"Period\" BETWEEN ? AND ? AND (") +
            itemWhere + ')';
        if (f.locationId) {
            sql += QStringLiteral(" AND StockBalances.LocationID = ?");
            params << *f.locationId;
        }
        if (!m_types.isEmpty()) {
            sql += QStringLiteral(" AND StockBalances.TranType IN (") + Database::marks(m_types.size()) + ')';
            for (const int t : m_types)
                params << t;
        }
        m_db.scan(sql + QStringLiteral(" GROUP BY i.ItemCode, StockBalances.\"Period\""), params,
                  [&](const ScanRow& row) { sums.add(row, run.grain); });
    }
    return sums.byCode();
}

Recordset InventoryBalancesQuery::run(const Filter& filter) const
{
    QVariantList params;
    const QString where = itemCondition(filter, params);
    return Recordset(fields(), balances(where, params, filter, false));
}

Print::ReportData InventoryBalancesQuery::byCategory(const Filter& filter) const
{
    QVariantList p1;
    Print::ReportData level1(m_db.query(QStringLiteral("SELECT c.CatID AS catid, c.CatName AS catname"
                                                       " FROM StockLevel1 c WHERE ") +
                                            categoryCondition(filter, p1) +
                                            QStringLiteral(" ORDER BY c.CatID"),
                                        p1));
    QVariantList p2;
    const QString subWhere = subCategoryCondition(filter, p2);
    Print::ReportData level2(m_db.query(
        QStringLiteral("SELECT s.SubCatID AS subcatid, s.SubCatName AS subcatname, c.CatID AS catid"
                       " FROM StockLevel2 s INNER JOIN StockLevel1 c ON c.CatID = s.CatID WHERE ") +
            subWhere + QStringLiteral(" ORDER BY s.SubCatID"),
        p2));
    // Items print under their sub-category; only those of the sub-categories listed are read.
    QVariantList p3;
    QString itemWhere = QStringLiteral("i.SubCatID IN (SELECT s.SubCatID FROM StockLevel2 s INNER JOIN"
                                       " StockLevel1 c ON c.CatID = s.CatID WHERE ") +
                        subCategoryCondition(filter, p3) + ')';
    if (filter.brandId) {
        itemWhere += QStringLiteral(" AND i.BrandID = ?");
        p3 << *filter.brandId;
    } else {
        itemWhere += QStringLiteral(" AND i.BrandID > 0");
    }
    const Print::ReportData level3(fields() +
                                       QStringList{QStringLiteral("catid"), QStringLiteral("subcatid")},
                                   balances(itemWhere, p3, filter, true));
    level2.relate(QStringLiteral("level3"), level3, QStringLiteral("subcatid"), QStringLiteral("subcatid"));
    level1.relate(QStringLiteral("level2"), level2, QStringLiteral("catid"), QStringLiteral("catid"));
    return level1;
}

double InventoryBalancesQuery::totalValue(const Recordset& rows)
{
    double total = 0;
    const int at = rows.columnIndex(QStringLiteral("ItemValues"));
    for (int r = 0; r < rows.recordCount(); ++r)
        total += rows.value(r, at).toDouble();
    return total;
}
