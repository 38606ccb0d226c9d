#include "data/SaveReadAhead.h"

#include "data/Database.h"

#include <functional>

namespace SaveReadAhead {

namespace {

// The kept rows' periods of a date: the year (''), its month, its day and its third of the month.
QString month(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}
QString third(const QDate& d)
{
    return month(d) + QStringLiteral("-%1").arg(d.day() <= 10 ? 1 : d.day() <= 20 ? 2 : 3);
}

// One lookup per row a line writes, each on the key its table is ordered by, so that it reads the
// pages the trigger will: the row's own leaf where it is there, the leaf it goes into where not.
const QString& sql()
{
    static const QString s = QStringLiteral(
        "SELECT 'StockBalances' FROM StockBalances WHERE Grain = 0 AND FYID = ?1 AND ItemCode = ?2 AND "
        "\"Period\" = ''"
        " AND LocationID = ?3 AND TranType = ?4"
        " UNION ALL SELECT 'StockBalances' FROM StockBalances WHERE Grain = 1 AND FYID = ?1 AND ItemCode = ?2"
        " AND \"Period\" = ?5 AND LocationID = ?3 AND TranType = ?4"
        " UNION ALL SELECT 'StockBalances' FROM StockBalances WHERE Grain = 2 AND FYID = ?1 AND ItemCode = ?2"
        " AND \"Period\" = ?6 AND LocationID = ?3 AND TranType = ?4"
        " UNION ALL SELECT 'ItemStock' FROM ItemStock WHERE Grain = 0 AND FYID = ?1 AND \"Period\" = '' AND "
        "ItemCode = ?2"
        " UNION ALL SELECT 'ItemStock' FROM ItemStock WHERE Grain = 1 AND FYID = ?1 AND \"Period\" = ?5 AND "
        "ItemCode = ?2"
        " UNION ALL SELECT 'ItemStock' FROM ItemStock WHERE Grain = 2 AND FYID = ?1 AND \"Period\" = ?6 AND "
        "ItemCode = ?2"
        " UNION ALL SELECT 'ItemStock' FROM ItemStock WHERE Grain = 3 AND FYID = ?1 AND \"Period\" = ?7 AND "
        "ItemCode = ?2"
        " UNION ALL SELECT 'LocationStock' FROM LocationStock WHERE Grain = 0 AND FYID = ?1 AND LocationID = "
        "?3"
        " AND \"Period\" = '' AND ItemCode = ?2"
        " UNION ALL SELECT 'LocationStock' FROM LocationStock WHERE Grain = 1 AND FYID = ?1 AND LocationID = "
        "?3"
        " AND \"Period\" = ?5 AND ItemCode = ?2"
        " UNION ALL SELECT 'LocationStock' FROM LocationStock WHERE Grain = 2 AND FYID = ?1 AND LocationID = "
        "?3"
        " AND \"Period\" = ?6 AND ItemCode = ?2"
        " UNION ALL SELECT 'LocationStock' FROM LocationStock WHERE Grain = 3 AND FYID = ?1 AND LocationID = "
        "?3"
        " AND \"Period\" = ?7 AND ItemCode = ?2"
        " UNION ALL SELECT 'ItemTrade' FROM ItemTrade WHERE Grain = 0 AND FYID = ?1 AND TranType = ?4 AND "
        "\"Period\" = ''"
        " AND ItemCode = ?2"
        " UNION ALL SELECT 'ItemTrade' FROM ItemTrade WHERE Grain = 1 AND FYID = ?1 AND TranType = ?4 AND "
        "\"Period\" = ?5"
        " AND ItemCode = ?2"
        " UNION ALL SELECT 'ItemTrade' FROM ItemTrade WHERE Grain = 2 AND FYID = ?1 AND TranType = ?4 AND "
        "\"Period\" = ?6"
        " AND ItemCode = ?2"
        // A new line goes last among its item's (and its date's): the newest end is read.
        " UNION ALL SELECT * FROM (SELECT 'ItemLines' FROM ItemLines WHERE ItemCode = ?2 AND FYID = ?1 AND "
        "TranDate = ?6"
        " ORDER BY FlowId DESC LIMIT 1)"
        " UNION ALL SELECT * FROM (SELECT 'StockFlow' FROM StockFlow INDEXED BY ixStockFlowItemCode WHERE "
        "ItemCode = ?2"
        " ORDER BY FlowId DESC LIMIT 1)"
        " UNION ALL SELECT 'StockRunsStale' FROM StockRunsStale WHERE FYID = ?1 AND ItemCode = ?2");
    return s;
}

std::function<void(const StockLine&)>& watcher()
{
    static std::function<void(const StockLine&)> w;
    return w;
}

} // namespace

std::pair<QString, QVariantList> statement(const StockLine& line)
{
    const QDate& d = line.date;
    return {sql(),
            {line.fyid, line.itemCode, line.locationId, line.tranType, month(d), d.toString(Qt::ISODate),
             third(d)}};
}

void stockLine(const Database& db, const StockLine& line)
{
    if (line.itemCode.isEmpty() || !line.date.isValid())
        return;
    if (watcher())
        watcher()(line);
    if (db.dialect().isServer())
        return;
    const auto [text, params] = statement(line);
    try {
        db.query(text, params);
    } catch (const DbError&) {
    }
}

void watch(std::function<void(const StockLine&)> w)
{
    watcher() = std::move(w);
}

} // namespace SaveReadAhead
