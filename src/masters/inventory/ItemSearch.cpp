#include "masters/inventory/ItemSearch.h"

#include "data/Database.h"
#include "data/SqlLike.h"
#include "masters/inventory/CategoryChart.h"
#include "shell/AppContext.h"
#include "shell/StockMoves.h"

#include <QStringList>

namespace ItemSearch {

Recordset find(const Database& db, int fyid, const QString& invMove, const QString& text)
{
    QVariantList params{fyid};
    const QString typeCondition = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    params << CategoryChart::ServiceCode;
    const QString pattern = SqlLike::contains(text);
    for (int i = 0; i < 5; ++i)
        params << pattern;

    // Empty sides count as 0; an item without lines keeps a null sum, shown as an empty balance.
    const QString sql =
        QStringLiteral(
            "SELECT s3.ItemCode, s3.ItemName, s1.CatName, s2.SubCatName, b.BrandName,"
            " s3.SellingPrice, SUM(f.Bal) AS SumOfBal, s3.Unit"
            " FROM StockLevel3 s3"
            " INNER JOIN StockLevel1 s1 ON s1.CatID = s3.CatID"
            " INNER JOIN StockLevel2 s2 ON s2.SubCatID = s3.SubCatID AND s2.CatID = s3.CatID"
            " INNER JOIN Brands b ON b.BrandID = s3.BrandID"
            " LEFT JOIN (SELECT l.ItemCode, COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, 0) AS Bal"
            "   FROM StockFlow l INNER JOIN Transactions t ON t.TranNo = l.TranNo"
            "   WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
        typeCondition +
        QStringLiteral(") f ON f.ItemCode = s3.ItemCode AND COALESCE(s3.CatID, '') <> ?"
                       " WHERE s3.ItemCode LIKE ? ESCAPE '\\' OR s3.ItemName LIKE ? ESCAPE '\\'"
                       " OR s1.CatName LIKE ? ESCAPE '\\' OR s2.SubCatName LIKE ? ESCAPE '\\'"
                       " OR b.BrandName LIKE ? ESCAPE '\\'"
                       " GROUP BY s3.ItemCode, s3.ItemName, s3.SellingPrice, s3.Unit, s2.SubCatName,"
                       " s1.CatName, b.BrandName"
                       " ORDER BY s3.ItemCode");
    return db.query(sql, params);
}

Recordset find(const AppContext& ctx, const QString& text)
{
    if (!ctx.AppConn)
        throw DbError(QStringLiteral("The database is not open."));
    return find(*ctx.AppConn, ctx.FYID, ctx.InvMove, text);
}

} // namespace ItemSearch
