#include "masters/inventory/ItemSearch.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "masters/common/TextFilter.h"
#include "masters/inventory/CategoryChart.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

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
    // The year's balance of each item from the kept sums; an item without lines keeps a null
    // balance, shown empty.
    QVariantList params;
    const QString balances = KeptBalances::itemBalances(db, fyid, StockMoves::typesOf(invMove), params);
    params << CategoryChart::ServiceCode;
    const QString sql =
        QStringLiteral("SELECT s3.ItemCode, s3.ItemName, s1.CatName, s2.SubCatName, b.BrandName,"
                       " s3.SellingPrice, f.Balance AS SumOfBal, s3.Unit"
                       " FROM StockLevel3 s3"
                       " INNER JOIN StockLevel1 s1 ON s1.CatID = s3.CatID"
                       " INNER JOIN StockLevel2 s2 ON s2.SubCatID = s3.SubCatID AND s2.CatID = s3.CatID"
                       " INNER JOIN Brands b ON b.BrandID = s3.BrandID"
                       " LEFT JOIN ") +
        balances +
        QStringLiteral(" f ON f.ItemCode = s3.ItemCode AND COALESCE(s3.CatID, '') <> ?"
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
