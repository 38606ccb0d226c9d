/*
 * Completes a caller's ledger query with its bounds, order and limit, and reads one page. Each
 * placeholder is added together with its value, so the order of these steps must match in both.
 */
#include "reports/common/LedgerPage.h"

#include "data/Database.h"

namespace LedgerPage {

QList<PagedRowsModel::Row> read(const Database& db, QString sql, QVariantList params, const Keys& keys,
                                const LedgerPeriod& period, const PagedRowsModel::Row* after, int limit)
{
    // The row pair resumes inside a day: after ('2024-05-03', 17) comes key 18 of that same day.
    // The period's start is left out here, as a row from an earlier page already lies past it.
    if (after) {
        sql += QStringLiteral(" AND (%1, %2) > (?, ?)").arg(keys.date, keys.key);
        params << after->value(keys.dateField).toString() << after->value(keys.keyField).toLongLong();
    } else if (period.on) {
        sql += QStringLiteral(" AND %1 >= ?").arg(keys.date);
        params << period.from.toString(Qt::ISODate);
    }
    if (period.on) {
        sql += QStringLiteral(" AND %1 <= ?").arg(keys.date);
        params << period.to.toString(Qt::ISODate);
    }
    sql += QStringLiteral(" ORDER BY %1, %2 LIMIT ?").arg(keys.date, keys.key);
    params << limit;

    const Recordset rs = db.query(sql, params);
    QList<PagedRowsModel::Row> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.append(rs.row(r));
    return rows;
}

} // namespace LedgerPage
