/*
 * Builds the printed sale invoice in one of five layouts chosen by ctx.InvoiceType. Both render
 * and preview go through layout, which turns the code into a kind and calls the matching builder;
 * a code without a layout ends there with an empty result. A builder places named controls for
 * heading, line columns and totals, then adjusts some of them by name, so a renamed control must
 * be renamed in those later steps too. Line columns are bound to the field names of the recordset,
 * while headings and most totals come as text from Shown and are read back into numbers for
 * formatting.
 */
#include "documents/sales/SaleInvoicePrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

#include <tuple>

using namespace Print;
using namespace DocumentPrint;
using SaleInvoicePrint::Shown;

namespace {

// The same number as SaleInvoicePosting::TranType; here it goes to the shared preview.
constexpr int DocType = 32;
const QString Title = QStringLiteral("Sale Invoice");

// Formats of the totals blocks: a discount prints in parentheses when it is positive.
const QString Discount = QStringLiteral("(#,##0.00); #,##0.00");
// Like Discount but without thousands separators, for the narrow layouts: 1250 prints as
// (1250.00).
const QString DiscountPlain = QStringLiteral("(0.00); 0.00");
// Local to this code and distinct from Format::Entry; negative figures go in parentheses.
const QString Entry = QStringLiteral("0.00; (0.00)");

// The order matters: layoutName uses these values as indexes into its table of names.
enum class Kind { None, Invoice, Invoice0, Invoice01, Invoice02, Invoice6 };

// The ones digit names the layout; 10 more is the same layout on letterhead.
Kind kindOf(int code)
{
    // The upper bound keeps larger codes from being read by their last digit alone; 21 would
    // otherwise pick the same layout as 1.
    if (code < 1 || code > 17)
        return Kind::None;
    // Digits 0, 5, 8 and 9 have no layout, so codes 5, 8, 9, 10 and 15 give None although they lie
    // within the range. Digits 6 and 7 share the roll layout. Code 12, for example, has digit 2
    // and gives Invoice0, which letterhead() then reports as on letterhead.
    static const Kind byDigit[] = {Kind::None,      Kind::Invoice, Kind::Invoice0, Kind::Invoice01,
                                   Kind::Invoice02, Kind::None,    Kind::Invoice6, Kind::Invoice6,
                                   Kind::None,      Kind::None};
    return byDigit[code % 10];
}

bool letterhead(int code)
{
    return code >= 10;
}

bool isZero(double v)
{
    // Rounding first makes a tiny remainder from adding or subtracting doubles count as zero, so a
    // row is not kept for an amount that would print as 0.00.
    return Amount::round(v, 2) == 0;
}

QString formatted(double v, const QString& pattern)
{
    return Format::number(v, pattern);
}

// Moves a control down by the given twips.
void shiftDown(Layout& l, const QString& name, int by)
{
    // A negative distance moves the control up, which is how a4 closes its totals block. A name
    // the layout does not have is skipped.
    if (Control* c = l.control(name))
        c->rect.translate(0, by);
}

void hideRow(Layout& l, const QString& name)
{
    // Hiding alone would leave a gap: collapseRows places each row at the bottom edge of the one
    // above, so a hidden row must also have no height. Its top stays where it was and still serves
    // as the anchor for the next row.
    if (Control* c = l.control(name)) {
        c->visible = false;
        c->rect.setHeight(0);
    }
}

// ---------------------------------------------------------------------------- A4

Layout a4(const AppContext& ctx, const Shown& v, bool discountColumn)
{
    // One builder serves two layouts. With discountColumn the lines show their own discount;
    // without it they show only the gross amount, and the line discounts have to appear in the
    // totals instead. The small differences in sizes between the two branches belong to the
    // respective layout.
    const int code = ctx.InvoiceType;
    Layout l(discountColumn ? QStringLiteral("Invoice") : QStringLiteral("Invoice0"), Title);
    l.page(discountColumn ? 10086 : 10095, {1000, 500, 300, 200});
    l.font = arial(8.25);

    Section& h = l.pageHeader;
    h.setHeight(discountColumn ? 4893 : 4896);
    A4Heading heading;
    heading.numberCaption = QStringLiteral("Invoice No.");
    heading.dateCaption = QStringLiteral("Invoice Date");
    heading.title = QStringLiteral("SALE INVOICE");
    heading.docNo = v.docNo;
    heading.date = v.date;
    heading.partyCaption = QStringLiteral("To: M/s");
    heading.partyName = v.partyName;
    heading.partyAddress = v.partyAddress;
    heading.partyTel = v.partyTel;
    heading.captionWidth = discountColumn ? 1152 : 1155;
    heading.partyWidth = discountColumn ? 4176 : 4170;
    heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Purchase Order No."),
                            QStringLiteral("Purchase Order Date"), QStringLiteral("Delivery Challan No."),
                            QStringLiteral("Delivery Challan Date")};
    heading.termValues = {v.terms, v.d1, v.d1Date, v.d2, v.d2Date};
    heading.stampTop = discountColumn ? 3456 : 2160;
    heading.cancelled = v.cancelled;
    a4Header(l, ctx, discountColumn ? QSize(2592, 1584) : QSize(2580, 1575), heading);

