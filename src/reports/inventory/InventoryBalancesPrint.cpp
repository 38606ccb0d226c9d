/*
 * Builds the printed inventory balances as a layout of banded sections, in four variants: grouped
 * or flat, quantities alone or with cost and value. One column table, chosen by variant, places
 * both the headings and the detail fields, while the totals keep their own matching positions.
 * Rendering builds the layout for the shape and applies it to rows the caller has already read, so
 * the rows have to be nested the way that shape expects. The spreadsheet is described separately,
 * with its own column list and a reader that supplies the rows. Both outputs word the period
 * through the same helper.
 */
#include "reports/inventory/InventoryBalancesPrint.h"

#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using DocumentPrint::arial;
using DocumentPrint::BI;

namespace {

// Where each column stands, heading and field apart, in the two widths.
struct Column
{
    // Also compared as text in headings(): a changed "Cost" or "Value" would lose its currency
    // symbol and its label name.
    const char* heading;
    const char* field;
    int headLeft, headWidth, left, width;
    // Chooses the format as well as the position: details() prints a right-aligned field as money.
    Qt::Alignment align;
};

constexpr Qt::Alignment Centre = Qt::AlignHCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;

// The item name's width sets where the figures begin. With values it runs from 1440 for 3600, so
// the opening balance starts at 5040; in the grouped quantities print it runs for 3168, so they
// start at 4608. `range` alters widths only, not the fields or their left edges. Moving a figure
// here means moving it in sums() too.
QList<Column> columns(bool values, bool range)
{
    if (!values)
        return {{"Item Code", "itemcode", 0, 1440, 0, 1440, Centre},
                {"Item Name", "itemname", 1440, range ? 3189 : 3030, 1440, range ? 3171 : 3168, Left},
                {"Opening Balance", "opbal", 4464, 1590, 4608, 1440, Right},
                {"Qty In", "Qtyin", 6048, 1005, 6048, 1005, Right},
                {"Qty Out", "Qtyout", 7056, 1005, 7056, range ? 1008 : 1005, Right},
                {"Closing Balance", "clbal", 8064, 1440, 8064, range ? 1440 : 1452, Right},
                {"Unit", "unit", 9504, 570, 9504, 570, Centre}};
    return {{"Item Code", "itemcode", 0, 1440, 0, 1440, Centre},
            {"Item Name", "itemname", 1440, 2730, 1440, 3600, Left},
            {"Opening Balance", "opbal", 4896, 1605, 5040, 1440, Right},
            {"Qty In", "Qtyin", 6480, 1005, 6480, 1005, Right},
            {"Qty Out", "Qtyout", 7488, 1005, 7488, 1005, Right},
            {"Closing Balance", "clbal", 8496, 1455, 8496, 1440, Right},
            {"Unit", "unit", 9936, 570, 9936, 570, Centre},
            {"Cost", "valuationcost2", 10512, 1155, 10512, range ? 1155 : 1152, Right},
            {"Value", "itemvalues", 11664, 1140, 11664, range ? 1305 : 1299, Right}};
}

void headings(Section& s, int top, const QList<Column>& cols, const Font& font, const QString& currency)
{
    for (const Column& c : cols) {
        QString text = QString::fromLatin1(c.heading);
        QString name;
        // Only the two money columns name the currency, so a symbol of "$" gives "Cost $" and
        // "Value $". The other labels pass an empty name.
        if (text == QLatin1String("Cost") || text == QLatin1String("Value")) {
            name = text == QLatin1String("Cost") ? QStringLiteral("CLbl") : QStringLiteral("VLbl");
            text += ' ' + currency;
        }
        s.label(name, {c.headLeft, top, c.headWidth, 285}, text).font(font).fill(BandGrey).align = c.align;
    }
}

void details(Section& s, const QList<Column>& cols)
{
    for (const Column& c : cols) {
        Control& f = s.field(QString::fromLatin1(c.field), {c.left, 0, c.width, 285});
        f.align = c.align;
        if (c.align == Right)
            f.formatted(Format::Money);
        // A long item name may need more than the row's 285, so this field alone is allowed to
        // grow.
        if (QLatin1String(c.field) == QLatin1String("itemname"))
            f.grow();
    }
}

// The sums of a totals line: every quantity column, and the value when printed; never the cost.
void sums(Section& s, int top, bool values, const Font& font, bool narrowOut = false)
{
    // These repeat the field positions of columns(), so that a total stands under its figures:
    // closing balance is at 8496 with values and at 8064 without.
    const int open = values ? 5040 : 4608, in = values ? 6480 : 6048, out = values ? 7488 : 7056,
              close = values ? 8496 : 8064;
    const struct
    {
        const char* field;
        // Despite its name, `narrowOut` gives the quantity out total more room, 1020 instead of
        // 1005.
        int left, width;
    } all[] = {{"opbal", open, 1440},
               {"qtyin", in, 1005},
               {"qtyout", out, narrowOut ? 1020 : 1005},
               {"clbal", close, 1440},
               {"itemvalues", 11664, 1290}};
    for (const auto& a : all) {
        if (!values && QLatin1String(a.field) == QLatin1String("itemvalues"))
            continue;
        // The control name comes from the field alone, such as Sumopbal, so it repeats in the
        // sub-category and category footers and does not identify one control in the whole layout.
        s.sum(QString::fromLatin1(a.field), {a.left, top, a.width, 285})
            .named(QStringLiteral("Sum") + QString::fromLatin1(a.field))
            .formatted(Format::Money)
            .font(font)
            .right();
    }
}

// The gap goes between all the parts: the printed heading passes two spaces and the sheet one.
QString period(const QDate& from, const QDate& to, const QString& gap)
{
    return QStringLiteral("From") + gap + Format::date(from, Format::HeadingDate) + gap +
           QStringLiteral("To") + gap + Format::date(to, Format::HeadingDate);
}

} // namespace

