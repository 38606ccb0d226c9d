/*
 * Builds the landscape page layout that the receipts and payments prints share. One list of
 * columns drives both the captions in the page header and the fields in the detail line, so a
 * caption and its values get the same left edge, width and alignment. The side chooses the name,
 * the title, one caption and a set of measurements. fields() names the row columns that the detail
 * fields and the report sums refer to, so a field added to the layout has to be added there too.
 */
#include "reports/receipts/ReceiptPrint.h"

#include "print/Format.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

constexpr int BI = Font::Bold | Font::Italic;

Font arial(double size, int style = Font::Plain)
{
    return Font(QStringLiteral("Arial"), size, style);
}

// The two layouts are one design a few twips apart.
struct Widths
{
    // Filled by position in layout(), so a change of order here must be made in both initialisers.
    // The first five are control widths, the last three section heights.
    int full, party, bank, cheque, advance;
    int pageHeader, detail, pageFooter;
};

struct Column
{
    const char* caption;
    const char* field;
    int left, width;
    Qt::Alignment align;
    QString format;
    bool grows;
};

} // namespace

namespace ReceiptPrint {

QStringList fields()
{
    return {"TranDate", "TranRefShort", "Text1",         "Text2",   "D1",
            "Received", "Carriage",     "AdditionalTax", "Discount"};
}

Layout layout(const AppContext& ctx, TradeSide side, const QString& period)
{
    const bool receipts = side == TradeSide::Sale;
    // Only the widths differ between the sides; the left edges below are fixed. For receipts they
    // meet exactly: 2160 + 2736 = 4896, where Cash / Bank starts, and 4896 + 2304 = 7200, where
    // Cheque No. starts. For payments the party column ends at 4890, 6 short.
    const Widths w = receipts ? Widths{14256, 2736, 2304, 1440, 1428, 429, 285, 384}
                              : Widths{14250, 2730, 2310, 1446, 1440, 435, 291, 387};
    const QString title = receipts ? QStringLiteral("Receipts Report") : QStringLiteral("Payments Report");
    Layout l(receipts ? QStringLiteral("RecReport") : QStringLiteral("PayReport"), title);
    l.page(14265, {500, 500, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = arial(8.25);

    Section& rh = l.reportHeader;
    rh.setHeight(1164);
    rh.label("CoName", {0, 0, w.full, 420}, ctx.BizName).font(arial(14.25, Font::Bold));
    rh.label("ReportLabel", {0, 432, w.full, 285}, title).font(arial(12, BI)).grow();
    rh.label("ReportDate", {0, 720, w.full, 300}, period).font(arial(12, BI));

    const QString money = Format::Money;
    const QList<Column> columns{
        {"Date", "TranDate", 0, 1155, Qt::AlignHCenter, Format::LineDate, false},
        {"Tran. No.", "TranRefShort", 1152, 1005, Qt::AlignHCenter, {}, false},
        {"Party Name", "Text1", 2160, w.party, Qt::AlignLeft, {}, true},
        {"Cash / Bank", "Text2", 4896, w.bank, Qt::AlignLeft, {}, true},
        {"Cheque No.", "D1", 7200, w.cheque, Qt::AlignHCenter, {}, true},
        {receipts ? "Received" : "Paid", "Received", 8640, 1440, Qt::AlignRight, money, false},
        {"W. H. Tax", "Carriage", 10080, 1428, Qt::AlignRight, money, false},
        {"Adv. Adj.", "AdditionalTax", 11520, w.advance, Qt::AlignRight, money, false},
        {"Discount", "Discount", 12960, 1299, Qt::AlignRight, money, false}};

    Section& ph = l.pageHeader;
    ph.setHeight(w.pageHeader);
    // One band across the full width also colours the gaps between captions, such as 2157 to 2160
    // before Party Name.
    ph.box({0, 0, w.full, 285}).named("HeadBand").fill(BandGrey);
    Section& d = l.detail;
    d.setHeight(w.detail);
    int n = 0;
    for (const Column& c : columns) {
        Control& head = ph.label(QStringLiteral("Label%1").arg(++n), {c.left, 0, c.width, 285},
                                 QString::fromLatin1(c.caption))
                            .font(arial(9, BI))
                            .fill(BandGrey);
        head.align = c.align;
        Control& field = d.field(QString::fromLatin1(c.field), {c.left, 0, c.width, 285}).font(arial(9));
        field.align = c.align;
        // The text columns have an empty format and keep their values as they come.
        if (!c.format.isEmpty())
            field.formatted(c.format);
        if (c.grows)
            field.grow();
    }

    const Font foot = arial(8.25, Font::Italic);
    Section& pf = l.pageFooter;
    pf.setHeight(w.pageFooter);
    pf.line(0, 144, w.full, 144);
    pf.pageInfo("DateLbl", {0, 144, 1725, 240}, "Date %d").font(foot);
    pf.pageInfo("PageLbl", {6192, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    pf.label("PrintByLbl", {9072, 144, 5190, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(foot)
        .right()
        .grow();

    Section& rf = l.reportFooter;
    rf.setHeight(435);
    rf.box({0, 144, w.full, 285}).named("FootBand").fill(BandGrey);
    rf.label("TLbl", {6480, 144, 2016, 285}, QStringLiteral("Total  ") + ctx.CurrencySymbol)
        .font(arial(9, BI))
        .right();
    struct Sum
    {
        const char* field;
        int left, width;
    };
    // These repeat the left edges of the four amount columns, so that each total stands under its
    // column. Moving a column in the list above means moving its sum here as well.
    for (const Sum& s : {Sum{"Received", 8640, 1440}, Sum{"Carriage", 10080, 1413},
                         Sum{"AdditionalTax", 11520, w.advance}, Sum{"Discount", 12960, 1299}})
        rf.sum(QString::fromLatin1(s.field), {s.left, 144, s.width, 285})
            .named(QStringLiteral("Sum") + QString::fromLatin1(s.field))
            .font(arial(9, Font::Bold))
            .right()
            .formatted(money)
            .over(Scope::Report);
    return l;
}

} // namespace ReceiptPrint
