/*
 * Builds the printed page of a sale order, delivery challan or purchase order from the header
 * values in Shown and the settings in AppContext. The two flags in Shown choose a builder; each
 * builder takes the common page set-up and heading, then adds its own right box, line columns and
 * footer. Header texts are written into the layout as it is built, so a layout serves one
 * document, while the line rows arrive later as a Recordset. The same layout feeds both the direct
 * render and the preview.
 */
#include "documents/orders/OrderChallanPrint.h"

#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

namespace OrderChallanPrint {

using namespace DocumentPrint;
using namespace Print;

namespace {

constexpr int Letterhead = 2;

// What the two layouts' page and heading differ in.
struct Start
{
    // These are plain literals, converted as Latin-1 when used, so they must stay within that
    // character set.
    const char* name;
    const char* title;
    int width, headerHeight;
    const char* partyCaption;
    int partyWidth, stampTop;
};

// The heading with the customer box; the right box holds what the caller adds.
A4Heading headingOf(const Shown& v, const Start& s)
{
    // The term captions and values stay empty here. A builder that needs them, or other number and
    // date captions, changes its own copy before passing it to a4Header. The title is put in
    // capitals, so "Sale Order" prints as "SALE ORDER".
    A4Heading h;
    h.numberCaption = QStringLiteral("Serial No.");
    h.dateCaption = QStringLiteral("Date");
    h.title = QString::fromLatin1(s.title).toUpper();
    h.docNo = v.docNo;
    h.date = v.date;
    h.partyCaption = QString::fromLatin1(s.partyCaption);
    h.partyName = v.partyName;
    h.partyAddress = v.partyAddress;
    h.partyTel = v.partyTel;
    h.captionWidth = 1246;
    h.partyWidth = s.partyWidth;
    h.stampTop = s.stampTop;
    h.cancelled = v.cancelled;
    return h;
}

// The title goes to the layout as written; only the heading's copy is put in capitals. Detail
// height and footer are left to the builder, as they differ by document.
Layout start(const Start& s)
{
    Layout l(QString::fromLatin1(s.name), QString::fromLatin1(s.title));
    l.page(s.width, {1000, 500, 300, 200});
    l.font = arial(8.25);
    l.pageHeader.setHeight(s.headerHeight);
    return l;
}

Layout order(const AppContext& ctx, const Shown& v)
{
    const Start s{"SaleOrder", "Sale Order", 10095, 4900, "From: M/s", 4176, 3456};
    Layout l = start(s);
    Section& h = l.pageHeader;
    A4Heading heading = headingOf(v, s);
    // Captions and values pair up by position, so both lists must keep the same order and length.
    heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Customer Ref. No."),
                            QStringLiteral("To Be Delivered on")};
    heading.termValues = {v.terms, v.d1, v.d1Date};
    heading.stampTop = 3456;
    heading.cancelled = v.cancelled;
    a4Header(l, ctx, QSize(2580, 1575), heading);
    l.detail.setHeight(290);
    a4LineColumns(l, 285);
    rule(h, 0, 4752, 10080);

