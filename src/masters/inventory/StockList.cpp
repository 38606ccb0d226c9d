/*
 * Builds three printed inventory reports by pairing a layout with a tree of query results. The
 * render functions take both, hand them to Renderer and return the finished document, which the
 * print functions show in the preview. The data functions nest their queries with relate() under
 * the member names "level2" and "level3", and the layouts group by those same names and place
 * fields by the lower-case column aliases, so a change on one side needs the same change on the
 * other.
 */
#include "masters/inventory/StockList.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

// The sub-categories a selection prints; values are bound.
QString subCategoryCondition(const StockList::Selection& s, QVariantList& params)
{
    using Scope = StockList::Selection::Scope;
    // Upper-casing makes the exclusion hold for "Service" in whatever case it is stored. A row
    // whose CatID is null fails the comparison too and drops out.
    QString where = QStringLiteral("UPPER(CatID) <> 'SERVICE'");
    // Each added "?" gets its value appended in the same step, so the bound values stay in
    // placeholder order. Category "A" with sub-category "B" gives "... AND CatID = ? AND SubCatID
    // = ?" with the values A, B.
    if (s.scope != Scope::All) {
        where += QStringLiteral(" AND CatID = ?");
        params << s.catId;
    }
    if (s.scope == Scope::SubCategory) {
        where += QStringLiteral(" AND SubCatID = ?");
        params << s.subCatId;
    }
    return where;
}