    l.detail.setHeight(240);
    // The layout with discounts uses the shared A4 columns. The other lists its own and ends at
    // GrossAmt, so its Amount column is the line value before any discount.
    if (discountColumn)
        a4LineColumns(l, 240);
    else
        columns(l, h, 4464, arial(8.25, BI), 240,
                {text(QStringLiteral("S. No."), QStringLiteral("Serial"), 0, 435, Qt::AlignHCenter, 0, 720),
                 text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 720, 4320, Qt::AlignLeft,
                      720, 3030),
                 figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), 5184, 1008, 1014),
                 figure(QStringLiteral("Bonus"), QStringLiteral("Bonus"), 6192, 1014, 1029),
                 figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 7200, 1290, 1293),
                 figure(QStringLiteral("Amount"), QStringLiteral("GrossAmt"), 8496, 1440)});
    rule(h, 0, 4752, 10080);

    Section& f = l.reportFooter;
    f.setHeight(discountColumn ? 3459 : 3453);
    if (discountColumn) {
        a4LineSums(f, QStringLiteral("Totals"));
    } else {
        rule(f, 0, 288, 10080);
        const Font sumFont = arial(9, Font::Bold);
        f.label(QStringLiteral("TLbl"), {3600, 288, 1440, 285}, QStringLiteral("Total"))
            .font(sumFont)
            .right();
        // These footer sums are added up from the printed lines by field name, so each name must
        // be a field of the recordset and should match a column above.
        for (const auto& [column, left, width] :
             {std::tuple{"Crtn", 5184, 1008}, std::tuple{"Bonus", 6192, 1008},
              std::tuple{"GrossAmt", 8352, 1575}})
            f.sum(QLatin1String(column), {left, 288, width, 285})
                .formatted(Format::Money)
                .font(sumFont)
                .right();
    }
    const double lineAndInvoiceDiscount = number(v.disc) + number(v.discount);
    // Where the lines do not show their discount, the Discount row combines both kinds so that the
    // block still leads from gross to net. With line discounts of 30 and an invoice discount of
    // 20, Invoice0 prints 50 and Invoice prints 20, the 30 being visible in its lines.
    const double values[] = {discountColumn ? number(v.discount) : lineAndInvoiceDiscount,
                             number(v.gTotal),
                             number(v.carriage),
                             number(v.netTotal),
                             number(v.received),
                             number(v.balance)};
    const QString words[] = {QStringLiteral("Discount"),        QStringLiteral("Gross Total"),
                             QStringLiteral("Trade Offer"),     QStringLiteral("Net Total"),
                             QStringLiteral("Amount Received"), QStringLiteral("Balance")};
    QList<TotalRow> rows;
    // The words and values are paired by index, so both arrays must keep the same order. Row i is
    // addressed later as TLbl and T with the number i + 1; inserting a row would shift the numbers
    // used in the closing-up step below.
    for (int i = 0; i < 6; ++i)
        rows << TotalRow{words[i], formatted(values[i], Format::Grid), discountColumn && i < 4 ? 2304 : 2295,
                         i == 1 ? 1584 : 1590};
    a4Totals(f, ctx, v.words, discountColumn ? 4182 : 4185, rows);

    // The names listed must be those of the company heading controls. They come from the shared A4
    // list plus the logo and the heading line.
    if (letterhead(code))
        l.letterhead(ctx.InvoiceTM,
                     A4Company + QStringList{QStringLiteral("Logo"), QStringLiteral("HeadLine")});

    // Without any discount the rows "Discount" and "Gross Total" say nothing: the block closes up.
    if (!discountColumn && isZero(lineAndInvoiceDiscount)) {
        // Rows 1 and 2 disappear, so rows 3 to 6 go up by two row steps of 288 twips, 576 in all,
        // and the surrounding box is resized to fit. The captions and the values are separate
        // controls and have to move together.
        for (const char* n : {"TLbl1", "TLbl2", "T1", "T2"})
            l.hide(QLatin1String(n));
        for (int i = 3; i <= 6; ++i) {
            shiftDown(l, QStringLiteral("TLbl%1").arg(i), -576);
            shiftDown(l, QStringLiteral("T%1").arg(i), -576);
        }
        l.resize(QStringLiteral("TBox"), 4185, 1584);
    }
    return l;
}

