/*
 * Holds the SQL for the cached account and item lists and reloads them into the context. Both
 * public reloads go through one helper that handles failure the same way for each, so callers need
 * only look at the returned bool.
 */
#include "shell/CachedLists.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

namespace CachedLists {

QString accListSql()
{
    return QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode");
}

QString invListSql()
{
    return invListSelect() + QStringLiteral(" ORDER BY s3.ItemCode");
}

// The text ends inside its WHERE clause, so a caller can append AND conditions or an ORDER BY. An
// item with a null Status counts as active. Code A1, name Soap and a null BrandName give the
// caption "A1 Soap ()".
QString invListSelect()
{
    // Missing texts join as empty, so one empty column does not blank the whole caption.
    return QStringLiteral(
        "SELECT s3.ItemCode, s3.ItemName,"
        " COALESCE(s3.ItemName,'') || ' (' || COALESCE(b.BrandName,'') || ')' AS ItemNameFull,"
        " s3.PurchasePrice, s3.ValuationCost2, s3.SellingPrice,"
        " COALESCE(s3.ItemCode,'') || ' ' || COALESCE(s3.ItemName,'') || ' (' || COALESCE(b.BrandName,'') || "
        "')'"
        " AS InvItem,"
        " s3.Description, s3.Unit, s3.Packing, s3.DiscRateP, s3.DiscRateS,"
        " s3.PromoPPcs, s3.PromoPFOC, s3.PromoSPcs, s3.PromoSFOC, s3.\"Status\","
        " COALESCE(s1.CatName,'') || ' (' || COALESCE(s2.SubCatName,'') || ')' AS ItemCategory"
        " FROM StockLevel3 s3"
        " INNER JOIN StockLevel2 s2 ON s2.SubCatID = s3.SubCatID"
        " INNER JOIN StockLevel1 s1 ON s1.CatID = s2.CatID"
        " INNER JOIN Brands b ON b.BrandID = s3.BrandID"
        " WHERE COALESCE(s3.\"Status\", 0) = 0");
}

namespace {

// list is a reference to the context's own member, so the assignment below changes what other
// users of the context read.
bool reload(AppContext& ctx, Recordset& list, const QString& sql, const QString& what, QWidget* parent)
{
    list.close();
    try {
        // A missing connection is thrown as a DbError so that it ends like a failed query: list
        // closed, message shown, false returned.
        if (!ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        list = ctx.AppConn->query(sql);
        return true;
    } catch (const DbError& e) {
        list.close();
        Msg::info(parent, QStringLiteral("Database Error"),
                  QStringLiteral("The %1 could not be loaded: %2").arg(what, e.text()));
        return false;
    }
}

} // namespace

bool reloadAccList(AppContext& ctx, QWidget* parent)
{
    return reload(ctx, ctx.AccListRst, accListSql(), QStringLiteral("list of accounts"), parent);
}

bool reloadInvList(AppContext& ctx, QWidget* parent)
{
    return reload(ctx, ctx.InvListRst, invListSql(), QStringLiteral("list of items"), parent);
}

} // namespace CachedLists
