/*
 * Divides each item's averaged stock-in value by its averaged quantity and gets the result stored.
 * ClosingStock reads the year's stock; recompute passes the averages on to its storeCosts as the
 * current cost, while write is a separate path that updates StockLevel3 itself with costs the
 * caller already holds.
 */
#include "stock/CostJob.h"

#include "data/Database.h"
#include "stock/ClosingStock.h"

#include <QStringList>

namespace CostJob {

QHash<QString, double> averageCosts(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    return averageCosts(ClosingStock::read(db, fyid, {QDate(), fyEnd}, invMove));
}

QHash<QString, double> averageCosts(const ClosingStock::Stock& year)
{
    // An item whose averaged lines all lack a value averages to 0 rather than being left alone.
    QHash<QString, double> costs;
    costs.reserve(year.size());
    // An item without averaged lines gets no entry, which differs from a cost of 0. A value of 500
    // over a quantity of 40 gives 12.5.
    for (auto t = year.cbegin(); t != year.cend(); ++t)
        if (t->averagedLines > 0)
            costs.insert(t.key(), t->averagedQty > 0 ? t->averagedValue / t->averagedQty : 0.0);
    return costs;
}

namespace {

void checkColumn(const QString& column)
{
    // The column name comes from the callers' code, never from a user.
    if (column.compare(QLatin1String("ValuationCost2"), Qt::CaseInsensitive) != 0 &&
        column.compare(QLatin1String("valuationCost1"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("Not a cost column: ") + column);
}

} // namespace

int write(const Database& db, const QList<std::pair<QString, double>>& costs, const QString& column)
{
    // This comes first because the name is pasted into the SQL text, where a column cannot be a
    // bound value.
    checkColumn(column);
    const QString update = QStringLiteral("UPDATE StockLevel3 SET %1=? WHERE ItemCode=?").arg(column);
    int written = 0;
    Transaction tx(db);
    for (const auto& [code, cost] : costs)
        written += db.exec(update, {cost, code});
    tx.commit();
    return written;
}

int recompute(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    int written = 0;
    ClosingStock::storeCosts(db, averageCosts(db, fyid, fyEnd, invMove), ClosingStock::Cost::Current,
                             &written);
    return written;
}

} // namespace CostJob
