#include "masters/inventory/ItemSearch.h"

#include "data/Database.h"
#include "masters/common/TextFilter.h"
#include "masters/inventory/CategoryChart.h"
#include "shell/AppContext.h"
#include "shell/StockMoves.h"

#include <QStringList>

namespace ItemSearch {

const QStringList& searchedColumns()
{
    static const QStringList columns = {QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                                        QStringLiteral("CatName"), QStringLiteral("SubCatName"),
                                        QStringLiteral("BrandName")};
    return columns;
}

Recordset find(const Database& db, int fyid, const QString& invMove, const QString& text)
{
    QVariantList params{fyid};
    const QString typeCondition = StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    params << CategoryChart::ServiceCode;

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
                       " GROUP BY s3.ItemCode, s3.ItemName, s3.SellingPrice, s3.Unit, s2.SubCatName,"
                       " s1.CatName, b.BrandName"
                       " ORDER BY s3.ItemCode");
    // SQLite's LIKE ignores the case of A to Z only, so the text is matched here.
    Recordset rows = db.query(sql, params);
    TextFilter::keepContaining(rows, searchedColumns(), text);
    return rows;
}

Recordset find(const AppContext& ctx, const QString& text)
{
    if (!ctx.AppConn)
        throw DbError(QStringLiteral("The database is not open."));
    return find(*ctx.AppConn, ctx.FYID, ctx.InvMove, text);
}

} // namespace ItemSearch