namespace InventoryBalancesPrint {

// Range comes before the 2, so a range with values is StockBalRptRange2 and grouped quantities are
// plain StockBalRpt.
QString layoutName(Shape shape, bool values)
{
    return QStringLiteral("StockBalRpt") + (shape == Shape::Range ? QStringLiteral("Range") : QString()) +
           (values ? QStringLiteral("2") : QString());
}

Layout layout(const AppContext& ctx, Shape shape, bool values, const Heading& h)
{
    const bool range = shape == Shape::Range;
    Layout l(layoutName(shape, values), QStringLiteral("Inventory Balances"));
    // The controls span the full width; the wide pair's report is a few twips wider.
    const int w = values ? 12960 : 10080;
    // The value column ends past w: 11664 + 1305 = 12969 in a range and 11664 + 1299 = 12963 when
    // grouped, so the report widths of 12975 and 12966 leave room for it.
    l.page(values ? (range ? 12975 : 12966) : w,
           values ? Margins{1440, 1000, 300, 300} : Margins{1000, 500, 300, 300});
    // The wide pair needs landscape; the narrow pair prints on the printer's paper as it is set.
    if (values)
        l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = arial(8.25);

    Section& head = l.reportHeader;
    head.setHeight(1440);
    head.label("CoName", {0, 0, w, range ? 420 : 432}, ctx.BizName).font(arial(14.25, Font::Bold));
    head.label("ReportLabel", {0, 432, w, 375}, QStringLiteral("Inventory Balances"))
        .font(arial(12, BI))
        .grow();
    head.label("ReportDate", {0, 720, w, 375}, period(h.from, h.to, QStringLiteral("  ")))
        .font(arial(12, BI));
    // Brand and location share one line, half the width each.
    head.label("BrandLbl", {0, 1152, w / 2, 285},
               h.brand.isEmpty() ? QStringLiteral("All Brands") : QStringLiteral("Brand: ") + h.brand)
        .font(arial(9, BI));
    head.label("LocLbl", {w / 2, 1152, w / 2, 285},
               h.location.isEmpty() ? QStringLiteral("All Inventory Locations")
                                    : QStringLiteral("Inventory Location: ") + h.location)
        .font(arial(9, BI))
        .right();

    // The same list goes to headings() and details(), which keeps the captions and fields in step.
    const QList<Column> cols = columns(values, range);
    const Font bandFont = arial(11.25, BI);
    // A flat list has no groups to carry the captions, so they go in the page header; a grouped
    // print puts them under each sub-category's title instead.
    if (range) {
        l.pageHeader.setHeight(550);
        l.pageHeader.box({0, 144, w, 285}).named("HeadBand").fill(BandGrey);
        headings(l.pageHeader, 144, cols, arial(9, BI), ctx.CurrencySymbol);
        l.detail.setHeight(290);
    } else {
        // The names level2 and level3 are the relations made by
        // InventoryBalancesQuery::byCategory(), and must match them. The category's own fields
        // come from the top rows, the sub-category's from level2 and the item lines from level3,
        // so the category group has to be opened first.
        Group& category = l.groupEach(QStringLiteral("level2"));
        category.header.setHeight(435).keep();
        category.header.box({0, 144, w, values ? 285 : 288}).named("CatBand").fill(BandGrey);
        category.header.field("catid", {0, 144, 1440, 285}).font(bandFont).center();
        category.header.field("catname", {1440, 144, 8640, 285}).font(bandFont);

        Group& sub = l.groupEach(QStringLiteral("level3"));
        sub.header.setHeight(values ? 717 : 720).keep();
        const Font subFont = values ? bandFont : arial(9, BI);
        sub.header.field("subcatid", {0, 144, 1440, 285}).font(subFont).center();
        sub.header.field("subcatname", {1440, 144, 8640, 285}).font(subFont);
        headings(sub.header, 432, cols, arial(8.25, Font::Italic), ctx.CurrencySymbol);

        sub.footer.setHeight(285);
        sums(sub.footer, 0, values, arial(8.25, Font::Bold), !values);
        category.footer.setHeight(400);
        category.footer
            .label("TtlLbl", values ? QRect{3456, 0, 1440, 285} : QRect{3168, 0, 1305, 285},
                   QStringLiteral("Totals"))
            .font(arial(9, BI))
            .right();
        sums(category.footer, 0, values, arial(9, Font::Bold), !values);
        l.detail.setHeight(values ? 287 : 288);
    }
    details(l.detail, cols);

    Section& foot = l.pageFooter;
    const Font footFont = arial(8.25, Font::Italic);
    foot.setHeight(430);
    foot.line(0, 144, w, 144);
    foot.pageInfo("DateLbl", {0, 144, 2400, 285}, "Date %d").font(footFont);
    // Centred on the page: with w at 10080 it spans 3840 to 6240, clear of the date, which ends at
    // 2400, and of the user's name, which starts at 6480.
    foot.pageInfo("PageLbl", {w / 2 - 1200, 144, 2400, 285}, "Page  %p  of  %P").font(footFont).center();
    foot.label("PrintByLbl", {w - 3600, 144, 3600, 285}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(footFont)
        .right();

    // The grand totals: of value alone in the grouped values print, of every column in a range.
    Section& end = l.reportFooter;
    // Grouped quantities match neither branch, so that print ends with its last category's totals
    // and has no grand total.
    if (range) {
        end.setHeight(435);
        end.box({0, 144, w, 285}).named("TotalBand").fill(BandGrey);
        end.label("TtlLbl", values ? QRect{3456, 144, 1440, 285} : QRect{3168, 144, 1290, 285},
                  QStringLiteral("Totals"))
            .font(arial(9, BI))
            .right();
        sums(end, 144, values, arial(9, Font::Bold));
    } else if (values) {
        end.setHeight(435);
        end.box({0, 144, w, 285}).named("TotalBand").fill(BandGrey);
        end.label("TLbl", {6048, 144, 4608, 285},
                  QStringLiteral("Total Value of Inventory in Hand ") + ctx.CurrencySymbol)
            .font(bandFont)
            .right();
        // Wider than the value column to hold the larger type: it starts after the caption's end
        // at 10656 and finishes at 10800 + 2166 = 12966, the full report width.
        end.sum("itemvalues", {10800, 144, 2166, 285})
            .named(QStringLiteral("GrandValue"))
            .formatted(Format::Money)
            .font(arial(11.25, Font::Bold))
            .right();
    }
    return l;
}

// The layout is built afresh for each call. `printDate` is separate from the period in the
// heading, so a caller can fix it to get a repeatable document.
Document render(const AppContext& ctx, Shape shape, bool values, const Heading& h, const ReportData& rows,
                const QDate& printDate)
{
    return Renderer(layout(ctx, shape, values, h)).printDate(printDate).render(rows);
}

QString sheetPeriod(const QDate& from, const QDate& to)
{
    return period(from, to, QStringLiteral(" "));
}

XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 rows,
                 const QString& totalCaption, const QString& totalText)
{
    XlsxExport x;
    x.titles = {QStringLiteral("Inventory Balances"), sheetPeriod(h.from, h.to)};
    using K = XlsxExport::Kind;
    // Quantities as they are (a weight may have three places), shown like money.
    const QString Qty = XlsxExport::MoneyFormat;
    // Same order as InventoryBalancesQuery::fields(), since the reader hands over plain lists of
    // values with no names to match by.
    x.columns = {{QStringLiteral("Item Code"), 10, K::Text},
                 {QStringLiteral("Item Name"), 40, K::Text},
                 {QStringLiteral("Opening Balance"), 12, K::Number, Qty},
                 {QStringLiteral("Quantity In"), 12, K::Number, Qty},
                 {QStringLiteral("Quantity Out"), 12, K::Number, Qty},
                 {QStringLiteral("Closing Balance"), 12, K::Number, Qty},
                 {QStringLiteral("Unit"), 12, K::Text},
                 {QStringLiteral("Cost"), 12, K::Money},
                 {QStringLiteral("Value"), 12, K::Money}};
    // The reader is kept in the result and not called here, so whatever it captures by reference
    // must outlive the export.
    x.source = std::move(read);
    x.sourceRows = rows;
    // Nine entries for the nine columns: the caption is third and the total last. The total is the
    // text passed in, not a sum of the cells. With no rows there is no totals line.
    if (rows > 0)
        x.totals = {QVariant(), QVariant(), totalCaption, QVariant(), QVariant(),
                    QVariant(), QVariant(), QVariant(),   totalText};
    return x;
}

} // namespace InventoryBalancesPrint