// ---------------------------------------------------------------------------- A5 landscape

Layout invoice01(const AppContext& ctx, const Shown& v)
{
    // The lines show discount and net amount themselves, so the totals block below carries the
    // invoice discount alone. The detail band is 240 twips high and the totals sit in the page
    // footer.
    Layout l(QStringLiteral("Invoice01"), Title);
    l.page(10086, {1000, 500, 100, 8800});
    l.font = arial(8.25);

    Section& h = l.pageHeader;
    h.setHeight(2745);
    h.label(QStringLiteral("CoName"), {0, 0, 10077, 576}, ctx.BizName)
        .font(Font(QStringLiteral("Century"), 21.75, BI))
        .center();
    h.label(QStringLiteral("CoAdd"), {0, 500, 10077, 285}, ctx.BizAdd).font(arial(9.75)).center();
    h.label(QStringLiteral("VLabel"), {2880, 810, 4320, 465}, QStringLiteral("SALE INVOICE"))
        .font(arial(15.75, BI | Font::Underline))
        .center();
    stamp(h, 864, 10086, v.cancelled);

    const Font capFont = arial(9, Font::Italic);
    const Font valFont = arial(9, Font::Bold);
    h.label({0, 1296, 1155, 285}, QStringLiteral("To: M/s")).font(capFont);
    h.label({0, 1584, 1155, 285}, QStringLiteral("Address")).font(capFont);
    h.label({0, 1872, 1155, 285}, QStringLiteral("Telephone")).font(capFont);
    h.label(QStringLiteral("PartyName"), {1152, 1296, 4605, 285}, v.partyName).font(valFont).grow();
    h.label(QStringLiteral("PartyAdd"), {1152, 1584, 4605, 285}, v.partyAddress).font(valFont);
    h.label(QStringLiteral("PartyTel"), {1152, 1872, 4605, 285}, v.partyTel).font(valFont).grow();
    h.label({7200, 1296, 1296, 285}, QStringLiteral("Invoice No.")).font(capFont);
    h.label(QStringLiteral("DocNo"), {8496, 1296, 1575, 285}, v.docNo).font(valFont).center();
    h.label({7200, 1584, 1296, 285}, QStringLiteral("Invoice Date")).font(capFont);
    h.label(QStringLiteral("TranDate"), {8496, 1584, 1590, 285}, Format::date(v.date, Format::DocumentDate))
        .font(valFont)
        .center();

    bar(h, 0, 2304, 10086);
    l.detail.setHeight(240);
    columns(l, h, 2388, arial(9, BI), 240,
            {text(QStringLiteral("S.No"), QStringLiteral("Serial"), 0, 570, Qt::AlignLeft),
             text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 576, 3030, Qt::AlignLeft),
             figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), 3600, 870),
             figure(QStringLiteral("Bonus"), QStringLiteral("Bonus"), 4464, 870),
             figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 5328, 1005),
             figure(QStringLiteral("Gr. Amount"), QStringLiteral("GrossAmt"), 6336, 1290),
             figure(QStringLiteral("Discount"), QStringLiteral("DiscAmt"), 7632, 1020),
             figure(QStringLiteral("Net Amount"), QStringLiteral("ItemValue"), 8640, 1425)});
    rule(h, 0, 2688, 10086);

    // The totals stand at the foot of every page and are the whole invoice's.
    Section& f = l.pageFooter;
    f.setHeight(2013);
    rule(f, 0, 0, 10086);
    const Font sumFont = arial(9, Font::Bold);
    f.label(QStringLiteral("TLbl"), {2016, 30, 1440, 285}, QStringLiteral("Total")).font(sumFont).right();
    // These are the totals calculated for the invoice, not sums over the printed lines. The left
    // edges repeat those of the columns in the header, so moving a column means moving its total
    // here as well.
    const struct
    {
        const char* name;
        QString box;
        int left, width;
    } sums[] = {{"TC", v.tCtn, 3600, 855},
                {"TB", v.tBonus, 4464, 870},
                {"TG", v.grTot, 6336, 1290},
                {"TD", v.disc, 7632, 1020},
                {"T", v.tExc, 8640, 1440}};
    for (const auto& s : sums)
        f.label(QLatin1String(s.name), {s.left, 30, s.width, 285}, formatted(number(s.box), Format::Grid))
            .font(sumFont)
            .right();
    bar(f, 0, 288, 10086);
    f.label({0, 432, 2880, 285}, QStringLiteral("Amount in Words :")).font(arial(9, BI));
    f.label(QStringLiteral("WrdsLbl"), {0, 720, 5760, 570}, v.words).font(arial(9));

    // The numbers follow the A4 rows, so 3 is the trade offer and 4 the net total in each layout.
    // Number 2, the gross total, is left out here. Only v.discount is used, because the line
    // discounts have their own column and total.
    const struct
    {
        int index, top;
        QString word;
        QString value;
    } rows[] = {
        {1, 432, QStringLiteral("Discount"), formatted(number(v.discount), Discount)},
        {3, 720, QStringLiteral("Trade Offer"), formatted(number(v.carriage), Format::Grid)},
        {4, 1008, QStringLiteral("Net Total"), formatted(number(v.netTotal), Format::Grid)},
        {5, 1440, QStringLiteral("Amount Received"), formatted(number(v.received), Format::Grid)},
        {6, 1728, QStringLiteral("Balance"), formatted(number(v.balance), Format::Grid)},
    };
    for (const auto& r : rows)
        totalsRow(f, QStringLiteral("TLbl%1").arg(r.index), {6192, r.top, 2295, 285}, caption(ctx, r.word),
                  arial(9, BI), QStringLiteral("T%1").arg(r.index), {8496, r.top, 1590, 285}, r.value,
                  arial(9, Font::Bold));

    rule(f, 0, 1728, 2025);
    preparedBy(f, ctx, {0, 1728, 3600, 285}, arial(9, Font::Italic));
    rule(f, 3744, 1728, 2025);
    f.label({3744, 1728, 2025, 285}, QStringLiteral("Received By")).font(arial(9, Font::Italic)).center();

    // Only the name and address are listed, since this heading has no telephone, logo or named
    // heading line.
    if (letterhead(ctx.InvoiceType))
        l.letterhead(ctx.InvoiceTM, {QStringLiteral("CoName"), QStringLiteral("CoAdd")});
    return l;
}

