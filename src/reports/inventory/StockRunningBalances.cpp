#include "reports/inventory/StockRunningBalances.h"

#include "data/Database.h"
#include "data/KeptRows.h"
#include "data/SmallCache.h"
#include "stock/StockMoves.h"

namespace StockRunningBalances {

namespace {

// The year's lines that carry a balance (`types` narrowing them to the stock-moving types), each
// with the running sum of its item's lines over every location by date and line. All of them are
// read in the documents' order; the stale items' from the kept item lines, which hold an item's
// lines of the year together in that order, with their document's date and type.
QString runs(const Dialect& dialect, bool staleItems, const QString& types)
{
    const QString run = QStringLiteral("l.FlowId AS FlowId, l.Balance AS Old, "
                                       "ROUND(SUM(COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, 0)) OVER ("
                                       "PARTITION BY %1.ItemCode ORDER BY %2.TranDate, l.FlowId "
                                       "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run");
    return staleItems
               ? QStringLiteral("SELECT ") + run.arg(QStringLiteral("k"), QStringLiteral("k")) +
                     QStringLiteral(" FROM StockRunsStale s JOIN ItemLines k ON k.ItemCode = s.ItemCode "
                                    "AND k.FYID = s.FYID JOIN StockFlow l ON l.FlowId = k.FlowId "
                                    "WHERE s.FYID = ?") +
                     types
               : QStringLiteral("SELECT ") + run.arg(QStringLiteral("l"), QStringLiteral("t")) +
                     QStringLiteral(" FROM Transactions t") +
                     dialect.indexedBy(QStringLiteral("ixTransactionsYearLines")) +
                     QStringLiteral(" JOIN StockFlow l ON l.TranNo = t.TranNo "
                                    "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
                     types;
}

// One sort by item and date for the running sums, then one by line so that each page of the
// lines is written once.
QString rewriteSql(const Dialect& dialect, bool staleItems, const QString& types)
{
    return QStringLiteral("UPDATE StockFlow SET Balance = r.Run FROM (SELECT FlowId, Run FROM (") +
           runs(dialect, staleItems, types) +
           QStringLiteral(") k WHERE Old IS DISTINCT FROM Run ORDER BY FlowId) r "
                          "WHERE StockFlow.FlowId = r.FlowId AND StockFlow.Balance IS DISTINCT FROM r.Run");
}

// From this share of the year's items on, one pass over all the year's lines costs less than
// reading the stale ones' lines one by one.
constexpr int AllItemsShare = 4;

} // namespace

int rewrite(const Database& db, int fyid, const QString& invMove)
{
    // Decided inside the write: another process may have posted, or rewritten, meanwhile.
    Transaction tx(db);
    const std::optional<QString> setting = KeptRows::writtenUnder(db, KeptRows::Runs::Stock, fyid);
    // Written under another setting (or never): other lines carry a balance, so all are recomputed.
    const bool known = setting && *setting == invMove;
    bool all = !known;
    if (known) {
        const KeptRows::StaleRuns stale = KeptRows::staleRuns(db, KeptRows::Runs::Stock, fyid);
        if (stale.codes == 0)
            return 0;
        const qint64 items =
            db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM ItemStock WHERE Grain = 0 AND FYID = ? AND \"Period\" = ''"),
                      {fyid})
                .toLongLong();
        all = stale.withoutCode || stale.codes * AllItemsShare >= items;
    }
    // The balances written here are not changes to mark. A book without the setting moves stock
    // by every type: its condition is empty.
    KeptRows::writing(db, KeptRows::Runs::Stock, fyid, invMove);

    int written = 0;
    if (all) {
        QVariantList params{fyid};
        const QString types = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
        const SmallCache cache(db);
        written = db.exec(rewriteSql(db.dialect(), false, types), params);
    } else {
        // The year's marks were all its items a rewrite ago and are one now, beside any of other
        // years: planned by the old figures, the server read every line of the year for one
        // item's (1.4 s for 13 ms).
        KeptRows::settleStaleFigures(db, KeptRows::Runs::Stock, fyid);
        QVariantList params{fyid};
        const QString types = StockMoves::bound(invMove, QStringLiteral("k.TranType"), params);
        written = db.exec(rewriteSql(db.dialect(), true, types), params);
    }
    KeptRows::rewritten(db, KeptRows::Runs::Stock, fyid);
    tx.commit();
    return written;
}

} // namespace StockRunningBalances