    Section& f = l.reportFooter;
    f.setHeight(2880);
    rule(f, 0, 288, 10080);
    f.label(QStringLiteral("TLbl"), {6768, 288, 1440, 285}, caption(ctx, QStringLiteral("Total")))
        .font(arial(9, BI))
        .right();
    // The box ends at 8352 + 1725 = 10077, just inside the 10080 wide rules, so the total sits at
    // the right edge of the page body.
    f.sum(QStringLiteral("ItemValue"), {8352, 288, 1725, 285})
        .formatted(Format::Money)
        .font(arial(9, Font::Bold))
        .right();
    bar(f, 0, 576, 10080);
    f.label({0, 864, 1860, 285}, QStringLiteral("Amount in Words :")).font(arial(9, BI));
    f.label(QStringLiteral("WrdsLbl"), {1872, 864, 8220, 585}, v.words).font(arial(9));
    f.label({0, 2160, 2160, 285}, QStringLiteral("Authorized Signatures")).font(arial(9, BI));
    rule(f, 2160, 2448, 2880);
    preparedBy(f, ctx, {0, 2592, 5040, 285}, arial(9, Font::Italic));
    return l;
}

// Prints quantities and packing but no money. It is also the one builder that prints v.desc, under
// Remarks.
Layout challan(const AppContext& ctx, const Shown& v)
{
    const Start s{"DeliveryChallan", "Delivery Challan", 10086, 4896, "To: M/s", 4170, 3600};
    Layout l = start(s);
    Section& h = l.pageHeader;
    const A4Heading heading = headingOf(v, s);
    a4Header(l, ctx, QSize(2580, 1575), heading);
    // The right box holds the purchase order and the transport.
    const Font capFont = arial(9, Font::Italic);
    const Font valFont = arial(9, Font::Bold);
    // One row for each caption and value pair, with the vertical position held in the row. The
    // tops keep two groups apart: 2592 and 2880 are one row height of 288 apart, then a wider step
    // of 432 leads to the vehicle at 3312.
    const struct
    {
        const char* caption;
        const char* name;
        int top;
        QString value;
    } terms[] = {{"Purchase Order No.", "D1Txt", 2592, v.d1},
                 {"Purchase Order Date", "D1DtTxt", 2880, v.d1Date},
                 {"Vehicle Description", "VehLbl", 3312, v.vehicle},
                 {"Driver Name", "DriverLbl", 3600, v.driver}};
    // The value boxes may grow, so a long vehicle description is not held to one row.
    for (const auto& t : terms) {
        h.label({6048, t.top, 1875, 288}, QLatin1String(t.caption)).font(capFont);
        h.label(QLatin1String(t.name), {7920, t.top, 2160, 288}, t.value).font(valFont).grow();
    }
    l.detail.setHeight(300);
    // The lefts and widths leave no overlap: Particulars runs from 1152 for 4608 and ends at 5760,
    // where Quantity starts. The footer sums repeat the lefts and widths of Quantity and Bonus, so
    // move both together or the totals no longer stand under their columns. The caption row at
    // 4464 with height 288 ends at 4752, where the rule is drawn.
    columns(l, h, 4464, arial(8.25, BI), 288,
            {text(QStringLiteral("Serial"), QStringLiteral("Serial"), 0, 1008, Qt::AlignHCenter),
             text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 1152, 4608, Qt::AlignLeft, 1152,
                  2880),
             figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), 5760, 1005, 1020),
             figure(QStringLiteral("Bonus"), QStringLiteral("Bonus"), 6768, 1020, 1035),
             text(QStringLiteral("Packing"), QStringLiteral("Packing"), 7776, 2310, Qt::AlignHCenter)});
    rule(h, 0, 4752, 10080);

    Section& f = l.reportFooter;
    f.setHeight(3021);
    rule(f, 0, 288, 10080);
    const Font sumFont = arial(9, Font::Bold);
    f.label(QStringLiteral("TLbl"), {4176, 288, 1440, 285}, QStringLiteral("Total"))
        .font(arial(9, BI))
        .right();
    f.sum(QStringLiteral("Crtn"), {5760, 288, 1005, 285}).formatted(Format::Money).font(sumFont).right();
    f.sum(QStringLiteral("Bonus"), {6768, 288, 1020, 285}).formatted(Format::Money).font(sumFont).right();
    bar(f, 0, 576, 10080);
    f.label({0, 864, 1005, 285}, QStringLiteral("Remarks :")).font(capFont);
    f.label(QStringLiteral("RemLbl"), {1008, 864, 9075, 285}, v.desc).font(arial(9)).grow();
    f.label({0, 2304, 2010, 285}, QStringLiteral("Authorized Signatures")).font(arial(9, BI));
    rule(f, 2016, 2592, 2880);
    f.label({5184, 2304, 2010, 285}, QStringLiteral("Receiver's Signatures")).font(arial(9, BI));
    rule(f, 7200, 2592, 2880);
    preparedBy(f, ctx, {0, 2736, 5040, 285}, capFont);

    // With another print code the layout stays as built. The test comes last, when the items named
    // in the list are already on the page.
    if (ctx.DCType == Letterhead)
        l.letterhead(ctx.DCTM, A4Company + QStringList{QStringLiteral("Logo"), QStringLiteral("HeadLine")});
    return l;
}

