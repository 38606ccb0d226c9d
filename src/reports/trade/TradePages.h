#pragma once

#include "reports/common/TradeFilter.h"

#include <QList>
#include <QVariantList>

class Database;

// What the summary and the register share: a year, a side and their rows read a page at a time,
// each type from its own stretch of the index and merged. A report gives its one-type select.
class TradePages
{
public:
    using Row = QVariantList;

    virtual ~TradePages() = default;

    // At most `limit` rows after the row `after` (from the first when null), both types merged
    // in the report's order. Throws DbError.
    QList<Row> page(const TradeFilter& filter, const Row* after, int limit) const;
    // The same for the rows of one type only (a print's groups).
    QList<Row> typePage(const TradeFilter& filter, int tranType, const Row* after, int limit) const;

    TradeSide side() const { return m_side; }

protected:
    // `mergeOrder`: the ORDER BY of the merged page, by column number.
    TradePages(const Database& db, int fyid, TradeSide side, QString mergeOrder);
    TradePages(const TradePages&) = default;

    // The select of one type's page; its values appended to params.
    virtual QString typeSelect(const TradeFilter& filter, int tranType, const Row* after, int limit,
                               QVariantList& params) const = 0;

    // " AND t.TranDate >= ? AND (t.TranDate, <keys>) > (?, ...)": the date bound keeps the seek on
    // the index; the row value picks up after the key. `values` begin with the date.
    static QString seekAfter(const QString& keys, const QVariantList& values, QVariantList& params);

    const Database& m_db;
    int m_fyid;
    TradeSide m_side;

private:
    QString m_mergeOrder;
};