// ---------------------------------------------------------------------------- narrow layouts

// The rows "Discount", "Trade Offer" and "Net Total" stacked from the top of the first; a row
// with nothing to say is left out and the rows below close up.
void collapseRows(Layout& l, const Shown& v)
{
    // The lookups are not checked for null, so narrowRows must have added the rows numbered 1, 3
    // and 4 before this runs.
    auto bottom = [&](const QString& name) {
        const Control* c = l.control(name);
        return c->rect.top() + c->rect.height();
    };
    auto placeBelow = [&](const QString& name, const QString& above) {
        Control* c = l.control(name);
        c->rect.moveTop(bottom(above));
    };
    // The steps must run from top to bottom, since each row reads the final bottom edge of the row
    // above. The first row starts at 576 and rows are 285 high. With no discount, row 1 shrinks to
    // nothing, row 3 moves to 576 and row 4 to 861. If the trade offer is zero too, row 4 also
    // lands on 576.
    if (isZero(number(v.discount) + number(v.disc))) {
        hideRow(l, QStringLiteral("TLbl1"));
        hideRow(l, QStringLiteral("T1"));
    }
    // The row is placed even when nothing above was hidden, so its final top comes from here: 861
    // after a visible discount row, not the 864 it was created with.
    placeBelow(QStringLiteral("T3"), QStringLiteral("T1"));
    placeBelow(QStringLiteral("TLbl3"), QStringLiteral("TLbl1"));
    if (isZero(number(v.carriage))) {
        hideRow(l, QStringLiteral("TLbl3"));
        hideRow(l, QStringLiteral("T3"));
    }
    placeBelow(QStringLiteral("T4"), QStringLiteral("T3"));
    placeBelow(QStringLiteral("TLbl4"), QStringLiteral("TLbl3"));
    // A net total equal to the gross total printed above would only repeat it. Rounding can make
    // them differ without any discount or trade offer: a gross of 100.40 gives a net total of
    // 100.00, and the row stays.
    if (isZero(number(v.netTotal) - number(v.grTot))) {
        hideRow(l, QStringLiteral("TLbl4"));
        hideRow(l, QStringLiteral("T4"));
    }
}

