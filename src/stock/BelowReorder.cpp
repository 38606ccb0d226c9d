/*
 * Finds the stock items at or below their re-order level. list() and count() differ only in the
 * columns they select and the ordering, and share one query builder so that their conditions
 * cannot drift apart.
 */
#include "stock/BelowReorder.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "stock/StockMoves.h"

namespace BelowReorder {

namespace {

// The listed items as a query of `what`; quantities compare at the cent.
QString query(const Database& db, int fyid, const QString& invMove, Levels levels, const QString& what,
              QVariantList& params)
{
    // This call receives params to fill with the values its SQL binds, so the text and the list
    // must reach the database together.
    const QString balances = KeptBalances::itemBalances(db, fyid, StockMoves::typesOf(invMove), params);
    // The left join keeps items without a balance row, which count as 0. With a level of 5, a
    // balance of 5.004 rounds to 5.00 and is listed, while 5.006 rounds to 5.01 and is not. An
    // item with level 0 and no movement is listed unless AboveZero is asked for.
    return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM StockLevel3 s3 LEFT JOIN ") + balances +
           QStringLiteral(" k ON k.ItemCode = s3.ItemCode"
                          " WHERE COALESCE(s3.\"Status\", 0) = 0"
                          " AND UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE' AND s3.ReorderLevel IS NOT NULL"
                          " AND ROUND(COALESCE(k.Balance, 0), 2) <= ROUND(s3.ReorderLevel, 2)") +
           (levels == Levels::AboveZero ? QStringLiteral(" AND ROUND(s3.ReorderLevel, 2) > 0") : QString());
}

} // namespace

Recordset list(const Database& db, int fyid, const QString& invMove, Levels levels)
{
    QVariantList params;
    const QString sql = query(db, fyid, invMove, levels,
                              QStringLiteral("s3.ItemCode AS ItemCode, COALESCE(k.Balance, 0) AS TBal, "
                                             "s3.ReorderLevel AS ReorderLevel, s3.Unit AS Unit, "
                                             "s3.ItemName AS ItemName, s3.CatID AS CatID"),
                              params);
    return db.query(sql + QStringLiteral(" ORDER BY s3.ItemCode"), params);
}

int count(const Database& db, int fyid, const QString& invMove, Levels levels)
{
    QVariantList params;
    const QString sql = query(db, fyid, invMove, levels, QStringLiteral("COUNT(*)"), params);
    return db.query(sql, params).value(0, 0).toInt();
}

} // namespace BelowReorder
