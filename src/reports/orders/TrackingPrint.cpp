/*
 * Turns tracking rows into a landscape A4 document and shows it in a preview. layout() fixes the
 * bands and the fields they print, rows() wraps the query as a counted source that is read on
 * demand, and render() joins the two without opening a window; preview() puts the result in a
 * modal dialog. The side given for the layout must be the one the rows were queried with, because
 * the key column is d1 for sales and doc2 for purchases.
 */
#include "reports/orders/TrackingPrint.h"

#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

// One entry gives both the heading and the field below it. The heading has its own width because
// it can be narrower than its column, as Party is: 1440 against 2730.
struct Col
{
    QString caption;
    QString field;
    int left;
    int width;
    int captionWidth;
    Qt::Alignment align;
    QString format;
};

} // namespace

namespace TrackingPrint {

Layout layout(const AppContext& ctx, OrderTracking::Side side)
{
    const bool sale = side == OrderTracking::Side::Sale;
    Layout l(sale ? QStringLiteral("SOTrack") : QStringLiteral("POTrack"),
             sale ? QStringLiteral("Sale Order Tracking") : QStringLiteral("Purchase Order Tracking"));
    // The full width of the bands; the columns below must fit in it. On the sale side Balance
    // starts at 12384 and is 1296 wide, ending exactly at 13680.
    const int w = 13680;
    l.page(w, {1000, 500, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(861);
    l.reportHeader.label("CoName", {0, 0, sale ? 10080 : w, sale ? 420 : 432}, ctx.BizName)
        .font({"Arial", 14.25, Font::Bold});
    l.reportHeader
        .label("ReportLabel", {0, 432, sale ? 10080 : w, 375},
               sale ? QStringLiteral("Detail of Sale Order") : QStringLiteral("Detail of Purchase Order"))
        .font({"Arial", 12, Font::Bold | Font::Italic});

    const Qt::Alignment c = Qt::AlignHCenter;
    // Each left edge is written out, not summed from the widths, so widening a column means moving
    // those after it: Item Code at 5184 plus 1152 gives 6336, where Item Name starts. Balance is
    // the one quantity with a format, which puts negatives in brackets: -5 prints as (5).
    const QList<Col> cols =
        sale ? QList<Col>{{"Order No.", "d1", 0, 1440, 1440, c, {}},
                          {"Date", "trandate", 1440, 1020, 1020, c, Format::LineDate},
                          {"Party", "text1", 2448, 2730, 1440, Qt::AlignLeft, {}},
                          {"Item Code", "itemcode", 5184, 1152, 1152, c, {}},
                          {"Item Name", "itemname", 6336, 3456, 3456, Qt::AlignLeft, {}},
                          {"Qty Ordered", "qtyorder", 9792, 1296, 1296, c, {}},
                          {"Qty Supplied", "qtyout", 11088, 1296, 1296, c, {}},
                          {"Balance", "bal", 12384, 1296, 1296, c, QStringLiteral("0;(0)")}}
             : QList<Col>{{"Order No.", "doc2", 0, 1440, 1440, c, {}},
                          {"Date", "trandate", 1440, 1020, 1008, c, Format::LineDate},
                          {"Party", "text1", 2448, 2736, 1440, Qt::AlignLeft, {}},
                          {"Item Code", "itemcode", 5184, 1155, 1155, c, {}},
                          {"Item Name", "itemname", 6336, 3465, 3465, Qt::AlignLeft, {}},
                          {"Qty Ordered", "qtyorder", 9792, 1290, 1290, c, {}},
                          {"Qty Supplied", "qtyout", 11088, 1290, 1290, c, {}},
                          {"Balance", "bal", 12384, 1290, 1290, c, QStringLiteral("0;(0)")}};

    l.pageHeader.setHeight(400);
    l.pageHeader.box({0, 0, w, sale ? 285 : 288})
        .named("HeadBar")
        .fill(DocumentPrint::HeadingGround)
        .border(DocumentPrint::RuleGrey);
    const Font head("Arial", 9, Font::Bold | Font::Italic);
    l.detail.setHeight(285);
    // Heading and value share the left edge and alignment, so they stay lined up across the two
    // bands. The heading is named after its field, as in d1Lbl.
    for (const Col& col : cols) {
        Control& cap = l.pageHeader.label(col.field + QStringLiteral("Lbl"),
                                          {col.left, 0, col.captionWidth, 285}, col.caption);
        cap.font(head);
        cap.align = col.align;
        Control& f = l.detail.field(col.field, {col.left, 0, col.width, 285});
        f.align = col.align;
        f.format = col.format;
    }

    const Font foot("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    DocumentPrint::rule(l.pageFooter, 0, 144, sale ? w : 12960).named("FootLine");
    l.pageFooter.pageInfo("DateLbl", {0, 144, 1725, 240}, "Date %d").font(foot);
    l.pageFooter.pageInfo("PageLbl", {5472, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    // The right-aligned label ends where the footer rule does: 10080 plus 3600 is 13680 for sales,
    // 9360 plus 3600 is 12960 for purchases.
    l.pageFooter.label("PrintByLbl", {sale ? 10080 : 9360, 144, 3600, 240}, "Printed By: " + ctx.UName)
        .font(foot)
        .right();
    return l;
}

// The count is queried at once, the rows only when a reader is asked for, and each call starts a
// new reader from the first row. Tracking and filter are captured by value so the source can
// outlive the arguments, but the copy still refers to the database and context, which must remain.
ReportData rows(const OrderTracking& tracking, const OrderTracking::Filter& filter)
{
    return ReportData(tracking.columns(), tracking.rowCount(filter),
                      [tracking, filter] { return ReportData::Reader(tracking.reader(filter)); });
}

// The layout is built anew on each call, so it carries the business and user names the context
// holds at that moment.
Document render(const AppContext& ctx, OrderTracking::Side side, const ReportData& rows,
                const QDate& printDate)
{
    return Renderer(layout(ctx, side)).printDate(printDate).render(rows);
}

// The document is fully rendered before the dialog opens, so the rows are not needed while it is
// on screen.
void preview(const AppContext& ctx, OrderTracking::Side side, const ReportData& rows, QWidget* parent)
{
    PreviewDlg::showModal(render(ctx, side, rows), parent);
}

} // namespace TrackingPrint
