#include "stock/CostJob.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "stock/StockMoves.h"

#include <QStringList>

namespace CostJob {

namespace {

// Stock-in that buys nothing leaves every cost as it was: a transfer's stock-in copies move
// goods, and a sale return takes goods back at the selling price, which would raise the cost by
// the margin.
constexpr int TransferType = 43;
constexpr int SaleReturnType = 35;

} // namespace

QHash<QString, double> averageCosts(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    return averageCosts(db, fyid, fyEnd, invMove,
                        KeptBalances::items(db, fyid, {QDate(), fyEnd}, StockMoves::typesOf(invMove)));
}

QHash<QString, double> averageCosts(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove,
                                    QHash<QString, KeptBalances::StockTotals> totals)
{
    // Lines dated up to the year's end that bring stock in; a line whose ItemValue is empty
    // counts in the quantity and adds nothing to the value, so an item whose lines all lack a
    // value averages to 0 rather than being left alone.
    const QList<int> types = StockMoves::typesOf(invMove);
    QList<int> notBought;
    for (const int type : {TransferType, SaleReturnType})
        if (types.isEmpty() || types.contains(type))
            notBought << type;
    if (!notBought.isEmpty()) {
        const QHash<QString, KeptBalances::StockTotals> moved =
            KeptBalances::items(db, fyid, {QDate(), fyEnd}, notBought);
        for (auto m = moved.cbegin(); m != moved.cend(); ++m) {
            const auto found = totals.find(m.key());
            if (found == totals.end())
                continue;
            found->qtyIn -= m->qtyIn;
            found->valueIn -= m->valueIn;
            found->inLines -= m->inLines;
        }
    }
    QHash<QString, double> costs;
    for (auto t = totals.cbegin(); t != totals.cend(); ++t)
        if (t->inLines > 0)
            costs.insert(t.key(), t->qtyIn > 0 ? t->valueIn / t->qtyIn : 0.0);
    return costs;
}

int store(const Database& db, const QHash<QString, double>& costs, const QString& column)
{
    // The column name comes from the callers' code, never from a user.
    if (column.compare(QLatin1String("ValuationCost2"), Qt::CaseInsensitive) != 0 &&
        column.compare(QLatin1String("valuationCost1"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("Not a cost column: ") + column);
    const Recordset rows = db.query(QStringLiteral("SELECT ItemCode FROM StockLevel3"
                                                   " WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'"
                                                   " AND ValuationType <> 0"));
    const QString update = QStringLiteral("UPDATE StockLevel3 SET %1=? WHERE ItemCode=?").arg(column);
    int written = 0;
    Transaction tx(db);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = rows.value(r, 0).toString();
        const auto found = costs.constFind(KeptBalances::foldedCode(code));
        if (found == costs.cend())
            continue;
        written += db.exec(update, {*found, code});
    }
    tx.commit();
    return written;
}

int recompute(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    return store(db, averageCosts(db, fyid, fyEnd, invMove), QStringLiteral("ValuationCost2"));
}

} // namespace CostJob
