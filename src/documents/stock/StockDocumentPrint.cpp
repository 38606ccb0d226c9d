/*
 * Lays out and shows the printed form of the three stock documents. shapeOf() gives the measures
 * and texts in which the modes differ, and layout() places the common controls around them: page
 * header, item columns, then the footer with sums, words and signatures. render() and preview()
 * both start from layout(), so a change there reaches both.
 */
#include "documents/stock/StockDocumentPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using namespace DocumentPrint;

namespace StockDocumentPrint {

namespace {

// Where the three layouts differ.
struct Shape
{
    // The defaults hold for each mode that does not set its own value in shapeOf(); name, title
    // and heading have none.
    QString name, title, heading;
    int headingLeft = 4320, headingWidth = 5760;
    int numberTop = 2448, numberLeft = 1008;
    Qt::Alignment serialAlign = Qt::AlignLeft;
    int qtyLeft = 5760, qtyWidth = 1296;
    int particularsWidth = 2886, itemWidth = 4752;
    int detailHeight = 384;
    int totalLeft = 4176;
};

// Measures that depend on each other must be changed together. The quantity column ends where Rate
// begins, at 7056: 5616 + 1440 for an add, 5760 + 1296 for the others. The total's caption ends
// 144 before the quantity column: 4032 + 1440 = 5472 against 5616, and 4176 + 1440 = 5616 against
// 5760.
Shape shapeOf(StockDocument::Mode mode)
{
    Shape s;
    switch (mode) {
    case StockDocument::Mode::Add:
        s.name = QStringLiteral("AddInvAdjustment");
        s.title = QStringLiteral("Add Inventory Adjustment");
        s.qtyLeft = 5616;
        s.qtyWidth = 1440;
        s.itemWidth = 4176;
        s.totalLeft = 4032;
        break;
    case StockDocument::Mode::Reduce:
        s.name = QStringLiteral("RedInvAdjustment");
        s.title = QStringLiteral("Reduce Inventory Adjustment");
        s.serialAlign = Qt::AlignHCenter;
        s.detailHeight = 285;
        break;
    case StockDocument::Mode::Transfer:
        s.name = QStringLiteral("InvTransfer");
        s.title = QStringLiteral("Inventory Transfer");
        // The heading starts further right but is narrower, so it still ends at 10080 like the
        // others: 5616 + 4464, against 4320 + 5760.
        s.headingLeft = 5616;
        s.headingWidth = 4464;
        // The number and date move up from 2448 to 1872 because a transfer uses the row at 2448
        // for its two locations. The number's left edge of 1296 lines up with the source location
        // below it.
        s.numberTop = 1872;
        s.numberLeft = 1296;
        s.serialAlign = Qt::AlignHCenter;
        s.particularsWidth = 2895;
        break;
    }
    // Taken after the switch, when the title is known; "Inventory Transfer" is printed as
    // "INVENTORY TRANSFER".
    s.heading = s.title.toUpper();
    return s;
}

} // namespace

Layout layout(const AppContext& ctx, StockDocument::Mode mode, const Shown& v)
{
    const Shape s = shapeOf(mode);
    Layout l(s.name, s.title);
    l.page(10095, {1000, 500, 300, 200});
    l.font = arial(8.25);

    // A reference into the layout, so what is added through h belongs to l.
    Section& h = l.pageHeader;
    h.setHeight(3600);
    companyBlock(l, ctx, QSize(2580, 1575));
    h.label(QStringLiteral("VLabel"), {s.headingLeft, 1800, s.headingWidth, 435}, s.heading)
        .font(arial(15.75, BI))
        .center()
        .grow()
        .border(RuleGrey);

    const Font capFont = arial(9, Font::Italic);
    const Font valFont = arial(9, Font::Bold);
    h.label(QStringLiteral("INo"), {0, s.numberTop, 1005, 285}, QStringLiteral("Serial No.")).font(capFont);
    h.label(QStringLiteral("DocNo"), {s.numberLeft, s.numberTop, 1725, 285}, v.docNo).font(valFont);
    h.label(QStringLiteral("IDt"), {3168, s.numberTop, 570, 285}, QStringLiteral("Date")).font(capFont);
    h.label(QStringLiteral("TranDate"), {3744, s.numberTop, 1725, 285},
            Format::date(v.date, Format::DocumentDate))
        .font(valFont);
    // A transfer names both source and target; an adjustment prints its single location on the
    // right and leaves locationTo unused.
    if (mode == StockDocument::Mode::Transfer) {
        h.label(QStringLiteral("Label6"), {0, 2448, 1296, 285}, QStringLiteral("Transfer From"))
            .font(capFont);
        h.label(QStringLiteral("LocTxtFrom"), {1296, 2448, 3315, 285}, v.location).font(valFont).grow();
        h.label(QStringLiteral("Label1"), {5616, 2448, 1164, 285}, QStringLiteral("Transfer To"))
            .font(capFont);
        h.label(QStringLiteral("LocTxtTo"), {6768, 2448, 3315, 285}, v.locationTo).font(valFont).grow();
    } else {
        h.label(QStringLiteral("Label1"), {5904, 2448, mode == StockDocument::Mode::Add ? 864 : 870, 285},
                QStringLiteral("Location"))
            .font(capFont);
        h.label(QStringLiteral("LocTxt"), {6768, 2448, 3315, 285}, v.location).font(valFont).grow();
    }
    stamp(h, 2592, 10080, v.cancelled);
    bar(h, 0, 3024, 10080);

    l.detail.setHeight(s.detailHeight);
    // The serial's heading stands apart: its alignment is the layout's own.
    Control& serialHead = h.label(QStringLiteral("Label2"), {0, 3168, 720, 285}, QStringLiteral("Serial"))
                              .font(arial(8.25, BI))
                              .fill(HeadingGround);
    // The heading follows the mode, left for an add and centred for the others, while the serials
    // below it are centred in all three.
    serialHead.align = s.serialAlign;
    l.detail.field(QStringLiteral("Serial"), {0, 0, 720, 285}).center().grow();
    // The column headed Quantity prints the field Crtn, and the footer sums that same field;
    // changing one without the other would print a total that does not belong to the column.
    columns(l, h, 3168, arial(8.25, BI), 285,
            {text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 864, s.itemWidth, Qt::AlignLeft,
                  864, s.particularsWidth),
             figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), s.qtyLeft, s.qtyWidth),
             figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 7056, 1440),
             figure(QStringLiteral("Amount"), QStringLiteral("GrossAmt"), 8496, 1590)});
    rule(h, 0, 3456, 10080);

    Section& f = l.reportFooter;
    f.setHeight(3165);
    rule(f, 0, 288, 10080);
    const Font sumFont = arial(9, Font::Bold);
    f.label(QStringLiteral("TLbl"), {s.totalLeft, 288, 1440, 285}, caption(ctx, QStringLiteral("Total")))
        .font(arial(9, BI))
        .right()
        .fill(TotalsGround);
    // Uses the column's own left edge and width, so the sum stands under the quantities in each
    // mode. Being in the report footer, it covers the whole document and not one page.
    f.sum(QStringLiteral("Crtn"), {s.qtyLeft, 288, s.qtyWidth, 285})
        .named(QStringLiteral("Function2"))
        .formatted(Format::Money)
        .font(sumFont)
        .right();
    // Wider than the Amount column, 1725 against 1590, and starting further left at 8352, which
    // gives a long total more room while its right edge stays within 9 units of the column's.
    f.sum(QStringLiteral("GrossAmt"), {8352, 288, 1725, 285})
        .named(QStringLiteral("Function1"))
        .formatted(Format::Money)
        .font(sumFont)
        .right();
    bar(f, 0, 576, 10080);
    f.label(QStringLiteral("Label15"), {0, 864, 1728, 285}, QStringLiteral("Amount in Words :"))
        .font(capFont);
    // The words get a fixed height of 570, two rows of 285, whereas the remarks below start at one
    // row and grow with their text.
    f.label(QStringLiteral("WrdsLbl"), {1728, 864, 8364, 570}, v.words).font(arial(9));
    f.label(QStringLiteral("Label5"), {0, 1440, 1005, 285}, QStringLiteral("Remarks :")).font(capFont);
    f.label(QStringLiteral("RemLbl"), {1728, 1440, 8349, 285}, v.remarks).font(arial(9)).grow();
    // The three boxes are 1725 wide and start 4176 apart; the last ends at 10077, just inside the
    // 10080 of the rules.
    signatures(f, ctx, 2592,
               {{0, 1725, QStringLiteral("Prepared By")},
                {4176, 1725, QStringLiteral("Verified By")},
                {8352, 1725, QStringLiteral("Approved By")}},
               3750);
    return l;
}

Document render(const AppContext& ctx, StockDocument::Mode mode, const Shown& shown, const Recordset& lines)
{
    // Gives the finished pages without opening a window.
    return Renderer(layout(ctx, mode, shown)).render(ReportData(lines));
}

void preview(AppContext& ctx, StockDocument::Mode mode, const Shown& shown, const Recordset& lines,
             QWidget* parent)
{
    // The qualifier is needed, as a plain preview would find this namespace's own function first.
    // The type number passed along is 45 for an add, 47 for a reduce and 43 for a transfer.
    DocumentPrint::preview(ctx, StockDocument::tranType(mode), layout(ctx, mode, shown), lines, parent);
}

} // namespace StockDocumentPrint
