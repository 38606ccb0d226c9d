/*
 * Works out each stocked item's weighted-average cost from the year's inward stock lines and
 * stores it in StockLevel3. recompute does the sums in one grouped query, then writes the costs
 * item by item in one transaction; run calls it with the context's settings and turns a failure
 * into a message.
 */
#include "shell/CostJob.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/StockMoves.h"
#include "ui/Msg.h"

#include <QStringList>

namespace CostJob {

int recompute(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    // The year and the end date go in first because their placeholders stand ahead of the type
    // condition in the query text.
    QVariantList params{fyid, fyEnd.toString(Qt::ISODate)};
    const QString typeCondition = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    // A line whose ItemValue is empty counts in the quantity and adds nothing to the value; an
    // item whose lines all lack a value therefore averages to 0 rather than being left alone.
    const Recordset rows = db.query(
        QStringLiteral(
            "SELECT s3.ItemCode, SUM(f.StockIn) AS Quantity, COALESCE(SUM(f.ItemValue), 0) AS ItemValues"
            " FROM StockFlow f"
            " INNER JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode"
            " INNER JOIN Transactions t ON t.TranNo = f.TranNo"
            " WHERE f.StockIn IS NOT NULL"
            " AND UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE'"
            " AND t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND t.TranDate <= ?") +
            typeCondition + QStringLiteral(" GROUP BY s3.ItemCode"),
        params);

    // Counts the rows updated, not the items read: an item whose ValuationType is 0 or NULL fails
    // the WHERE and keeps its cost. An item with no matching line is not in the result and is not
    // touched either.
    int written = 0;
    Transaction tx(db);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const double quantity = rows.value(r, QStringLiteral("Quantity")).toDouble();
        const double values = rows.value(r, QStringLiteral("ItemValues")).toDouble();
        // Value 100 over quantity 8 gives 12.5. A quantity of zero or less gives 0, which also
        // avoids dividing by zero.
        const double cost = quantity > 0 ? values / quantity : 0.0;
        written += db.exec(
            QStringLiteral("UPDATE StockLevel3 SET ValuationCost2=? WHERE ItemCode=? AND ValuationType<>0"),
            {cost, rows.value(r, QStringLiteral("ItemCode"))});
    }
    tx.commit();
    return written;
}

bool run(const AppContext& ctx, QWidget* parent)
{
    try {
        if (!ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        recompute(*ctx.AppConn, ctx.FYID, ctx.FYEnd, ctx.InvMove);
        return true;
    } catch (const DbError& e) {
        Msg::info(parent, QStringLiteral("Database Error"),
                  QStringLiteral("The weighted-average costs of the items could not be worked out: ") +
                      e.text());
        return false;
    }
}

} // namespace CostJob
