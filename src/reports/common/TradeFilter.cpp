/*
 * Writes the SQL pieces that the trade reports build their queries from, all on Transactions as t.
 * joins() brings in the aliases a and e that conditions() tests, so both must go into one
 * statement with the same side. Values are appended to params as their marks are written, so marks
 * standing earlier in the statement must have been bound before.
 */
#include "reports/common/TradeFilter.h"

#include "data/Database.h"
#include "reports/common/SqlConditions.h"

#include <cmath>

namespace TradeSql {

Sides types(TradeSide side)
{
    return side == TradeSide::Sale ? Sides{32, 35} : Sides{22, 25};
}

QString joins(TradeSide side)
{
    QString sql;
    if (side == TradeSide::Sale)
        sql += QStringLiteral(" INNER JOIN AccLevel3 a ON a.AccCode = t.partycode2");
    sql += QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = t.EmpID");
    return sql;
}

QString conditions(TradeSide side, const TradeFilter& f, QVariantList& params)
{
    SqlConditions c(params);
    // For a vendor type of 21001, a party code 2100107 passes, as its first five digits are 21001.
    if (f.partyType) {
        if (side == TradeSide::Sale)
            c.add(QStringLiteral("a.Level2ID = ?"), *f.partyType);
        else // a vendor's code begins with the five digits of its sub type
            c.add(QStringLiteral("substr(CAST(t.partycode2 AS TEXT), 1, 5) = ?"),
                  QString::number(*f.partyType));
    }
    if (f.party)
        c.add(QStringLiteral("t.partycode2 = ?"), *f.party);
    // These need the sale side: the alias a is joined for it alone. On the purchase side the four
    // filters are ignored. The category filters add nothing on either side.
    if (side == TradeSide::Sale) {
        if (f.region1)
            c.add(QStringLiteral("a.Region1ID = ?"), *f.region1);
        if (f.region2)
            c.add(QStringLiteral("a.Region2ID = ?"), *f.region2);
        if (f.sector)
            c.add(QStringLiteral("a.SectorID = ?"), *f.sector);
        if (f.department)
            c.add(QStringLiteral("lower(e.Department) = lower(?)"), *f.department);
    }
    if (f.employee)
        c.add(QStringLiteral("t.EmpID = ?"), *f.employee);
    if (f.hasPeriod())
        c.period(QStringLiteral("t.TranDate"), *f.from, *f.to);
    return c.sql();
}

// The value is set in as SQL text, not bound. On the sale side an amount of 100 counts -100 under
// type 35 and 100 under others.
QString signedValue(TradeSide side, const QString& value)
{
    return QStringLiteral("(CASE WHEN t.TranType = %1 THEN -COALESCE(%2, 0) ELSE COALESCE(%2, 0) END)")
        .arg(types(side).returned)
        .arg(value);
}

// Halves go away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

bool salesOutsideChart(const Database& db, int fyid, const QList<int>& types)
{
    if (types.isEmpty())
        return false;
    QVariantList params{fyid};
    for (const int t : types)
        params << t;
    return db
        .scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM PartyTotals k WHERE k.Grain = 0 AND k.FYID = ? AND"
                           " k.TranType IN (") +
                Database::marks(types.size()) +
                QStringLiteral(") AND k.\"Period\" = '' AND k.Documents <> 0 AND NOT EXISTS"
                               " (SELECT 1 FROM AccLevel3 a WHERE a.AccCode = k.PartyCode))"),
            params)
        .toBool();
}

} // namespace TradeSql
