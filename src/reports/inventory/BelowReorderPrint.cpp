/*
 * Builds the printed re-order list from two halves that must agree. data() queries the categories
 * and hangs the listed items under them as "level3"; layout() groups on that same name and places
 * fields by column name, so renaming a column or the relation means changing both. render() puts a
 * fresh layout and the given rows together.
 */
#include "reports/inventory/BelowReorderPrint.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace BelowReorderPrint {

ReportData data(const Database& db, int fyid, const QString& invMove, BelowReorder::Levels levels)
{
    // COALESCE keeps a category whose code is null, because NULL <> 'SERVICE' is not true in SQL
    // and would drop the row. UPPER makes the exclusion ignore case.
    ReportData categories(
        db.query(QStringLiteral("SELECT CatID AS catid, CatName AS catname FROM StockLevel1 "
                                "WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE' ORDER BY CatID")));
    // The categories are the parent rows, which is why one without a matching item still gets its
    // heading.
    categories.relate(QStringLiteral("level3"), ReportData(BelowReorder::list(db, fyid, invMove, levels)),
                      QStringLiteral("catid"), QStringLiteral("CatID"));
    return categories;
}

Layout layout(const AppContext& ctx)
{
    // The full width of the columns: the last one starts at 8640 and is 1440 wide, which ends at
    // 10080.
    constexpr int W = 10080;
    Layout l(QStringLiteral("InvBelowReorderRep"), QStringLiteral("Inventory Below Re-Order Level Quantity"));
    l.page(10095, {1000, 500, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(850);
    l.reportHeader.label("CoName", {0, 0, W, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader
        .label("ReportLabel", {0, 432, W, 375}, QStringLiteral("Inventory Below Re-Order Level Quantity"))
        .font({"Arial", 12, Font::Bold | Font::Italic})
        .grow();
    l.pageHeader.setHeight(5);

    Group& category = l.groupEach(QStringLiteral("level3"));
    Section& head = category.header;
    head.setHeight(861).keep();
    const Font catFont("Arial", 11.25, Font::Bold | Font::Italic);
    // The code and name fields lie exactly over this band, 1440 + 8640 making its full width.
    head.box({0, 144, W, 330}).named("Shape2").fill(BandGrey);
    head.field("catid", {0, 144, 1440, 330}).named("Text9").font(catFont).center();
    head.field("catname", {1440, 144, 8640, 330}).named("Text8").font(catFont).grow();
    const Font captionFont("Arial", 8.25, Font::Italic);
    // The captions end at 576 + 285 = 861, the header's height, so they stand directly above the
    // first item.
    head.label("Doc", {0, 576, 1440, 285}, "Item Code").font(captionFont).center();
    head.label("Label1", {1440, 576, 4020, 285}, "Item Name").font(captionFont);
    head.label("Label2", {6624, 576, 570, 285}, "Unit").font(captionFont).center();
    head.label("Label10", {7200, 576, 1440, 285}, "Re-Order Level").font(captionFont).right();
    head.label("Label3", {8640, 576, 1440, 285}, "Balance in Hand").font(captionFont).right();

    const Font detailFont("Arial", 9);
    l.detail.setHeight(285);
    // The detail fields start at the same left edges as the captions above (0, 1440, 6624, 7200,
    // 8640); move a column in both places.
    l.detail.field("itemcode", {0, 0, 1440, 285}).named("Text1").font(detailFont).center();
    l.detail.field("itemname", {1440, 0, 5184, 285}).named("Text2").font(detailFont);
    l.detail.field("unit", {6624, 0, 585, 285}).named("Text4").font(detailFont).center();
    l.detail.field("reorderlevel", {7200, 0, 1440, 285})
        .named("Text3")
        .font(detailFont)
        .formatted(Format::Money)
        .right();
    l.detail.field("tbal", {8640, 0, 1440, 285})
        .named("Text12")
        .font(detailFont)
        .formatted(Format::Money)
        .right();

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    l.pageFooter.line(0, 72, W, 72).named("Line5");
    l.pageFooter.pageInfo("Label7", {0, 144, 1725, 240}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("Label6", {3456, 144, 2010, 240}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {5472, 144, 4605, 240}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right()
        .grow();
    return l;
}

Document render(const AppContext& ctx, const ReportData& data, const QDate& printDate)
{
    // The date is passed separately from the rows, so a caller can print the same data under a
    // chosen date.
    return Renderer(layout(ctx)).printDate(printDate).render(data);
}

} // namespace BelowReorderPrint
