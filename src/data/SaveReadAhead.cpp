#include "data/SaveReadAhead.h"

#include "data/Database.h"

#include <QStringList>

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
// The values: ?1 the year, ?2 the item, ?3 the location, ?4 the type, then the periods.
const QString& sql()
{
    static const QString s = [] {
        // By grain: the year, the month, the day and the month's third.
        const QString periods[] = {QStringLiteral("''"), QStringLiteral("?5"), QStringLiteral("?6"),
                                   QStringLiteral("?7")};
        QStringList parts;
        auto rows = [&](const QString& table, const QList<int>& grains, const QString& key) {
            for (const int g : grains)
                parts << QStringLiteral("SELECT '%1' FROM %1 WHERE Grain = %2 AND FYID = ?1 AND ")
                                 .arg(table)
                                 .arg(g) +
                             key.arg(periods[g]);
        };
        rows(QStringLiteral("StockBalances"), {0, 1, 2},
             QStringLiteral("ItemCode = ?2 AND \"Period\" = %1 AND LocationID = ?3 AND TranType = ?4"));
        rows(QStringLiteral("ItemStock"), {0, 1, 2, 3}, QStringLiteral("\"Period\" = %1 AND ItemCode = ?2"));
        rows(QStringLiteral("LocationStock"), {0, 1, 2, 3},
             QStringLiteral("LocationID = ?3 AND \"Period\" = %1 AND ItemCode = ?2"));
        rows(QStringLiteral("ItemTrade"), {0, 1, 2},
             QStringLiteral("TranType = ?4 AND \"Period\" = %1 AND ItemCode = ?2"));
        // A new line goes last among its item's (and its date's): the newest end is read.
        parts << QStringLiteral("SELECT * FROM (SELECT 'ItemLines' FROM ItemLines WHERE ItemCode = ?2 AND "
                                "FYID = ?1 AND TranDate = ?6 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral("SELECT * FROM (SELECT 'StockFlow' FROM StockFlow INDEXED BY "
                                "ixStockFlowItemCode WHERE ItemCode = ?2 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT 'StockRunsStale' FROM StockRunsStale WHERE FYID = ?1 AND ItemCode = ?2");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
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