Layout purchaseOrder(const AppContext& ctx, const Shown& v)
{
    const Start s{"PurchaseOrder", "Purchase Order", 10095, 4830, "To: M/s", 4320, 3888};
    Layout l = start(s);
    Section& h = l.pageHeader;
    // Not const as in the challan, because the captions and their width differ from the common
    // heading.
    A4Heading heading = headingOf(v, s);
    heading.numberCaption = QStringLiteral("P. O. No.");
    heading.dateCaption = QStringLiteral("P. O. Date");
    heading.captionWidth = 1005;
    // The right box: the credit days as typed and, two rows lower, the delivery date text.
    heading.termCaptions = {QStringLiteral("Terms of Payment"), QString(),
                            QStringLiteral("To Be Delivered on")};
    // The blank middle value matches the blank caption. Dropping either one would shift the
    // delivery date against its caption.
    heading.termValues = {v.terms, QString(), v.d1Date};
    a4Header(l, ctx, QSize(2580, 1575), heading);
    l.detail.setHeight(285);
    a4LineColumns(l, 285);
    rule(h, 0, 4752, 10080);

    Section& f = l.reportFooter;
    f.setHeight(3170);
    a4LineSums(f, caption(ctx, QStringLiteral("Total")));
    bar(f, 0, 576, 10080);
    const Font capFont = arial(9, BI);
    f.label({0, 864, 1872, 285}, QStringLiteral("Amount in Words :")).font(capFont);
    f.label(QStringLiteral("WrdsLbl"), {1872, 864, 8208, 576}, v.words).font(arial(9));
    f.label({0, 1440, 1875, 285}, QStringLiteral("Terms & Condtions :")).font(capFont);
    // Terms can run to many lines, so this box starts one row high and grows.
    f.label(QStringLiteral("TermsLbl"), {1872, 1440, 8205, 288}, v.conditions).font(arial(9)).grow();
    f.label({0, 2448, 2160, 285}, QStringLiteral("Authorized Signatures")).font(capFont);
    rule(f, 2160, 2736, 2880);
    preparedBy(f, ctx, {0, 2880, 5040, 285}, arial(9, Font::Italic));

    // Purchase orders have their own code and margin setting, POType and POTM, apart from the
    // challan's DCType and DCTM. The sale order has no such test.
    if (ctx.POType == Letterhead)
        l.letterhead(ctx.POTM, A4Company + QStringList{QStringLiteral("Logo"), QStringLiteral("HeadLine")});
    return l;
}

} // namespace

// The purchase order flag is tested first and wins if both flags are set. With neither set the
// result is the sale order.
Layout layout(const AppContext& ctx, const Shown& shown)
{
    if (shown.purchaseOrder)
        return purchaseOrder(ctx, shown);
    return shown.challan ? challan(ctx, shown) : order(ctx, shown);
}

// Gives the finished pages back to the caller without showing a window.
Document render(const AppContext& ctx, const Shown& shown, const Recordset& lines)
{
    return Renderer(layout(ctx, shown)).render(ReportData(lines));
}

// The number is chosen in the same order as in layout(), purchase order before challan, so the
// document type and the page agree whatever flags are set. A new kind of document must be added in
// both places.
void preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent)
{
    DocumentPrint::preview(ctx,
                           shown.purchaseOrder ? 92
                           : shown.challan     ? 94
                                               : 93,
                           layout(ctx, shown), lines, parent);
}

} // namespace OrderChallanPrint
