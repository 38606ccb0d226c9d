/*
 * Turns the profit rows into a grouped report. data() reads the sub-categories as the outer rows
 * and relates the item rows to them under the name "level3"; layout() describes the sections that
 * print both, and render() joins a layout with such data into a document. The parts meet only by
 * name, so the relation name and the field names in layout() have to match what data() supplies.
 */
#include "reports/inventory/ItemProfitsPrint.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace ItemProfitsPrint {

// Groups come from their own query and not from the items found, which is how a sub-category
// without sales still gets its heading. The join needs a StockLevel1 row for the sub-category's
// CatID.
ReportData data(const Database& db, int fyid, const ItemProfitQuery::Filter& filter)
{
    using Scope = ItemProfitQuery::Filter::Scope;
    QString where;
    QVariantList params;
    switch (filter.scope) {
    // For the groups both scopes leave out the service category. They differ only in
    // ItemProfitQuery, where Any puts no category condition on the items.
    case Scope::All:
    case Scope::Any:
        where = QStringLiteral("UPPER(COALESCE(s2.CatID, '')) <> 'SERVICE'");
        break;
    case Scope::Category:
        where = QStringLiteral("s2.CatID = ?");
        params << filter.catId;
        break;
    case Scope::SubCategory:
        where = QStringLiteral("s2.SubCatID = ?");
        params << filter.subCatId;
        break;
    }
    // SubCatID settles the order of sub-categories with the same heading text. COALESCE is needed
    // because joining a null with || would make the whole heading null.
    ReportData groups(
        db.query(QStringLiteral("SELECT s2.SubCatID AS subcatid, s2.CatID AS catid, "
                                "COALESCE(s1.CatName, '') || ' - ' || COALESCE(s2.SubCatName, '') "
                                "AS scat FROM StockLevel1 s1 JOIN StockLevel2 s2 ON s2.CatID = "
                                "s1.CatID WHERE ") +
                     where + QStringLiteral(" ORDER BY scat, s2.SubCatID"),
                 params));
    // The items go under their own sub-category, whichever scope chose it.
    ItemProfitQuery::Filter items = filter;
    // Only the scope is widened; brand, party, employee and period stay as the caller set them, so
    // they narrow the items but not the list of groups.
    items.scope = Scope::Any;
    // The first key is a column of the group query, the second a column of the item rows.
    groups.relate(QStringLiteral("level3"), ReportData(ItemProfitQuery::rows(db, fyid, items)),
                  QStringLiteral("subcatid"), QStringLiteral("SubCatID"));
    return groups;
}

