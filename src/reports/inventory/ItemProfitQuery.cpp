/*
 * Nets sales against returns per item, then prices the result at the item's current cost. rows()
 * first has soldByItem() gather quantities and values under folded item codes, then reads the item
 * list narrowed by scopeOf() and looks each item up in that hash. Category and brand act on the
 * item list alone, so the hash may hold items that get no row. Totals::of() adds up finished rows
 * by column name and so depends on the names rows() gives them.
 */
#include "reports/inventory/ItemProfitQuery.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "money/Amount.h"

#include <QHash>

namespace {

// The zero defaults matter: rows() gets a zero Sold for an item without sales and drops it.
struct Sold
{
    double qty = 0;
    double value = 0;
};

// The document query in soldByItem() spells out the same three types in its SQL, so the two lists
// have to change together.
const QList<int> SaleTypes = {31, 32, 35};

// Per item code (folded) what the filter's documents sold, returns taken off.
QHash<QString, Sold> soldByItem(const Database& db, int fyid, const ItemProfitQuery::Filter& f)
{
    QHash<QString, Sold> out;
    if (f.partyCode.isNull() && f.empId.isNull()) {
        // A sale line carries its value with its stock out, a return's with its stock in.
        const KeptBalances::Span span = f.period ? KeptBalances::Span{f.from, f.to} : KeptBalances::Span{};
        // A reversed period sells nothing. BETWEEN matches no row for it either, so both ways of
        // summing agree.
        if (f.period && f.from > f.to)
            return out;
        // The sums come back in the order the expressions are given, quantity then value. With 10
        // sold for 500 and 2 returned for 100, an item gets 8 and 400.
        const QHash<QString, QList<double>> sums = KeptBalances::sumsByCode(
            db, QStringLiteral("StockBalances"), fyid, span, SaleTypes,
            {QStringLiteral("SUM(CASE WHEN TranType = 35 THEN -QtyIn ELSE QtyOut END)"),
             QStringLiteral("SUM(CASE WHEN TranType = 35 THEN -ValueIn ELSE ValueOut END)")});
        for (auto s = sums.cbegin(); s != sums.cend(); ++s)
            out.insert(s.key(), {s->at(0), s->at(1)});
        return out;
    }
    // Values bind by position: the year's placeholder stands in the fixed SQL, ahead of the
    // conditions appended below.
    QVariantList params{fyid};
    QString where;
    if (!f.partyCode.isNull()) {
        where += QStringLiteral(" AND t.partycode2 = ?");
        params << f.partyCode;
    }
    if (!f.empId.isNull()) {
        where += QStringLiteral(" AND t.EmpID = ?");
        params << f.empId;
    }
    if (f.period) {
        where += QStringLiteral(" AND t.TranDate BETWEEN ? AND ?");
        params << f.from.toString(Qt::ISODate) << f.to.toString(Qt::ISODate);
    }
    const Recordset r = db.query(
        QStringLiteral(
            "SELECT l.ItemCode, "
            "SUM(CASE WHEN t.TranType = 35 THEN -COALESCE(l.StockIn, 0) ELSE COALESCE(l.StockOut, 0) END), "
            "SUM(CASE WHEN t.TranType = 35 THEN -COALESCE(l.ItemValue, 0) "
            "ELSE COALESCE(l.ItemValue, 0) END) "
            "FROM Transactions t JOIN StockFlow l ON l.TranNo = t.TranNo "
            "WHERE t.FYID = ? AND t.TranType IN (31, 32, 35) AND COALESCE(t.\"Cancel\", 0) = 0") +
            where + QStringLiteral(" GROUP BY l.ItemCode"),
        params);
    for (int i = 0; i < r.recordCount(); ++i) {
        // Spellings of a code that fold to the same key share one entry, hence adding instead of
        // assigning.
        Sold& s = out[KeptBalances::foldedCode(r.value(i, 0).toString())];
        s.qty += r.value(i, 1).toDouble();
        s.value += r.value(i, 2).toDouble();
    }
    return out;
}

// Returns conditions that each start with AND, for appending to a WHERE that already has one.
// Their values go into params in placeholder order.
QString scopeOf(const ItemProfitQuery::Filter& f, QVariantList& params)
{
    using Scope = ItemProfitQuery::Filter::Scope;
    QString where;
    switch (f.scope) {
    // COALESCE keeps items without a category: comparing a null CatID with <> would drop them.
    case Scope::All:
        where = QStringLiteral(" AND UPPER(COALESCE(CatID, '')) <> 'SERVICE'");
        break;
    case Scope::Category:
        where = QStringLiteral(" AND CatID = ?");
        params << f.catId;
        break;
    case Scope::SubCategory:
        where = QStringLiteral(" AND SubCatID = ?");
        params << f.subCatId;
        break;
    case Scope::Any:
        break;
    }
    if (!f.brandId.isNull()) {
        where += QStringLiteral(" AND BrandID = ?");
        params << f.brandId;
    }
    return where;
}

} // namespace

Recordset ItemProfitQuery::rows(const Database& db, int fyid, const Filter& filter)
{
    const QHash<QString, Sold> sold = soldByItem(db, fyid, filter);
    QVariantList params;
    const Recordset items =
        db.query(QStringLiteral("SELECT ItemCode, ItemName, Unit, ValuationCost2, CatID, SubCatID "
                                "FROM StockLevel3 WHERE 1 = 1") +
                     scopeOf(filter, params) + QStringLiteral(" ORDER BY ItemCode"),
                 params);
    QList<Recordset::Row> out;
    for (int i = 0; i < items.recordCount(); ++i) {
        const Sold s = sold.value(KeptBalances::foldedCode(items.value(i, 0).toString()));
        // An item sold and returned in equal quantities at another price still made or lost
        // money: it stays while its value does not net to nothing.
        if (Amount::round(s.qty, 2) == 0.0 && Amount::round(s.value, 2) == 0.0)
            continue;
        const double cost = items.value(i, 3).toDouble();
        // Cost follows the net quantity. With 8 net at a cost of 40 and a sale value of 400, the
        // cost is 320 and the profit 80; a null cost reads as 0 and leaves the whole value as
        // profit.
        const double ttlCost = cost * s.qty;
        out.append({items.value(i, 0), items.value(i, 1), s.qty, items.value(i, 2), s.value,
                    items.value(i, 3), items.value(i, 4), items.value(i, 5), ttlCost, s.value - ttlCost});
    }
    return Recordset({"ItemCode", "ItemName", "QtySold", "Unit", "SaleValue", "ValuationCost2", "CatID",
                      "SubCatID", "TtlCost", "Profit"},
                     out);
}

ItemProfitQuery::Totals ItemProfitQuery::Totals::of(const Recordset& rows)
{
    Totals t;
    for (int i = 0; i < rows.recordCount(); ++i) {
        t.cost += rows.value(i, QStringLiteral("TtlCost")).toDouble();
        t.sale += rows.value(i, QStringLiteral("SaleValue")).toDouble();
        t.profit += rows.value(i, QStringLiteral("Profit")).toDouble();
    }
    return t;
}