// The three rows of the narrow layouts' totals block.
void narrowRows(Section& f, const AppContext& ctx, const Shown& v, int capLeft, int valLeft, int valWidth,
                const Font& capFont, const Font& valFont)
{
    // Narrow lines show gross amounts only, so the discount here is the invoice discount plus all
    // line discounts. The tops are starting positions: collapseRows leaves the first as it is and
    // sets the other two again. The numbers skip 2 because there is no gross total row.
    const struct
    {
        int index, top;
        QString word;
        QString value;
    } rows[] = {
        {1, 576, QStringLiteral("Discount"), formatted(number(v.discount) + number(v.disc), DiscountPlain)},
        {3, 864, QStringLiteral("Trade Offer"), formatted(number(v.carriage), Entry)},
        {4, 1152, QStringLiteral("Net Total"), formatted(number(v.netTotal), Entry)},
    };
    for (const auto& r : rows)
        totalsRow(f, QStringLiteral("TLbl%1").arg(r.index), {capLeft, r.top, 2295, 285}, caption(ctx, r.word),
                  capFont, QStringLiteral("T%1").arg(r.index), {valLeft, r.top, valWidth, 285}, r.value,
                  valFont);
}

// Company lines, number, date and customer of the narrow layouts.
void narrowHeader(Section& h, const AppContext& ctx, const Shown& v, int width, int nameHeight, int dateCap,
                  int partyWidth)
{
    // Shared by the page layout and the roll, which differ in width and in where the date starts.
    // The rule below the company lines is left to the caller, because only invoice02 needs to give
    // it a name.
    h.label(QStringLiteral("CoName"), {0, 0, width, nameHeight}, ctx.BizName).font(arial(9, BI)).center();
    h.label(QStringLiteral("CoAdd"), {0, 288, width, 285}, ctx.BizAdd).center();
    h.label(QStringLiteral("CoTel"), {0, 528, width, 285}, ctx.BizTel).center();
    const Font capFont = arial(8.25, Font::Italic);
    const Font valFont = arial(8.25, Font::Bold);
    h.label({0, 1008, 576, 285}, QStringLiteral("Serial")).font(capFont);
    h.label(QStringLiteral("DocNo"), {576, 1008, 1440, 285}, v.docNo).font(valFont);
    h.label({dateCap, 1008, 576, 285}, QStringLiteral("Date")).font(capFont);
    // The date takes whatever width is left after its caption: 6900 - 5040 - 576 = 1284 on the
    // page layout and 3888 - 2016 - 576 = 1296 on the roll. A larger dateCap therefore narrows the
    // date itself.
    h.label(QStringLiteral("TranDate"), {dateCap + 576, 1008, width - dateCap - 576, 285},
            Format::date(v.date, Format::DocumentDate))
        .font(valFont);
    h.label({0, 1296, 1008, 285}, QStringLiteral("To: M/s")).font(capFont);
    h.label(QStringLiteral("PartyName"), {1008, 1296, partyWidth, 285}, v.partyName).font(valFont);
}