// Captions, detail fields and both rows of sums repeat the same left edges, such as 5616 for
// quantity and 11808 for profit. Moving a column means changing it in all four places.
Layout layout(const AppContext& ctx, const Heading& h)
{
    // Width of the titles and grey bands. The last detail column ends at 11808 + 1440 = 13248, a
    // little past it but still under the 13260 given to page().
    constexpr int W = 13245;
    Layout l(QStringLiteral("ItemProfits"), QStringLiteral("Item-Wise Profit Details"));
    l.page(13260, {1000, 1000, 300, 200});
    l.orientation = QPageLayout::Landscape;
    l.font = Font(QStringLiteral("Arial"), 8.25);
    const QString symbol = ctx.CurrencySymbol;

    l.reportHeader.setHeight(1150);
    l.reportHeader.label("CoName", {0, 0, W, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    const Font titleFont("Arial", 12, Font::Bold | Font::Italic);
    l.reportHeader.label("ReportLabel", {0, 432, W, 288}, QStringLiteral("Item-Wise Profit Details"))
        .font(titleFont)
        .grow();
    // Without a period only h.ended is read; with one, only h.from and h.to.
    const QString period =
        h.period ? QStringLiteral("For The Period From  ") + Format::date(h.from, Format::HeadingDate) +
                       QStringLiteral("  To  ") + Format::date(h.to, Format::HeadingDate)
                 : QStringLiteral("For The Period Ended On  ") + Format::date(h.ended, Format::HeadingDate);
    l.reportHeader.label("ReportDate", {0, 720, 13248, 288}, period).font(titleFont);

    Group& group = l.groupEach(QStringLiteral("level3"));
    Section& head = group.header;
    // The height is the caption row's bottom edge: 576 + 285 = 861.
    head.setHeight(861).keep();
    head.box({0, 144, W, 330}).named("Shape2").fill(BandGrey);
    // This field is read from the sub-category row, while the detail fields below come from the
    // item rows.
    head.field("scat", {144, 144, 13110, 330})
        .named("Text8")
        .font({"Arial", 11.25, Font::Bold | Font::Italic})
        .grow();
    const Font captionFont("Arial", 8.25, Font::Italic);
    head.label("Doc", {0, 576, 1440, 285}, "Item Code").font(captionFont).center();
    head.label("Label1", {1440, 576, 4029, 285}, "Item Name").font(captionFont);
    // The caption runs from 5616 to 7206 and so reaches over the start of the unit column at 6912,
    // which has no caption of its own.
    head.label("Label10", {5616, 576, 1590, 285}, "Quantity").font(captionFont).right();
    head.label("Label2", {7488, 576, 1440, 285}, "Unit Cost " + symbol).font(captionFont).right();
    head.label("Label3", {8928, 576, 1440, 285}, "Total Cost " + symbol).font(captionFont).right();
    head.label("Label4", {10368, 576, 1440, 285}, "Sale Value " + symbol).font(captionFont).right();
    head.label("Label5", {11808, 576, 1425, 285}, "Profit / (Loss) " + symbol).font(captionFont).right();

    const Font detailFont("Arial", 9);
    Section& d = l.detail;
    d.setHeight(285);
    d.field("itemcode", {0, 0, 1440, 285}).named("Text1").font(detailFont).center();
    d.field("itemname", {1440, 0, 4032, 285}).named("Text2").font(detailFont);
    d.field("qtysold", {5616, 0, 1290, 285}).named("Text3").font(detailFont).formatted(Format::Money).right();
    d.field("unit", {6912, 0, 585, 285}).named("Text4").font(detailFont).center();
    d.field("valuationcost2", {7488, 0, 1440, 285})
        .named("Text12")
        .font(detailFont)
        .formatted(Format::Money)
        .right();
    d.field("ttlcost", {8928, 0, 1440, 285}).named("Text5").font(detailFont).formatted(Format::Money).right();
    d.field("salevalue", {10368, 0, 1440, 285})
        .named("Text6")
        .font(detailFont)
        .formatted(Format::Money)
        .right();
    d.field("profit", {11808, 0, 1440, 285}).named("Text7").font(detailFont).formatted(Format::Money).right();

    Section& foot = group.footer;
    foot.setHeight(400);
    const Font sumFont("Arial", 9, Font::Bold);
    foot.label("Label8", {3744, 0, 1725, 285}, "Gross Total  " + symbol)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // Columns to add up for each sub-category. Unit cost is left out, as a sum of unit costs means
    // nothing.
    const struct
    {
        const char* name;
        const char* column;
        int left, width;
    } groupSums[] = {{"Function2", "qtysold", 5616, 1290},
                     {"Function1", "ttlcost", 8928, 1440},
                     {"Function3", "salevalue", 10368, 1440},
                     {"Function4", "profit", 11808, 1440}};
    for (const auto& s : groupSums)
        foot.sum(QString::fromLatin1(s.column), {s.left, 0, s.width, 285})
            .named(QString::fromLatin1(s.name))
            .formatted(Format::Money)
            .font(sumFont)
            .right();

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(384);
    l.pageFooter.line(0, 72, W, 72).named("Line5");
    // The layout knows neither the print date nor the page numbers, so the text carries marks in
    // their place; render() hands the date to the renderer.
    l.pageFooter.pageInfo("Label7", {0, 144, 1725, 240}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("Label6", {5616, 144, 2010, 240}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {8640, 144, 4605, 240}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right()
        .grow();

    Section& end = l.reportFooter;
    end.setHeight(435);
    // The box fills the section to its bottom, 144 + 291 = 435, and the label and sums start at
    // the same 144 so that they print on the band.
    end.box({0, 144, W, 291}).named("Shape3").fill(BandGrey);
    end.label("TLbl", {2736, 144, 2730, 285}, "Grand Total  " + symbol)
        .font({"Arial", 9.75, Font::Bold | Font::Italic})
        .right();
    // The same four columns as in the group footer, but placed in the report footer and so summed
    // over the whole report.
    const struct
    {
        const char* name;
        const char* column;
        int left, width;
    } reportSums[] = {{"Function6", "qtysold", 5616, 1290},
                      {"Function5", "ttlcost", 8928, 1440},
                      {"Function7", "salevalue", 10368, 1434},
                      {"Function8", "profit", 11808, 1434}};
    for (const auto& s : reportSums)
        end.sum(QString::fromLatin1(s.column), {s.left, 144, s.width, 285})
            .named(QString::fromLatin1(s.name))
            .formatted(Format::Money)
            .font({"Arial", 9.75, Font::Bold})
            .right();
    return l;
}

// Runs no query of its own. The heading should carry the dates of the filter that data() was
// called with, since nothing here compares them.
Document render(const AppContext& ctx, const Heading& heading, const ReportData& data, const QDate& printDate)
{
    return Renderer(layout(ctx, heading)).printDate(printDate).render(data);
}

} // namespace ItemProfitsPrint