// Both lines span l.width, so the page size is set before this is called. They stack as 0 to 435
// and 435 to 810, inside the height of 850.
void reportHeader(Layout& l, const AppContext& ctx, const QString& title)
{
    l.reportHeader.setHeight(850);
    l.reportHeader.label("CoName", {0, 0, l.width, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("RptLbl", {0, 435, l.width, 375}, title)
        .font({"Arial", 12, Font::Bold | Font::Italic});
}

// Splits the width into 3000 for the date, 3000 for the user and the rest for the page number: at
// a width of 9504 the middle block runs from 3000 to 6504. The user's name is known here and goes
// in as a plain label, while date and page number go in as pageInfo patterns.
void pageFooter(Layout& l, const AppContext& ctx)
{
    const Font footFont("Arial", 8.25, Font::Italic);
    const int w = l.width;
    l.pageFooter.setHeight(384);
    l.pageFooter.line(0, 0, w, 0).named("FootLine");
    l.pageFooter.pageInfo("DateLbl", {0, 72, 3000, 285}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("PageLbl", {3000, 72, w - 6000, 285}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {w - 3000, 72, 3000, 285}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right();
}

} // namespace

ReportData StockList::chartData(const Database& db, const Selection& selection)
{
    QVariantList p1;
    // Narrowed by category at most. With a sub-category selected, this level still returns its
    // category, even if no sub-category matches below it.
    QString catWhere = QStringLiteral("UPPER(CatID) <> 'SERVICE'");
    if (selection.scope != Selection::Scope::All) {
        catWhere += QStringLiteral(" AND CatID = ?");
        p1 << selection.catId;
    }
    ReportData level1(
        db.query(QStringLiteral("SELECT CatID AS catid, CatName AS catname FROM StockLevel1 WHERE ") +
                     catWhere + QStringLiteral(" ORDER BY CatID"),
                 p1));

    QVariantList p2;
    const QString subWhere = subCategoryCondition(selection, p2);
    ReportData level2(db.query(QStringLiteral("SELECT SubCatID AS subcatid, SubCatName AS subcatname, "
                                              "CatID AS catid FROM StockLevel2 WHERE ") +
                                   subWhere + QStringLiteral(" ORDER BY SubCatID"),
                               p2));

    QVariantList p3;
    // The same condition goes into the subquery, so items are chosen through the sub-categories
    // that level2 returns. It is built again with its own value list because each query binds its
    // own values.
    const QString itemWhere = subCategoryCondition(selection, p3);
    const ReportData level3(db.query(
        QStringLiteral("SELECT ItemCode AS itemcode, ItemName AS itemname, SellingPrice AS sellingprice, "
                       "SubCatID AS subcatid FROM StockLevel3 WHERE SubCatID IN "
                       "(SELECT SubCatID FROM StockLevel2 WHERE ") +
            itemWhere + QStringLiteral(") ORDER BY ItemCode"),
        p3));

    // Joined from the inside out: level2 already carries its items when it is attached to level1.
    level2.relate(QStringLiteral("level3"), level3, QStringLiteral("subcatid"), QStringLiteral("subcatid"));
    level1.relate(QStringLiteral("level2"), level2, QStringLiteral("catid"), QStringLiteral("catid"));
    return level1;
}

Layout StockList::layout(const AppContext& ctx, Which which)
{
    const bool prices = which == Which::PriceList;
    Layout l(prices ? QStringLiteral("StockList2") : QStringLiteral("StockList1"),
             prices ? QStringLiteral("Inventory Price List") : QStringLiteral("Chart of Inventory Items"));
    // Widths and offsets below are worked out from this, so the right-hand columns move along with
    // it.
    const int w = prices ? 9504 : 9366;
    l.page(w, {1200, 1000, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);
    reportHeader(l, ctx,
                 prices ? QStringLiteral("Chart of Inventory Items - Price List")
                        : QStringLiteral("Chart of Inventory Items"));

    const Font catFont("Arial", 11.25, Font::Bold | Font::Italic);
    // "level2" and "level3" are the names chartData() gave to relate().
    Group& category = l.groupEach("level2");
    // The grey band is 285 high. In the price list it ends at 72 + 285 = 357 of 429, in the chart
    // at 144 + 285 = 429 of 550, which leaves the chart more space around each category.
    const int catTop = prices ? 72 : 144;
    category.header.setHeight(prices ? 429 : 550);
    if (!prices)
        category.header.keep();
    category.header.box({0, catTop, w, 285}).named("CatBox").fill(BandGrey);
    category.header.field("catid", {144, catTop, 1296, 285}).font(catFont);
    category.header.field("catname", {1584, catTop, w - 1728, 285}).font(catFont);

    const Font subFont("Arial", 9.75, Font::Bold | Font::Italic);
    const Font itemFont("Arial", 9, Font::Italic);
    Group& subCategory = l.groupEach("level3");
    // Price columns sit at the right edge.
    const int priceLeft = w - 1305;
    // With a width of 9504 the price starts at 8199 and the currency at 7614. The name columns end
    // at 1728 + 5472 = 7200, so they stay clear of both.
    const int currLeft = priceLeft - 585;
    if (prices) {
        const Font headFont("Arial", 8.25, Font::Bold);
        subCategory.header.setHeight(430);
        subCategory.header.field("subcatid", {144, 72, 1440, 285}).font(subFont);
        subCategory.header.field("subcatname", {1728, 72, 5472, 285}).font(subFont).grow();
        subCategory.header.label("CurrHdrLbl", {currLeft, 144, 585, 240}, ctx.CurrencySymbol)
            .font(headFont)
            .center();
        subCategory.header.label("PriceHdrLbl", {priceLeft, 144, 1305, 240}, "Price").font(headFont).right();

        l.detail.setHeight(288);
        l.detail.field("itemcode", {144, 0, 1446, 285}).font(itemFont);
        l.detail.field("itemname", {1728, 0, 5472, 285}).font(itemFont);
        l.detail.label("CurrLbl", {currLeft, 0, 585, 285}, ctx.CurrencySymbol).font(itemFont).right();
        l.detail.field("sellingprice", {priceLeft, 0, 1305, 285})
            .font(itemFont)
            .formatted(Format::Money)
            .right();
    } else {
        subCategory.header.setHeight(285);
        subCategory.header.field("subcatid", {144, 0, 1440, 285}).font(subFont);
        // Starting at 1728 with a width of w - 1872 leaves 144 free at the right edge: 1728 + 7494
        // = 9222 of 9366.
        subCategory.header.field("subcatname", {1728, 0, w - 1872, 285}).font(subFont).grow();

        l.detail.setHeight(285);
        l.detail.field("itemcode", {144, 0, 1446, 285}).font(itemFont);
        l.detail.field("itemname", {1728, 0, w - 1872, 285}).font(itemFont);

        // The item count belongs to the category's footer, so it covers the items of its
        // sub-categories together. The caption ends at 6192 and the number starts at 6336.
        category.footer.setHeight(255);
        category.footer.box({0, 0, w, 255}).named("CountBox").fill(BandGrey);
        category.footer.label("CountLbl", {1728, 0, 4464, 255}, "Total Number of Items :-").right();
        category.footer.count("itemcode", {6336, 0, 1440, 255}).named("ItemCount").center();
    }

    pageFooter(l, ctx);
    return l;
}

// Dereferences ctx.AppConn, so a connection must be set. The queries run inside this call, and a
// database error passes to the caller.
Document StockList::render(const AppContext& ctx, Which which, const Selection& selection,
                           const QDate& printDate)
{
    return Renderer(layout(ctx, which)).printDate(printDate).render(chartData(*ctx.AppConn, selection));
}

void StockList::print(const AppContext& ctx, Which which, const Selection& selection, QWidget* parent)
{
    // The document is complete before the preview opens, so a failed query shows no preview
    // window.
    PreviewDlg::showModal(render(ctx, which, selection), parent);
}

// Both queries are bound to the same id. An id without a brand gives an empty top level; a null id
// matches nothing, since "= NULL" is not true in SQL.
ReportData StockList::brandData(const Database& db, const QVariant& brandId)
{
    ReportData brand(db.query(
        QStringLiteral("SELECT BrandID AS brandid, BrandName AS brandname FROM Brands WHERE BrandID = ?"),
        {brandId}));
    // Unlike chartData(), this reads items with status 0 and leaves out the rest.
    const ReportData items(db.query(QStringLiteral("SELECT ItemCode AS itemcode, ItemName AS itemname, "
                                                   "SellingPrice AS sellingprice, BrandID AS brandid "
                                                   "FROM StockLevel3 WHERE \"Status\" = 0 AND BrandID = ? "
                                                   "ORDER BY ItemCode"),
                                    {brandId}));
    brand.relate(QStringLiteral("level3"), items, QStringLiteral("brandid"), QStringLiteral("brandid"));
    return brand;
}

Layout StockList::brandLayout(const AppContext& ctx)
{
    Layout l(QStringLiteral("StockList3"), QStringLiteral("Price List"));
    const int w = 9375;
    l.page(w, {1200, 1000, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);
    reportHeader(l, ctx, QStringLiteral("Chart of Inventory Items - Price List"));

    // At a width of 9375 the price starts at 8070 and the currency at 7485. The brand name and the
    // item names both end at 7341, which is 144 before the currency.
    const int priceLeft = w - 1305;
    const int currLeft = priceLeft - 585;
    Group& brand = l.groupEach("level3");
    brand.header.setHeight(474);
    brand.header.box({0, 72, w, 330}).named("BrandBox").fill(BandGrey);
    brand.header.field("brandname", {144, 72, currLeft - 288, 330}).font({"Arial", 12, Font::Bold});
    const Font headFont("Arial", 8.25, Font::Bold);
    // The currency stands once per brand in the heading; the detail rows print the bare price,
    // unlike the rows of layout().
    brand.header.label("CurrLbl", {currLeft, 144, 585, 240}, ctx.CurrencySymbol).font(headFont).center();
    brand.header.label("PriceHdrLbl", {priceLeft, 144, 1305, 240}, "Price").font(headFont).right();

    const Font itemFont("Arial", 9, Font::Italic);
    l.detail.setHeight(288);
    l.detail.field("itemcode", {144, 0, 1446, 285}).font(itemFont);
    l.detail.field("itemname", {1728, 0, currLeft - 1872, 285}).font(itemFont);
    l.detail.field("sellingprice", {priceLeft, 0, 1305, 285}).font(itemFont).formatted(Format::Money).right();

    pageFooter(l, ctx);
    return l;
}

Document StockList::renderBrand(const AppContext& ctx, const QVariant& brandId, const QDate& printDate)
{
    return Renderer(brandLayout(ctx)).printDate(printDate).render(brandData(*ctx.AppConn, brandId));
}

void StockList::printBrand(const AppContext& ctx, const QVariant& brandId, QWidget* parent)
{
    // Leaves the print date to its default, the current day.
    PreviewDlg::showModal(renderBrand(ctx, brandId), parent);
}
