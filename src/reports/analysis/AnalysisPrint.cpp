/*
 * Lays out the item analysis print, from its titles down to the page footer. One table of columns
 * drives the captions, the detail fields and the closing sums, so the parts of a column are placed
 * and aligned together. The side printed changes the title, the party caption and which reference
 * field is visible. No rows are read here: the caller passes them to the preview beside this
 * layout, picked by the list that columns() gives.
 */
#include "reports/analysis/AnalysisPrint.h"

#include "print/Format.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

Font arial(double size, int style = Font::Plain)
{
    return Font(QStringLiteral("Arial"), size, style);
}

// Positions across the page share this width's units; the last column ends at 12096 + 1434 = 13530
// and so stays inside it.
constexpr int Width = 13680;

// A column of the print: its caption, its field and, for the summed ones, its sum.
struct Column
{
    // Null for the party column, whose caption is chosen by side when the page header is built.
    const char* caption;
    int captionLeft, captionWidth;
    Qt::Alignment align;
    const char* field; // null: the first column, by side
    int left, width;
    QString format;                 // empty: as text
    int sumLeft = -1, sumWidth = 0; // -1: not summed
};

} // namespace

namespace AnalysisPrint {

// Without a period, h.from and h.to are ignored and the line carries one date; with one, today is
// ignored.
QString periodLine(const AppContext& ctx, const Heading& h, const QDate& today)
{
    if (!h.period)
        return QStringLiteral("For The Period Ended On  ") +
               Format::date(PeriodEnd::of(ctx, today), Format::HeadingDate);
    return QStringLiteral("For The Period From  ") + Format::date(h.from, Format::HeadingDate) +
           QStringLiteral("  To  ") + Format::date(h.to, Format::HeadingDate);
}

const QStringList& columns()
{
    // TranRefShort and D1 are both listed whatever the side, as the layout places both and hides
    // one. A field added to the layout's table belongs here too, since the data for the print is
    // picked by this list.
    static const QStringList c = {"TranRefShort", "D1",   "TranDate",    "Text1",      "Crtns",
                                  "Bonuss",       "Rate", "GrossAmount", "DiscAmount", "AmtExclTax"};
    return c;
}

Layout layout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    Layout l(QStringLiteral("PurchSaleAnalysis"), QStringLiteral("Analysis"));
    l.page(Width, {1000, 1000, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = arial(8.25);
    const int bi = Font::Bold | Font::Italic;

    Section& rh = l.reportHeader;
    rh.setHeight(1155);
    rh.label("CoName", {0, 0, Width, 432}, ctx.BizName).font(arial(14.25, Font::Bold));
    rh.label("ReportLabel", {0, 432, Width, 288},
             (sale ? QStringLiteral("Sale Analysis of ") : QStringLiteral("Purchase Analysis of ")) +
                 h.itemName)
        .font(arial(12, bi))
        .grow();
    rh.label("ReportDate", {0, 720, Width, 288}, periodLine(ctx, h, today)).font(arial(12, bi));

    Section& ph = l.pageHeader;
    ph.setHeight(435);
    ph.box({0, 0, Width, 285}).named("Shape1").fill(BandGrey);

    const QString money = Format::Money;
    // The party's name is wider than its caption: 2160 + 4032 = 6192, just where Quantity begins.
    // Rate has no sum position, as adding up rates would mean nothing.
    const QList<Column> cols = {
        {"Invoice No.", 0, 1005, Qt::AlignHCenter, nullptr, 0, 1005, {}},
        {"Date", 1008, 1152, Qt::AlignHCenter, "TranDate", 1008, 1152, Format::LineDate},
        {nullptr, 2160, 3024, Qt::AlignLeft, "Text1", 2160, 4032, {}},
        {"Quantity", 6192, 1020, Qt::AlignHCenter, "Crtns", 6192, 1005, money, 6192, 1005},
        {"Bonus", 7200, 1020, Qt::AlignHCenter, "Bonuss", 7200, 1005, money, 7200, 1005},
        {"Rate", 8208, 1299, Qt::AlignRight, "Rate", 8208, 1299, money},
        {"Gross Amount", 9504, 1449, Qt::AlignRight, "GrossAmount", 9504, 1449, money, 9504, 1434},
        {"DIscount", 10944, 1158, Qt::AlignRight, "DiscAmount", 10944, 1158, money, 10944, 1143},
        {"Net Amount", 12096, 1434, Qt::AlignRight, "AmtExclTax", 12096, 1434, money, 12096, 1449},
    };

    Section& d = l.detail;
    d.setHeight(285);
    const Font line = arial(9);
    Section& rf = l.reportFooter;
    rf.setHeight(435);
    rf.box({0, 144, Width, 288}).named("Shape2").fill(BandGrey);
    rf.label("TLbl", {4752, 144, 1290, 285}, QStringLiteral("Totals  ") + ctx.CurrencySymbol)
        .font(arial(9, bi))
        .right();

    int n = 0;
    for (const Column& c : cols) {
        // Counted for columns without a numbered label or sum too, so the number tells the
        // position: Quantity is Label4 and Function4, Rate is Label6 with no Function6.
        ++n;
        const QString caption = c.caption
                                    ? QString::fromLatin1(c.caption)
                                    : (sale ? QStringLiteral("Sold To") : QStringLiteral("Purchased From"));
        Control& head = ph.label(c.caption ? QStringLiteral("Label%1").arg(n) : QStringLiteral("PName"),
                                 {c.captionLeft, 0, c.captionWidth, 285}, caption)
                            .font(arial(8.25, bi))
                            .fill(BandGrey);
        head.align = c.align;
        if (!c.field) {
            // One reference column or the other, by the side printed.
            Control& ref =
                d.field("TranRefShort", {c.left, 0, c.width, 285}).named("Text2").font(line).center();
            Control& d1 = d.field("D1", {c.left, 0, c.width, 285}).named("Text11").font(line).center();
            // Both controls lie on the same spot, so just one of them may be visible.
            ref.visible = sale;
            d1.visible = !sale;
            continue;
        }
        Control& f = d.field(QString::fromLatin1(c.field), {c.left, 0, c.width, 285}).font(line);
        f.align = c.align;
        if (!c.format.isEmpty())
            f.formatted(c.format);
        // The party's name is the one left-aligned column; another column aligned left would grow
        // as well.
        if (c.align == Qt::AlignLeft)
            f.grow();
        if (c.sumLeft < 0)
            continue;
        // The rows bring returns already negated, so a plain sum over the whole report gives the
        // net figure.
        Control& s = rf.sum(QString::fromLatin1(c.field), {c.sumLeft, 144, c.sumWidth, 285})
                         .named(QStringLiteral("Function%1").arg(n))
                         .font(arial(9, Font::Bold))
                         .formatted(money)
                         .over(Scope::Report);
        s.align = c.align;
    }

    const Font foot = arial(8.25, Font::Italic);
    Section& pf = l.pageFooter;
    pf.setHeight(390);
    pf.line(0, 144, Width, 144);
    pf.pageInfo("DateLbl", {0, 144, 1725, 240}, "Date %d").font(foot);
    pf.pageInfo("PageLbl", {5760, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    pf.label("PrintByLbl", {9360, 144, 4305, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(foot)
        .right()
        .grow();
    return l;
}

} // namespace AnalysisPrint
