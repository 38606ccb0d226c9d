/*
 * Supplies the activity queries with table names by trade side, with SQL conditions that bind the
 * filter's values as parameters, and with rounding to cents.
 */
#include "reports/activity/ActivityFilter.h"

#include <cmath>

namespace ActivitySql {

QString rows(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
}

QString kept(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("OpenItemsDr") : QStringLiteral("OpenItemsCr");
}

QString keptByParty(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("OpenItemsPartyDr") : QStringLiteral("OpenItemsPartyCr");
}

QString keptByPeriod(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("OpenItemsPeriodDr")
                                   : QStringLiteral("OpenItemsPeriodCr");
}

QString partyConditions(const ActivityFilter& f, const QString& party, QVariantList& params)
{
    QString sql;
    if (f.partyType) {
        // The type is matched on the code's leading digits: 1234567 belongs to type 12345. It is
        // bound as text because substr() gives text.
        sql += QStringLiteral(" AND substr(CAST(%1 AS TEXT), 1, 5) = ?").arg(party);
        params << QString::number(*f.partyType);
    }
    if (f.party) {
        sql += QStringLiteral(" AND %1 = ?").arg(party);
        params << *f.party;
    }
    return sql;
}

QString periodCondition(const ActivityFilter& f, const QString& column, QVariantList& params)
{
    if (!f.hasPeriod())
        return {};
    // Bound in the order of the two placeholders; both end days are included.
    params << f.from->toString(Qt::ISODate) << f.to->toString(Qt::ISODate);
    return QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(column);
}

double cents(double v)
{
    // Halves go away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
    return std::round(v * 100.0) / 100.0;
}

} // namespace ActivitySql
