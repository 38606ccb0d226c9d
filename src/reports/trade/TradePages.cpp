#include "reports/trade/TradePages.h"

#include "data/Database.h"
#include "reports/common/PagedRowsModel.h"

#include <utility>

TradePages::TradePages(const Database& db, int fyid, TradeSide side, QString mergeOrder)
    : m_db(db), m_fyid(fyid), m_side(side), m_mergeOrder(std::move(mergeOrder))
{
}

QString TradePages::seekAfter(const QString& keys, const QVariantList& values, QVariantList& params)
{
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    params << values.value(0) << values;
    return QStringLiteral(" AND t.TranDate >= ? AND (t.TranDate, ") + keys + QStringLiteral(") > (") +
           marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QList<TradePages::Row> TradePages::typePage(const TradeFilter& filter, int tranType, const Row* after,
                                            int limit) const
{
    QVariantList params;
    const QString sql = typeSelect(filter, tranType, after, limit, params);
    return PagedRowsModel::rowsOf(m_db.query(sql, params));
}

QList<TradePages::Row> TradePages::page(const TradeFilter& filter, const Row* after, int limit) const
{
    // Each type read from its own stretch of the index, then merged: an IN over both types
    // would sort the whole rest of the year for every page.
    const TradeSql::Sides types = TradeSql::types(m_side);
    // One select after the other: the order of the operands of + is not the order they run in,
    // and the values must be bound in the order the text names them.
    QVariantList params;
    QString sql = QStringLiteral("SELECT * FROM (") + typeSelect(filter, types.main, after, limit, params);
    sql += QStringLiteral(") m UNION ALL SELECT * FROM (") +
           typeSelect(filter, types.returned, after, limit, params);
    sql += QStringLiteral(") r ORDER BY ") + m_mergeOrder + QStringLiteral(" LIMIT ?");
    params << limit;
    return PagedRowsModel::rowsOf(m_db.query(sql, params));
}
