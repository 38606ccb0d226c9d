/*
 * Sums the trade of each stock item over a period, one side at a time. run() fetches one row per
 * item and document type, from the kept sums where they can answer and otherwise from the document
 * lines, and both routes return the same columns in the same order. rows() then folds those rows
 * into one per item, with returns taken off, and total() adds up the value column of its result.
 * The rows travel as plain lists, so the positions in Raw, the two select lists and fields() have
 * to stay in step.
 */
#include "reports/summaries/ItemSummary.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/common/KeptPeriods.h"

#include <QMap>

#include <algorithm>
#include <limits>

namespace {

// Positions in a row of Run::byType, in the order of both select lists in run(). The first five
// are also copied as a block by rows(), so a new column has to go after Unit.
enum Raw {
    Code,
    Name,
    Cat,
    SubCat,
    Unit,
    Type,
    Crtn,
    Bonus,
    StockIn,
    StockOut,
    MinRate,
    MaxRate,
    RateSum,
    Rates,
    Value
};

} // namespace

// The database is held by reference and must outlive this object.
ItemSummary::ItemSummary(const Database& db, int fyid, TradeSide side) : m_db(db), m_fyid(fyid), m_side(side)
{
}

namespace {

// The item's category and sub-category chosen, as codes with letter case ignored; never patterns.
QString itemConditions(const TradeFilter& filter, bool categories, QVariantList& params)
{
    // Each condition appends its value as it appends its mark, so the caller must place this text
    // after every mark whose value is already in params.
    QString sql;
    if (categories && filter.category) {
        sql += QStringLiteral(" AND UPPER(i.CatID) = UPPER(?)");
        params << *filter.category;
    }
    if (categories && filter.subCategory) {
        sql += QStringLiteral(" AND UPPER(i.SubCatID) = UPPER(?)");
        params << *filter.subCategory;
    }
    return sql;
}

} // namespace

