/*
 * Builds the parts that printed documents have in common and hands a finished layout to the
 * preview. The small helpers add one or two controls to a section, and the A4 functions put them
 * together at fixed places. For an A4 trade document a4Header fills the page header down to the
 * grey band, then a4TradeBody adds the column headings, the detail fields and the report footer;
 * both must be given the same bandTop. The detail fields and footer sums are bound by column name
 * to the lines that savedLines lays out, and preview shows them through the context.
 */
#include "documents/common/DocumentPrint.h"

#include "data/Recordset.h"
#include "documents/common/LineModel.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"
#include "shell/LogoFile.h"

using namespace Print;

namespace DocumentPrint {

Font arial(double size, int style)
{
    return Font(QStringLiteral("Arial"), size, style);
}

QString caption(const AppContext& ctx, const QString& word)
{
    return word + QStringLiteral("  ") + ctx.CurrencySymbol;
}

double number(const QString& box)
{
    return Amount::value(box);
}

// A filled box 45 high stands in for a thick line. The control is returned so that a caller can
// name it, as companyBlock does for HeadLine.
Control& bar(Section& s, int left, int top, int width)
{
    return s.box({left, top, width, 45}).fill(RuleGrey);
}

Control& rule(Section& s, int left, int top, int width)
{
    return s.line(left, top, left + width, top).fore(RuleGrey);
}

void frame(Section& s, const QString& name, const QRect& r)
{
    s.box(r).named(name).border(RuleGrey);
}

// The label is added in either case and merely hidden on a valid document, so a layout has its
// CLbl control whatever the state.
void stamp(Section& s, int top, int width, bool cancelled)
{
    Control& c = s.label(QStringLiteral("CLbl"), {0, top, width, 720}, QStringLiteral("CANCELLED"))
                     .font(arial(27.75, BI))
                     .center()
                     .stamp();
    c.visible = cancelled;
}

// Text columns carry no number format and may grow, so a long item name can take more height than
// the row. The heading's own place is passed on for columns whose heading is wider than the field.
Column text(const QString& heading, const QString& field, int left, int width, Qt::Alignment align,
            int headLeft, int headWidth)
{
    return {heading, field, left, width, align, QString(), true, headLeft, headWidth};
}

// An empty format falls back to Format::Money. The heading starts where the field does, as
// headLeft is fixed at -1, but headWidth may still give it a width of its own.
Column figure(const QString& heading, const QString& field, int left, int width, int headWidth,
              const QString& format, Qt::Alignment align)
{
    return {heading, field, left,     width, align, format.isEmpty() ? Format::Money : format,
            false,   -1,    headWidth};
}

void columns(Layout& l, Section& head, int headTop, const Font& headFont, int rowHeight,
             const QList<Column>& cols)
{
    for (const Column& c : cols) {
        // A negative place means "same as the field". Zero is a real position, hence the test for
        // >= 0: "S. No." has headLeft 0 and headWidth 576 over a field 435 wide.
        const int hl = c.headLeft >= 0 ? c.headLeft : c.left;
        const int hw = c.headWidth >= 0 ? c.headWidth : c.width;
        Control& h = head.label({hl, headTop, hw, 285}, c.heading).font(headFont).fill(HeadingGround);
        h.align = c.align;
        // The field goes into the layout's detail section whichever section holds the heading, so
        // the two line up through their left and width alone.
        Control& f = l.detail.field(c.field, {c.left, 0, c.width, rowHeight}).formatted(c.format);
        f.align = c.align;
        f.canGrow = c.grow;
    }
}

void totalsRow(Section& s, const QString& capName, const QRect& capRect, const QString& capText,
               const Font& capFont, const QString& valName, const QRect& valRect, const QString& value,
               const Font& valFont)
{
    s.label(capName, capRect, capText).font(capFont).right().fill(TotalsGround);
    s.label(valName, valRect, value).font(valFont).right().fill(TotalsGround);
}

void preparedBy(Section& s, const AppContext& ctx, const QRect& r, const Font& f)
{
    s.label(QStringLiteral("PrintByLbl"), r, QStringLiteral("Prepared By: ") + ctx.UName).font(f);
}

void signatures(Section& s, const AppContext& ctx, int top, const QList<Sign>& signs, int nameWidth)
{
    for (const Sign& g : signs) {
        rule(s, g.left, top, 1725);
        s.label({g.left, top, g.width, 285}, g.caption).font(arial(9, BI));
    }
    s.label(QStringLiteral("PrintByLbl"), {0, top + 288, nameWidth, 285}, ctx.UName)
        .font(arial(9, Font::Italic));
}

void companyBlock(Layout& l, const AppContext& ctx, const QSize& logo)
{
    Section& h = l.pageHeader;
    // The picture control is added even without a logo file and then hidden, so Logo can be looked
    // up in the layout either way.
    Control& pic = h.image(QStringLiteral("Logo"), {QPoint(0, 0), logo});
    const bool hasLogo = LogoFile::exists(ctx.ProgramDir);
    if (hasLogo)
        pic.imagePath = LogoFile::path(ctx.ProgramDir);
    else
        pic.visible = false;
    h.label(QStringLiteral("CoName"), {2592, 0, 7485, 435}, ctx.BizName)
        .font(Font(QStringLiteral("Century"), 18, BI))
        .right();
    // The order must match A4Company from index 1 on (CoAdd, CoTel, CoEMail), because the loop
    // pairs name, top and text by index. Index 0, CoName, is the label added just above.
    const QStringList lines{ctx.BizAdd, ctx.BizTel, ctx.BizEMail};
    const int tops[] = {432, 672, 912};
    for (int i = 0; i < 3; ++i)
        h.label(A4Company[i + 1], {2592, tops[i], 7485, 285}, lines[i]).font(arial(9.75)).right();
    if (!hasLogo) {
        // Without a logo the company block stands centred across the page.
        for (const QString& n : A4Company) {
            // The lookup result is used without a test, so each name in A4Company must have been
            // added to the layout before this loop runs.
            Control* c = l.control(n);
            // Top and height stay as they were; the line is widened from 7485 to the full 10080 so
            // that centring works on the page and not on the space beside the logo.
            c->rect = QRect(0, c->rect.top(), 10080, c->rect.height());
            c->align = Qt::AlignHCenter;
        }
    }
    bar(h, 0, 1584, 10080).named(QStringLiteral("HeadLine"));
}

void a4Header(Layout& l, const AppContext& ctx, const QSize& logo, const A4Heading& v)
{
    companyBlock(l, ctx, logo);
    Section& h = l.pageHeader;

    const Font capFont = arial(9, Font::Italic);
    const Font valFont = arial(9, Font::Bold);
    h.label({0, 1872, 1152, 285}, v.numberCaption).font(capFont);
    h.label(QStringLiteral("DocNo"), {1152, 1872, 1575, 285}, v.docNo).font(valFont);
    h.label({2880, 1872, 1296, 285}, v.dateCaption).font(capFont);
    h.label(QStringLiteral("TranDate"), {4176, 1872, 1440, 285}, Format::date(v.date, Format::DocumentDate))
        .font(valFont);
    h.label(QStringLiteral("VLabel"), {5904, 1800, 4170, 435}, v.title)
        .font(arial(18, BI))
        .center()
        .border(RuleGrey);

    frame(h, QStringLiteral("PartyBox"), {0, 2448, 5610, 1575});
    h.label({144, 2592, v.captionWidth, 285}, v.partyCaption).font(capFont);
    h.label({144, 2880, v.captionWidth, 285}, QStringLiteral("Address")).font(capFont);
    h.label({144, 3600, v.captionWidth, 285}, QStringLiteral("Telephone")).font(capFont);
    h.label(QStringLiteral("PartyName"), {1296, 2592, v.partyWidth, 285}, v.partyName).font(valFont).grow();
    h.label(QStringLiteral("PartyAdd"), {1296, 2880, v.partyWidth, 720}, v.partyAddress).font(valFont).grow();
    h.label(QStringLiteral("PartyTel"), {1296, 3600, v.partyWidth, 285}, v.partyTel).font(valFont).grow();

    frame(h, QStringLiteral("TermsBox"), {5904, 2448, 4170, 1575});
    const QStringList termNames{QStringLiteral("Nature"), QStringLiteral("D1Txt"), QStringLiteral("D1DtTxt"),
                                QStringLiteral("D2Txt"), QStringLiteral("D2DtTxt")};
    const int termTops[] = {2528, 2816, 3104, 3392, 3680};
    // At most five rows fit the box, and further captions are left out. A caption without a value
    // prints with an empty text, as value(i) gives an empty string past the end of the list.
    for (int i = 0; i < 5 && i < v.termCaptions.size(); ++i) {
        h.label({6048, termTops[i], 2025, 285}, v.termCaptions[i]).font(capFont);
        h.label(termNames[i], {8064, termTops[i], 2010, 285}, v.termValues.value(i)).font(valFont).grow();
    }

    stamp(h, v.stampTop, 10080, v.cancelled);
    // What counts is whether a description is set, not whether it has text: an empty one still
    // prints its caption and rule. The caller must then pass a bandTop below the rule at 4680,
    // since the default 4320 is the top of the description row itself.
    if (v.description) {
        h.label(QStringLiteral("Label5"), {0, 4320, 1152, 285}, QStringLiteral("Description")).font(capFont);
        h.label(QStringLiteral("DescLbl"), {1296, 4320, 8784, 285}, *v.description).font(valFont).grow();
        rule(h, 0, 4680, 10080);
    }
    bar(h, 0, v.bandTop, 10080);
}

// Headings start 144 under the band: with bandTop 4320 they run from 4464 to 4749, just above the
// rule a4TradeBody draws at 4752.
void a4LineColumns(Layout& l, int rowHeight, int bandTop)
{
    columns(l, l.pageHeader, bandTop + 144, arial(8.25, BI), rowHeight,
            {text(QStringLiteral("S. No."), QStringLiteral("Serial"), 0, 435, Qt::AlignHCenter, 0, 576),
             text(QStringLiteral("Particulars"), QStringLiteral("ItemName"), 576, 3030, Qt::AlignLeft),
             figure(QStringLiteral("Quantity"), QStringLiteral("Crtn"), 3600, 870),
             figure(QStringLiteral("Bonus"), QStringLiteral("Bonus"), 4464, 870),
             figure(QStringLiteral("Rate"), QStringLiteral("Rate"), 5328, 1005),
             figure(QStringLiteral("Gross Amount"), QStringLiteral("GrossAmt"), 6336, 1440),
             figure(QStringLiteral("Discount"), QStringLiteral("DiscAmt"), 7776, 1020),
             figure(QStringLiteral("Net Amount"), QStringLiteral("ItemValue"), 8784, 1290)});
}

void a4LineSums(Section& f, const QString& totalsCaption)
{
    rule(f, 0, 288, 10080);
    const Font sumFont = arial(9, Font::Bold);
    f.label(QStringLiteral("TLbl"), {2016, 288, 1440, 285}, totalsCaption).font(sumFont).right();
    // The names must match the field names bound in a4LineColumns. Rate has no sum, as adding up
    // unit prices means nothing. The gross sum starts left of its column (6192 against 6336) to
    // leave room for a longer figure.
    const struct
    {
        const char* column;
        int left, width;
    } sums[] = {{"Crtn", 3600, 861},
                {"Bonus", 4464, 864},
                {"GrossAmt", 6192, 1575},
                {"DiscAmt", 7776, 1020},
                {"ItemValue", 8784, 1275}};
    for (const auto& s : sums)
        f.sum(QLatin1String(s.column), {s.left, 288, s.width, 285})
            .formatted(Format::Money)
            .font(sumFont)
            .right();
}

void a4Totals(Section& f, const AppContext& ctx, const QString& words, int boxWidth,
              const QList<TotalRow>& rows)
{
    bar(f, 0, 576, 10080);
    f.label({0, 864, 2880, 285}, QStringLiteral("Amount in Words :")).font(arial(9, BI));
    f.label(QStringLiteral("WrdsLbl"), {0, 1152, 5040, 1155}, words).font(arial(9));

    frame(f, QStringLiteral("TBox"), {5904, 864, boxWidth, 2160});
    // Rows stand 288 apart except before the fifth, which is 432 below the fourth and so sets the
    // last two rows apart.
    const int tops[] = {1008, 1296, 1584, 1872, 2304, 2592};
    // Rows past the sixth are not printed; with fewer, the lower part of the box stays empty.
    for (int i = 0; i < 6 && i < rows.size(); ++i)
        totalsRow(f, QStringLiteral("TLbl%1").arg(i + 1), {6048, tops[i], rows[i].captionWidth, 285},
                  caption(ctx, rows[i].word), arial(9, BI), QStringLiteral("T%1").arg(i + 1),
                  {8352, tops[i], rows[i].valueWidth, 285}, rows[i].value, arial(9, Font::Bold));

    f.label({0, 2736, 2880, 285}, QStringLiteral("Authorized Signatures")).font(arial(9, BI));
    rule(f, 2160, 3024, 2880);
    preparedBy(f, ctx, {0, 3168, 5040, 285}, arial(9, Font::Italic));
}

void a4TradeBody(Layout& l, const AppContext& ctx, const QString& words,
                 const QList<std::pair<QString, QString>>& boxes, int bandTop)
{
    l.detail.setHeight(285);
    a4LineColumns(l, 285, bandTop);
    rule(l.pageHeader, 0, bandTop + 432, 10080);

    Section& f = l.reportFooter;
    // The height ends exactly with the lowest control, the "Prepared By" line that a4Totals puts
    // at 3168 with a height of 285.
    f.setHeight(3453);
    a4LineSums(f, caption(ctx, QStringLiteral("Totals")));
    QList<TotalRow> rows;
    // The box text is read back as a number and formatted again, so the print follows the grid
    // format and not the way the window happened to show it.
    for (const auto& [word, box] : boxes)
        rows << TotalRow{word, Format::number(number(box), Format::Grid)};
    a4Totals(f, ctx, words, 4185, rows);
}

Recordset savedLines(const LineModel& lines)
{
    // Cells are matched to columns by position, so the two leading names here must stay in step
    // with the two leading values of each row below.
    QStringList columns{QStringLiteral("FlowId"), QStringLiteral("Serial")};
    for (const LineColumn& c : lines.columns())
        columns << c.field;
    QList<Recordset::Row> rows;
    int serial = 0;
    for (const LineModel::Line& line : lines.lines()) {
        // Serial is counted here and not taken from the line: lines with keys 12, 15 and 9 get 1,
        // 2 and 3.
        Recordset::Row row{line.id, ++serial};
        for (const QVariant& cell : line.cells)
            row << cell;
        rows << row;
    }
    return Recordset(columns, rows);
}

void preview(AppContext& ctx, int docType, const Layout& layout, const Recordset& lines, QWidget* parent)
{
    ctx.DocType = docType;
    // The context gets its own copy of the lines. It has to live as long as the modal preview,
    // which reads its data from it.
    ctx.VoucherRst = std::make_shared<Recordset>(lines);
    // Released however the preview ends, so the next print finds none held.
    struct Release
    {
        AppContext& ctx;
        ~Release() { ctx.VoucherRst.reset(); }
    } release{ctx};
    PreviewDlg::showModal(layout, ReportData(*ctx.VoucherRst), parent);
}

} // namespace DocumentPrint