Layout invoice02(const AppContext& ctx, const Shown& v)
{
    Layout l(QStringLiteral("Invoice02"), Title);
    l.page(6918, {2400, 2400, 200, 5500});
    l.font = arial(8.25);

    Section& h = l.pageHeader;
    h.setHeight(2130);
    narrowHeader(h, ctx, v, 6900, 285, 5040, 5895);
    // Named so that the letterhead step below can refer to it along with the company lines.
    rule(h, 0, 864, 6900).named(QStringLiteral("HeadLine"));
    stamp(h, 1152, 6915, v.cancelled);
    bar(h, 0, 1728, 6918);
    l.detail.setHeight(240);
    columns(
        l, h, 1800, arial(8.25, BI), 240,
        {text(QStringLiteral("S.No"), QStringLiteral("Serial"), 0, 420, Qt::AlignHCenter),
         text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 432, 2304, Qt::AlignLeft, 432, 1305),
         figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), 2736, 870),
         figure(QStringLiteral("Bonus"), QStringLiteral("Bonus"), 3600, 870, 885),
         figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 4464, 1155, -1, Format::Plain),
         figure(QStringLiteral("Amount"), QStringLiteral("GrossAmt"), 5616, 1245, 1290, Format::Plain)});
    rule(h, 0, 2050, 6918);

    // The totals stand in the page footer and are taken from Shown, so they cover the whole
    // invoice and not just the lines on the page.
    Section& f = l.pageFooter;
    f.setHeight(2445);
    rule(f, 0, 144, 6918);
    const Font sumFont = arial(9, Font::Bold);
    f.label(QStringLiteral("TLbl"), {1008, 144, 1590, 285}, QStringLiteral("Totals"))
        .font(arial(8.25, BI))
        .right();
    f.label(QStringLiteral("TC"), {2736, 144, 861, 285}, formatted(number(v.tCtn), Format::Grid))
        .font(sumFont)
        .right();
    f.label(QStringLiteral("TB"), {3600, 144, 864, 285}, formatted(number(v.tBonus), Format::Grid))
        .font(sumFont)
        .right();
    // This is the gross total, matching the GrossAmt column above it. The rows further down then
    // lead from it to the net total.
    f.label(QStringLiteral("T"), {5328, 144, 1590, 285}, formatted(number(v.grTot), Format::Grid))
        .font(sumFont)
        .right();
    bar(f, 0, 432, 6918);
    f.label({0, 576, 2880, 285}, QStringLiteral("Amount in Words :")).font(arial(9, BI));
    f.label(QStringLiteral("WrdsLbl"), {0, 864, 2880, 855}, v.words).font(arial(9));
    narrowRows(f, ctx, v, 3024, 5328, 1560, arial(8.25, BI), arial(8.25, Font::Bold));

    rule(f, 0, 2160, 1875);
    preparedBy(f, ctx, {0, 2160, 5040, 285}, arial(9, Font::Italic));
    rule(f, 5040, 2160, 1875);
    f.label({5040, 2160, 1875, 285}, QStringLiteral("Received By")).font(arial(9, Font::Italic)).center();

    if (letterhead(ctx.InvoiceType))
        l.letterhead(ctx.InvoiceTM, {QStringLiteral("CoName"), QStringLiteral("CoAdd"),
                                     QStringLiteral("CoTel"), QStringLiteral("HeadLine")});
    // This has to come after narrowRows has created the rows. The footer keeps its height of 2445
    // even when rows close up, so the signature lines stay in place.
    collapseRows(l, v);
    return l;
}

