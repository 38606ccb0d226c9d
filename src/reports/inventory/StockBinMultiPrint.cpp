/*
 * Describes the printed inventory ledgers as a layout and renders rows with it. Each ItemCode
 * makes a group: its header carries the name, period, captions and opening balance, the detail
 * prints one stock line, and the footer closes with totals. The fields find their values by the
 * column names of MultiBins, so a column renamed there has to be renamed here. Rows must arrive in
 * item order, since a group is one item's run of rows.
 */
#include "reports/inventory/StockBinMultiPrint.h"

#include "print/Format.h"
#include "print/Renderer.h"
#include "reports/inventory/MultiBins.h"
#include "shell/AppContext.h"

using namespace Print;

namespace StockBinMultiPrint {

namespace {

// Right edge of the bands and the page rule. The last column, Unit, ends just inside it at 9504 +
// 570 = 10074, and the page is 15 units wider.
constexpr int W = 10080;

} // namespace

Layout layout(const AppContext& ctx, const Options& o)
{
    Layout l(QStringLiteral("StockBinRptMulti"), QStringLiteral("Inventory Ledgers"));
    l.page(10095, {1000, 500, 300, 200});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.pageHeader.setHeight(400);
    l.pageHeader.label("CoName", {0, 0, W, 330}, ctx.BizName).font({"Arial", 12, Font::Bold}).right();

    // The rows are the lines, each with its item's columns; an item without lines has one row
    // that only heads its ledger.
    Group& item = l.groupBy(QStringLiteral("ItemCode"));
    // FlowId is the column to test because a real stock line has one, whereas a null in a quantity
    // column would not prove that the line is missing.
    item.headingOnlyWhenNull = MultiBins::LineKey;
    Section& head = item.header;
    head.setHeight(1296).keep();
    const QColor dark(128, 128, 128);
    head.box({0, 0, W, 645}).named("HeadBand").fill(BandGrey).border(dark);
    head.field("InvName", {144, 50, 9936, 300})
        .named("InvName")
        .font({"Arial", 12, Font::Bold | Font::Italic});
    head.label("DateLbl", {144, 350, 9936, 270}, o.heading())
        .font({"Arial", 9.75, Font::Bold | Font::Italic});
    const Font captionFont("Arial", 9, Font::Bold | Font::Italic);
    head.box({0, 720, W, 270}).named("CaptionBand").fill(BandGrey);
    head.label("Label1", {0, 720, 1152, 270}, "Date").font(captionFont).center();
    head.label("Label2", {1152, 720, 1005, 270}, "Tran. No.").font(captionFont).center();
    head.label("Label3", {2304, 720, 2016, 270}, "Party Name").font(captionFont);
    head.label("Label4", {5184, 720, 1440, 270}, "Qty In").font(captionFont).right();
    head.label("Label5", {6624, 720, 1440, 270}, "Qty Out").font(captionFont).right();
    head.label("Label6", {8064, 720, 1440, 270}, "Balance").font(captionFont).right();
    head.label("Label8", {9504, 720, 570, 270}, "Unit").font(captionFont).center();
    head.label("BBF1", {2160, 1008, 2445, 270}, "Balance Brought Forward ...")
        .font({"Arial", 9, Font::Italic});
    // Shares its left edge with the Balance column of the detail, so the opening figure stands
    // above the running balances that continue from it.
    head.field("OpBalance", {8064, 1008, 1455, 270})
        .named("BBF2")
        .formatted(Format::Money)
        .font({"Arial", 9})
        .right();
    // Without a period there is no balance brought forward to show. The two parts are hidden by
    // the names given above, so those names must stay the same in both places. The header keeps
    // its height of 1296, which leaves the row's space blank.
    if (!o.period) {
        l.hide("BBF1");
        l.hide("BBF2");
    }

    const Font lineFont("Arial", 9);
    Section& d = l.detail;
    d.setHeight(288);
    d.field("TranDate", {0, 0, 1152, 288}).named("Text1").formatted(Format::LineDate).font(lineFont).center();
    d.field("TranRefShort", {1152, 0, 1008, 288}).named("Text2").font(lineFont).center();
    d.field("Text1", {2160, 0, 3024, 288}).named("Text3").font(lineFont);
    d.field("StockIn", {5184, 0, 1440, 288}).named("Text4").formatted(Format::Money).font(lineFont).right();
    d.field("StockOut", {6624, 0, 1452, 288}).named("Text5").formatted(Format::Money).font(lineFont).right();
    // The running balance is printed as stored on the line, not added up while printing.
    d.field("Balance", {8064, 0, 1455, 288}).named("Text6").formatted(Format::Money).font(lineFont).right();
    d.field("Unit", {9504, 0, 570, 288}).named("Text7").font(lineFont).center();

    Section& foot = item.footer;
    foot.setHeight(700).keep();
    const Font totalFont("Arial", 9, Font::Bold);
    foot.label("TtlLbl", {3744, 144, 1290, 270}, "Totals")
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // Adds only the printed lines, while the closing balance also counts lines at a location
    // missing from StockLocation. With 10 brought forward, 5 received on a printed line and 2 on
    // such an unprinted one, this shows 5 and the closing balance 17.
    foot.sum("StockIn", {5184, 144, 1440, 270})
        .named("Function1")
        .formatted(Format::Thousands + ".00")
        .font(totalFont)
        .right();
    foot.sum("StockOut", {6624, 144, 1440, 270})
        .named("Function2")
        .formatted(Format::Thousands + ".00")
        .font(totalFont)
        .right();
    foot.field("ClBalance", {8064, 144, 1440, 270})
        .named("Text11")
        .formatted(Format::Money)
        .font(totalFont)
        .right();
    // The break belongs to the footer, so it comes after an item's totals and the next item's
    // ledger starts on a fresh page.
    if (o.newPage)
        foot.breakAfter();

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(391);
    l.pageFooter.line(0, 144, W, 144).named("Line1").fore(dark);
    l.pageFooter.pageInfo("Label7", {0, 180, 1725, 200}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("Label9", {3456, 180, 2010, 200}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {5472, 180, 4605, 200}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right()
        .grow();
    return l;
}

Document render(const AppContext& ctx, const Options& options, const ReportData& data, const QDate& printDate)
{
    // The layout is built anew for each render, because the business name, user name, period
    // heading and page breaks are fixed into it.
    return Renderer(layout(ctx, options)).printDate(printDate).render(data);
}

} // namespace StockBinMultiPrint
