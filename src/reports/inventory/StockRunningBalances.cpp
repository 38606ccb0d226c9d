#include "reports/inventory/StockRunningBalances.h"

#include "data/Database.h"
#include "data/SmallCache.h"
#include "stock/StockMoves.h"

namespace StockRunningBalances {

int rewrite(const Database& db, int fyid, const QString& invMove)
{
    QVariantList params{fyid};
    const QString types = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    // One sort by item and date for the running sums, then one by line so that each page of the
    // lines is written once.
    const QString sql =
        QStringLiteral("UPDATE StockFlow SET Balance = r.Run "
                       "FROM (SELECT FlowId, Run FROM ("
                       "  SELECT l.FlowId AS FlowId, l.Balance AS Old, "
                       "    ROUND(SUM(COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, 0)) OVER ("
                       "      PARTITION BY l.ItemCode ORDER BY t.TranDate, l.FlowId "
                       "      ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run "
                       "  FROM Transactions t INDEXED BY ixTransactionsYearLines "
                       "  JOIN StockFlow l ON l.TranNo = t.TranNo "
                       "  WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
        types +
        QStringLiteral(") WHERE Old IS NOT Run ORDER BY FlowId) r "
                       "WHERE StockFlow.FlowId = r.FlowId AND StockFlow.Balance IS NOT r.Run");
    Transaction tx(db);
    int written = 0;
    {
        const SmallCache cache(db);
        written = db.exec(sql, params);
    }
    tx.commit();
    return written;
}

} // namespace StockRunningBalances