// The point-of-sale roll: one continuous strip, no page header or footer; the print code's
// letterhead choice does not apply to it.
Layout invoice6(const AppContext& ctx, const Shown& v, const QString& closingLine)
{
    Layout l(QStringLiteral("Invoice6"), Title);
    l.page(3888, {10, 10, 200, 200});
    // The totals go in the report footer because a strip has no pages to repeat them on. They
    // follow the last line once, and that footer's height is settled only at the end, when the
    // rows have closed up.
    l.continuousRoll();
    l.font = arial(8.25);

    Section& h = l.reportHeader;
    h.setHeight(2160);
    narrowHeader(h, ctx, v, 3888, 288, 2016, 2880);
    rule(h, 0, 864, 3888);
    stamp(h, 1152, 3888, v.cancelled);
    bar(h, 0, 1728, 3888);
    l.detail.setHeight(291);
    // The roll has no bonus column; its quantity is StockOut, which calcLine sets to Crtn plus
    // Bonus. Ten sold with two free print as 12. The pattern has no decimals, so a fractional
    // quantity is not shown in full.
    columns(
        l, h, 1800, arial(8.25, BI), 285,
        {text(QStringLiteral("S.No"), QStringLiteral("Serial"), 0, 288, Qt::AlignHCenter, 0, 432),
         text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 288, 1440, Qt::AlignLeft, 432, 1296),
         figure(QStringLiteral("Qty"), QStringLiteral("StockOut"), 1728, 570, 576, QStringLiteral("0;(0)"),
                Qt::AlignHCenter),
         figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 2304, 720, -1, Format::Plain),
         figure(QStringLiteral("Amount"), QStringLiteral("GrossAmt"), 3024, 830, 864, Format::Plain)});
    rule(h, 0, 2050, 3888);

    Section& f = l.reportFooter;
    f.setHeight(2157);
    rule(f, 0, 144, 3888);
    f.label(QStringLiteral("TLbl"), {720, 160, 1590, 285}, caption(ctx, QStringLiteral("Totals")))
        .font(arial(8.25, BI))
        .right();
    // Unlike the page layouts this total is summed from the printed lines, which works because the
    // report footer comes after all of them.
    f.sum(QStringLiteral("GrossAmt"), {2304, 160, 1540, 285})
        .named(QStringLiteral("TSum"))
        .formatted(Format::Plain)
        .font(arial(8.25, Font::Bold))
        .right();
    bar(f, 0, 432, 3888);
    narrowRows(f, ctx, v, 0, 2304, 1560, arial(8.25, BI), arial(8.25, Font::Bold));
    // This label and the closing line start at the top only provisionally; they get their real
    // positions once the height of the totals block is known.
    preparedBy(f, ctx, {0, 0, 3888, 285}, arial(8.25, Font::Italic));
    f.label(QStringLiteral("SoftLbl"), {0, 0, 3855, 285}, closingLine).center();

    // The position of T4 is read right after this, so the rows must be closed up first.
    collapseRows(l, v);
    const Control* t4 = l.control(QStringLiteral("T4"));
    // With all three rows visible T4 ends at 1431, which puts the first label at 1575 and the
    // closing line at 1932. A hidden T4 works as well, since it keeps its position and has zero
    // height: with all rows gone it ends at 576 and the label goes to 720.
    const int printBy = t4->rect.top() + t4->rect.height() + 144;
    l.move(QStringLiteral("PrintByLbl"), 0, printBy);
    const int soft = printBy + 285 + 72;
    l.move(QStringLiteral("SoftLbl"), 0, soft);
    // The roll ends after the closing line.
    f.setHeight(qMax(f.height, soft + 285));
    return l;
}

} // namespace

namespace SaleInvoicePrint {

// Gives the same names the builders pass to Layout, and an empty string for a code without a
// layout. The table must be extended in step with Kind.
QString layoutName(int invoiceType)
{
    static const char* const names[] = {"", "Invoice", "Invoice0", "Invoice01", "Invoice02", "Invoice6"};
    return QLatin1String(names[int(kindOf(invoiceType))]);
}

// The single place where a code becomes a layout, so render and preview cannot differ in their
// choice. The result is empty for codes that kindOf maps to None.
std::optional<Layout> layout(const AppContext& ctx, const Shown& shown)
{
    switch (kindOf(ctx.InvoiceType)) {
    case Kind::Invoice:
        return a4(ctx, shown, true);
    case Kind::Invoice0:
        return a4(ctx, shown, false);
    case Kind::Invoice01:
        return invoice01(ctx, shown);
    case Kind::Invoice02:
        return invoice02(ctx, shown);
    case Kind::Invoice6:
        return invoice6(ctx, shown, ctx.InvoiceClosing);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

// Produces the document without showing anything. An empty result means that the invoice type has
// no layout, and the recordset is then not touched.
std::optional<Document> render(const AppContext& ctx, const Shown& shown, const Recordset& lines)
{
    const std::optional<Layout> l = layout(ctx, shown);
    if (!l)
        return std::nullopt;
    return Renderer(*l).render(ReportData(lines));
}

// The return value tells only whether a layout exists for the invoice type; it says nothing about
// what happened in the preview or whether anything was printed.
bool preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent)
{
    const std::optional<Layout> l = layout(ctx, shown);
    if (!l)
        return false;
    DocumentPrint::preview(ctx, DocType, *l, lines, parent);
    return true;
}

} // namespace SaleInvoicePrint
