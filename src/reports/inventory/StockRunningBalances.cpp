#include "reports/inventory/StockRunningBalances.h"

#include "data/Database.h"
#include "data/SmallCache.h"
#include "reports/common/LineMarks.h"
#include "stock/StockMoves.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace StockRunningBalances {

namespace {

// The year's lines that carry a balance: %1 what is read, %2 the lines' types, %3 a narrowing to
// some items. All of them are read in the documents' order; some items' through the item index.
QString lines(bool someItems)
{
    return someItems ? QStringLiteral("SELECT %1 FROM StockFlow l INDEXED BY ixStockFlowItemCode "
                                      "JOIN Transactions t ON t.TranNo = l.TranNo "
                                      "WHERE l.ItemCode IN (SELECT value FROM json_each(?)) AND t.FYID = ? "
                                      "AND COALESCE(t.\"Cancel\", 0) = 0%2")
                     : QStringLiteral("SELECT %1 FROM Transactions t INDEXED BY ixTransactionsYearLines "
                                      "JOIN StockFlow l ON l.TranNo = t.TranNo "
                                      "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0%2");
}

// One sort by item and date for the running sums, then one by line so that each page of the
// lines is written once.
QString rewriteSql(bool someItems, const QString& types)
{
    return QStringLiteral("UPDATE StockFlow SET Balance = r.Run FROM (SELECT FlowId, Run FROM (") +
           lines(someItems).arg(
               QStringLiteral("l.FlowId AS FlowId, l.Balance AS Old, "
                              "ROUND(SUM(COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, 0)) OVER ("
                              "PARTITION BY l.ItemCode ORDER BY t.TranDate, l.FlowId "
                              "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run"),
               types) +
           QStringLiteral(") WHERE Old IS NOT Run ORDER BY FlowId) r "
                          "WHERE StockFlow.FlowId = r.FlowId AND StockFlow.Balance IS NOT r.Run");
}

// The marks of the items' lines (all, or those of the items in the list).
LineMarks::Marks marksOf(const Database& db, int fyid, const QString& invMove, const QString& items)
{
    QVariantList params;
    if (!items.isNull())
        params << items;
    params << fyid;
    const QString types = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    return LineMarks::read(
        db,
        lines(!items.isNull())
            .arg(QStringLiteral("%1(l.ItemCode, t.TranDate, l.FlowId, l.StockIn, l.StockOut, l.Balance)"),
                 types),
        params, LineMarks::Codes::Text);
}

} // namespace

int rewrite(const Database& db, int fyid, const QString& invMove)
{
    // The setting decides which lines carry a balance: each has marks of its own.
    const QString kind = QStringLiteral("stock ") + invMove;
    const LineMarks::Marks last = LineMarks::kept(db, fyid, kind);
    Transaction tx(db);
    // Without marks every item is to be rewritten: reading them first would find just that.
    const LineMarks::Marks now = last.empty() ? LineMarks::Marks{} : marksOf(db, fyid, invMove, QString());
    const LineMarks::Changed changed = LineMarks::changed(last, now);
    if (!last.empty() && !changed.any())
        return 0;
    const bool all = changed.none || last.empty() || changed.codes.size() >= qsizetype(now.size());

    int written = 0;
    LineMarks::Marks after;
    if (all) {
        QVariantList params{fyid};
        const QString types = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
        {
            const SmallCache cache(db);
            written = db.exec(rewriteSql(false, types), params);
        }
        after = marksOf(db, fyid, invMove, QString());
    } else {
        QJsonArray list;
        for (const QString& code : changed.codes)
            list.append(code);
        const QString items = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        QVariantList params{items, fyid};
        const QString types = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
        written = db.exec(rewriteSql(true, types), params);
        after = now;
        for (const auto& [item, mark] : marksOf(db, fyid, invMove, items))
            after[item] = mark;
    }
    tx.commit();
    LineMarks::keep(db, fyid, kind, after);
    return written;
}

} // namespace StockRunningBalances