ItemSummary::Run ItemSummary::run(const TradeFilter& filter, bool categories, bool kept) const
{
    const TradeSql::Sides types = TradeSql::types(m_side);
    Run out;
    // Filters of the party or the employee need the lines; the period and the item's category the
    // kept item sums answer.
    const bool byItemOnly = !filter.party && !filter.employee && !filter.partyType && !filter.sector &&
                            !filter.department && !filter.region1 && !filter.region2;
    // The kept sums also hold the sales of customers no longer in the chart, which the summary
    // leaves out (the year should have none).
    const bool unknownCustomers = m_side == TradeSide::Sale && kept && byItemOnly &&
                                  TradeSql::salesOutsideChart(m_db, m_fyid, {types.main, types.returned});
    // The kept sums hold no party or employee to filter on, so one such filter is enough to send
    // the read to the document lines.
    if (kept && byItemOnly && !unknownCustomers) {
        for (const int type : {types.main, types.returned}) {
            // The type comes first because the outer select's TranType mark stands before the
            // marks of the subquery.
            QVariantList params{type};
            QStringList parts;
            for (const KeptPeriods::Piece& p : KeptPeriods::of(filter, true)) {
                // One select per piece of the period, five values each. A period cut into three
                // pieces gives three selects and fifteen values, added together by the outer GROUP
                // BY.
                parts << QStringLiteral(
                    "SELECT * FROM ItemTrade WHERE Grain = ? AND FYID = ? AND TranType = ?"
                    " AND \"Period\" BETWEEN ? AND ? AND Lines <> 0");
                params << p.grain << m_fyid << type << p.from << p.to;
            }
            // The pieces depend on the filter alone, so when one type has none the other has none
            // either and the run stays empty.
            if (parts.isEmpty())
                break;
            QString sql =
                QStringLiteral(
                    "SELECT i.ItemCode, i.ItemName, i.CatID, i.SubCatID, i.Unit, ? AS TranType, SUM(k.Crtn),"
                    " SUM(k.Bonus), SUM(k.QtyIn), SUM(k.QtyOut), MIN(k.MinRate), MAX(k.MaxRate),"
                    " SUM(k.RateSum), SUM(k.Rates), SUM(k.ItemValue) FROM (") +
                parts.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(") k INNER JOIN StockLevel3 i ON i.ItemCode = k.ItemCode WHERE 1 = 1");
            sql += itemConditions(filter, categories, params);
            const Recordset r = m_db.query(sql + QStringLiteral(" GROUP BY i.ItemCode"), params);
            for (int i = 0; i < r.recordCount(); ++i)
                out.byType << r.row(i);
        }
        return out;
    }
    for (const int type : {types.main, types.returned}) {
        // Bound in the order of the text: the outer TranType, then the year and the type of the
        // inner WHERE. The values of the filter conditions follow.
        QVariantList params{type, m_fyid, type};
        // The lines are summed by their code first, and the chart read once per item, not per line.
        QString lines =
            QStringLiteral(
                "SELECT f.ItemCode AS Code, SUM(COALESCE(f.Crtn, 0)) AS Crtn, SUM(COALESCE(f.Bonus, 0))"
                " AS Bonus, SUM(COALESCE(f.StockIn, 0)) AS QtyIn, SUM(COALESCE(f.StockOut, 0)) AS QtyOut,"
                " MIN(f.Rate) AS MinRate, MAX(f.Rate) AS MaxRate, SUM(f.Rate) AS RateSum,"
                " COUNT(f.Rate) AS Rates, SUM(COALESCE(f.ItemValue, 0)) AS ItemValue"
                " FROM Transactions t INNER JOIN StockFlow f ON f.TranNo = t.TranNo") +
            TradeSql::joins(m_side) +
            QStringLiteral(" WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
            TradeSql::conditions(m_side, filter, params);
        // Called after the other conditions have added their values, since its text goes last in
        // the inner WHERE.
        const QString items = itemConditions(filter, categories, params);
        if (!items.isEmpty())
            lines += QStringLiteral(" AND f.ItemCode IN (SELECT i.ItemCode FROM StockLevel3 i WHERE 1 = 1") +
                     items + QStringLiteral(")");
        // Codes that differ only in letter case are one item of the chart: their sums are added.
        const QString sql =
            QStringLiteral(
                "SELECT i.ItemCode, i.ItemName, i.CatID, i.SubCatID, i.Unit, ? AS TranType,"
                " SUM(l.Crtn), SUM(l.Bonus), SUM(l.QtyIn), SUM(l.QtyOut), MIN(l.MinRate), MAX(l.MaxRate),"
                " SUM(l.RateSum), SUM(l.Rates), SUM(l.ItemValue) FROM (") +
            lines +
            QStringLiteral(" GROUP BY f.ItemCode) l INNER JOIN StockLevel3 i ON i.ItemCode = l.Code GROUP BY "
                           "i.ItemCode");
        // The inner join to the chart drops lines whose code it does not hold.
        const Recordset r = m_db.query(sql, params);
        for (int i = 0; i < r.recordCount(); ++i)
            out.byType << r.row(i);
    }
    return out;
}

QStringList ItemSummary::fields()
{
    return {"ItemCode", "ItemName", "CatID",   "SubCatID", "Crtns",      "Bonuss", "Quantity",
            "Unit",     "MinRate",  "MaxRate", "AvgRate",  "ItemValues", "RowNo"};
}

QList<ItemSummary::Row> ItemSummary::rows(const Run& run) const
{
    const TradeSql::Sides types = TradeSql::types(m_side);
    const bool sale = m_side == TradeSide::Sale;
    struct Sums
    {
        QVariantList item; // code, name, category, sub-category, unit
        double crtn = 0, bonus = 0, qty = 0, value = 0, rateSum = 0;
        qint64 rates = 0;
        // Starting values that any real rate replaces. They never reach a row, because rows()
        // gives null rates to an item without any.
        double min = std::numeric_limits<double>::max(), max = std::numeric_limits<double>::lowest();
    };
    // Codes match and sort as the chart keeps them, letter case ignored.
    QMap<QString, Sums> items;
    for (const Row& r : run.byType) {
        // The first row of an item creates its sums at zero; the row of its other type then finds
        // the same entry.
        Sums& s = items[KeptBalances::foldedCode(r.value(Code).toString())];
        if (s.item.isEmpty())
            s.item = r.mid(0, 5);
        const bool isReturn = r.value(Type).toInt() == types.returned;
        const double sign = isReturn ? -1.0 : 1.0;
        s.crtn += sign * r.value(Crtn).toDouble();
        s.bonus += sign * r.value(Bonus).toDouble();
        // The quantity moved: out of a sale less into its return, into a purchase less out of its
        // return.
        const double moved = (sale != isReturn) ? r.value(StockOut).toDouble() : r.value(StockIn).toDouble();
        // A sale with 10 out and a return with 3 in give 10 - 3 = 7.
        s.qty += sign * moved;
        s.value += sign * r.value(Value).toDouble();
        // Without rates the minimum and maximum are null and would read as 0, pulling the lowest
        // rate down to 0. Return rates are added without a sign: sale lines at 10 and 12 and a
        // return line at 14 give a mean of 36 / 3 = 12.
        if (r.value(Rates).toLongLong() > 0) {
            s.rateSum += r.value(RateSum).toDouble();
            s.rates += r.value(Rates).toLongLong();
            s.min = std::min(s.min, r.value(MinRate).toDouble());
            s.max = std::max(s.max, r.value(MaxRate).toDouble());
        }
    }
    using TradeSql::cents;
    QList<Row> out;
    for (const Sums& s : items) {
        const bool rated = s.rates > 0;
        Row r{s.item.value(0), s.item.value(1), s.item.value(2), s.item.value(3)};
        // Rounding to the cent waits until both types are added, and the rates are left unrounded.
        // The list's size before the append is the row's number, so the first row gets 0.
        r << cents(s.crtn) << cents(s.bonus) << cents(s.qty) << s.item.value(4)
          << (rated ? QVariant(s.min) : QVariant()) << (rated ? QVariant(s.max) : QVariant())
          << (rated ? QVariant(s.rateSum / double(s.rates)) : QVariant()) << cents(s.value)
          << qint64(out.size());
        out << r;
    }
    return out;
}

// Finds the column by name in fields(), so it fits only rows made by rows(). An empty list gives
// 0.
double ItemSummary::total(const QList<Row>& rows)
{
    const int at = fields().indexOf("ItemValues");
    double sum = 0;
    for (const Row& r : rows)
        sum += r.value(at).toDouble();
    return TradeSql::cents(sum);
}
