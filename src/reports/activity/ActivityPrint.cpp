/*
 * Builds the page layouts of the activity prints, one function for the invoice-wise rows and one
 * for the party-wise, each serving both trade sides. A builder first makes the sheet with page(),
 * because the header, caption and footer helpers read the width and title set there, then fills
 * the sections: header, captions, detail, totals, page footer. The totals band goes in before
 * money() adds the sums that lie on it. Row data enters a layout by column name, so those names
 * have to agree with invoiceFields() and partyFields().
 */
#include "reports/activity/ActivityPrint.h"

#include "print/Format.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

constexpr int BI = Font::Bold | Font::Italic;

Font arial(double size, int style = Font::Plain)
{
    return Font(QStringLiteral("Arial"), size, style);
}

bool sale(const ActivityPrint::Heading& h)
{
    return h.side == TradeSide::Sale;
}

// Both prints share A4 landscape and an Arial 8.25 default; the detail fields set no font of their
// own, while headings, captions and sums set theirs. The width differs per print and is what the
// lines, grey bands and heading labels stretch to.
Layout page(const QString& name, const QString& title, int width)
{
    Layout l(name, title);
    l.page(width, {400, 400, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = arial(8.25);
    return l;
}

void reportHeader(Layout& l, const AppContext& ctx, const ActivityPrint::Heading& h, const QDate& today)
{
    Section& s = l.reportHeader;
    s.setHeight(1170);
    s.label("CoName", {0, 0, l.width, 420}, ctx.BizName).font(arial(14.25, Font::Bold));
    s.label("ReportLabel", {0, 432, l.width, 285}, l.title).font(arial(12, BI)).grow();
    s.label("ReportDate", {0, 720, l.width, 300}, ActivityPrint::periodLine(ctx, h, today))
        .font(arial(12, BI));
}

// `byLeft` is the left edge of the right-aligned printed-by label, which is 4305 wide: 10080 on
// the 14400 invoice sheet ends it at 14385 and 10368 on the 14688 party sheet at 14673, both 15
// inside the edge.
void pageFooter(Layout& l, const AppContext& ctx, int byLeft)
{
    const Font foot = arial(8.25, Font::Italic);
    Section& f = l.pageFooter;
    f.setHeight(390);
    f.line(0, 144, l.width, 144).named(QStringLiteral("Line5"));
    f.pageInfo("Label13", {0, 144, 1725, 240}, "Date %d").font(foot);
    f.pageInfo("Label12", {5904, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    f.label("PrintByLbl", {byLeft, 144, 4305, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(foot)
        .right()
        .grow();
}

struct Head
{
    const char* name;
    QString text;
    int left, width;
    Qt::Alignment align;
};

// The grey band is added before the captions that stand on it. Both are 285 tall, so the rest of
// `height` stays as a gap under the band, 115 for a height of 400.
void captions(Layout& l, int height, std::initializer_list<Head> heads)
{
    Section& s = l.pageHeader;
    s.setHeight(height);
    s.box({0, 0, l.width, 285}).named(QStringLiteral("Shape3")).fill(BandGrey);
    for (const Head& c : heads)
        s.label(c.name, {c.left, 0, c.width, 285}, c.text).font(arial(8.25, Font::Italic)).align = c.align;
}

// A money field in the detail and, when it has a sum, its sum in the report footer.
struct Money
{
    // The name given to the detail item; the data column it prints is `column`. `sum` likewise
    // names only the footer item, which adds up that same `column`.
    const char* field;
    const char* column;
    int left, width;
    const char* sum;
    int sumLeft, sumWidth;
};

// Every entry gives a detail field and a sum, both right-aligned and formatted as money. The sum
// runs over the whole report and sits at 144 in the footer, the top of the band totalsBand()
// draws, so the two offsets have to change together.
void money(Layout& l, std::initializer_list<Money> columns, double sumSize)
{
    for (const Money& m : columns) {
        l.detail.field(m.column, {m.left, 0, m.width, 285}).named(m.field).right().formatted(Format::Money);
        l.reportFooter.sum(m.column, {m.sumLeft, 144, m.sumWidth, 285})
            .named(m.sum)
            .font(arial(sumSize, Font::Bold))
            .right()
            .formatted(Format::Money)
            .over(Scope::Report);
    }
}

// Sets the footer's height and draws the band; it adds no sums itself. The label is 2730 wide and
// right-aligned, so `labelLeft` must leave it clear of the first sum: on the sale invoice print
// 2592 + 2730 = 5322, short of the sum at 5616.
void totalsBand(Layout& l, const AppContext& ctx, int height, int labelLeft, double size)
{
    Section& rf = l.reportFooter;
    rf.setHeight(height).keep();
    rf.box({0, 144, l.width, 285}).named(QStringLiteral("Shape1")).fill(BandGrey);
    rf.label("TLbl", {labelLeft, 144, 2730, 285}, QStringLiteral("Totals  ") + ctx.CurrencySymbol)
        .font(arial(size, BI))
        .right();
}

} // namespace

namespace ActivityPrint {

// `today` matters only with the period off, and h.from and h.to only with it on, so a heading may
// carry dates that are not printed.
QString periodLine(const AppContext& ctx, const Heading& h, const QDate& today)
{
    if (h.period)
        return QStringLiteral("For The Period From  ") + Format::date(h.from, Format::HeadingDate) +
               QStringLiteral("  To  ") + Format::date(h.to, Format::HeadingDate);
    return QStringLiteral("For The Period Ended On  ") +
           Format::date(PeriodEnd::of(ctx, today), Format::HeadingDate);
}

// The first name follows the side, as the first detail field of invoiceLayout() does; a column
// added to that layout has to be added here too.
QStringList invoiceFields(TradeSide side)
{
    return {side == TradeSide::Sale ? "DocNo" : "VendorInvNo",
            "TranDate",
            "AccName",
            "TrAmounts",
            "Payments",
            "Returns",
            "WHTaxs",
            "AdvAdjs",
            "Discounts",
            "BalAmt"};
}

// The side is ignored because both party prints read the same ten columns.
QStringList partyFields(TradeSide)
{
    return {"AccName", "EmpName", "TrAmounts", "Payments",    "Returns",
            "WHTaxs",  "AdvAdjs", "Discounts", "TotPayments", "TotBalance"};
}

Layout invoiceLayout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    const bool s = sale(h);
    Layout l = page(s ? QStringLiteral("SaleActivityInvoice") : QStringLiteral("PurchaseActivityInvoice"),
                    s ? QStringLiteral("Sale Activity Report - Invoice Wise")
                      : QStringLiteral("Purchase Activity Report - Invoice Wise"),
                    14400);
    reportHeader(l, ctx, h, today);
    // The number, date and party columns stand wider on the purchase side for the vendor's number.
    const int numberWidth = s ? 864 : 1152;
    // The date begins where the number ends. On the sale side that is 864, and the date caption's
    // 1008 brings it to the party column at 1872; on the purchase side 1152 + 1005 = 2157, just
    // short of 2160.
    const int dateLeft = numberWidth;
    const int partyLeft = s ? 1872 : 2160;
    const int balanceWidth = s ? 1440 : 1425;
    captions(l, 400,
             {{"Label1", QStringLiteral("Inv. No."), 0, numberWidth, Qt::AlignHCenter},
              {"Label2", QStringLiteral("Date"), dateLeft, s ? 1008 : 1005, Qt::AlignHCenter},
              {"Label3", QStringLiteral("Party Name"), partyLeft, s ? 2448 : 2316, Qt::AlignLeft},
              {"Label8", QStringLiteral("Invoice Amt"), 5760, 1305, Qt::AlignRight},
              {"Label6", s ? QStringLiteral("Amt Received") : QStringLiteral("Amt Paid"), 7056, 1290,
               Qt::AlignRight},
              {"Label7", s ? QStringLiteral("Sale Return") : QStringLiteral("Pur. Return"), 8352, 1155,
               Qt::AlignRight},
              {"Label5", QStringLiteral("W.H.Tax"), 9504, 1140, Qt::AlignRight},
              {"Label4", QStringLiteral("Adv. Adj."), 10656, 1140, Qt::AlignRight},
              {"Label9", QStringLiteral("Discount"), 11808, 1140, Qt::AlignRight},
              {"Label10", QStringLiteral("Bal Amount"), 13220, s ? 1155 : 1140, Qt::AlignRight}});

    Section& d = l.detail;
    d.setHeight(s ? 291 : 290);
    d.field(s ? "DocNo" : "VendorInvNo", {0, 0, numberWidth, 285}).named(QStringLiteral("Text1")).center();
    d.field("TranDate", {dateLeft, 0, 1020, 285})
        .named(QStringLiteral("Text2"))
        .center()
        .formatted(Format::LineDate);
    d.field("AccName", {partyLeft, 0, s ? 3600 : 3456, 285}).named(QStringLiteral("Text3")).grow();
    totalsBand(l, ctx, s ? 435 : 436, s ? 2592 : 2736, 8.25);
    // The invoice amount's sum starts left of its column, at 5616 instead of 5760, and takes 1440
    // rather than 1290: a longer total fits, and it still ends at 7056 where the payments begin.
    money(l,
          {{"Text9", "TrAmounts", 5760, 1290, "Function5", 5616, 1440},
           {"Text7", "Payments", 7056, 1290, "Function3", 7056, 1305},
           {"Text8", "Returns", 8352, 1155, "Function4", 8352, 1155},
           {"Text6", "WHTaxs", 9504, 1140, "Function2", 9504, 1140},
           {"Text4", "AdvAdjs", 10656, 1140, "Function9", 10656, 1140},
           {"Text5", "Discounts", 11808, 1140, "Function1", 11808, 1140},
           {"Text10", "BalAmt", 12960, balanceWidth, "Function6", 12960, balanceWidth}},
          8.25);
    pageFooter(l, ctx, 10080);
    return l;
}

Layout partyLayout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    const bool s = sale(h);
    Layout l = page(s ? QStringLiteral("SaleActivityParty") : QStringLiteral("PurchaseActivityParty"),
                    s ? QStringLiteral("Sale Activity Report - Party Wise")
                      : QStringLiteral("Purchase Activity Report - Party Wise"),
                    14688);
    reportHeader(l, ctx, h, today);
    captions(l, 429,
             {{"Label2", QStringLiteral("Party Name"), 0, s ? 2592 : 2580, Qt::AlignLeft},
              {"Label1", QStringLiteral("Employee"), 3312, 2004, Qt::AlignLeft},
              {"Label8", QStringLiteral("Invoice Amt"), 5328, 1290, Qt::AlignRight},
              {"Label6", s ? QStringLiteral("Amt Received") : QStringLiteral("Amt Paid"), 6624, 1305,
               Qt::AlignRight},
              {"Label7", s ? QStringLiteral("Sale Return") : QStringLiteral("Pur. Return"), 7920, 1155,
               Qt::AlignRight},
              {"Label5", QStringLiteral("W.H.Tax"), 9072, 1020, Qt::AlignRight},
              {"Label3", QStringLiteral("Adv. Adj."), 10080, 1020, Qt::AlignRight},
              {"Label4", QStringLiteral("Discount"), 11088, 1020, Qt::AlignRight},
              {"Lbl6", QStringLiteral("Total Realized"), 12096, 1245, Qt::AlignRight},
              {"Label9", QStringLiteral("Balance"), 13392, 1245, Qt::AlignRight}});

    Section& d = l.detail;
    d.setHeight(291);
    d.field("AccName", {0, 0, 3168, 285}).named(QStringLiteral("Text3"));
    d.field("EmpName", {3312, 0, 2004, 285}).named(QStringLiteral("Text1"));
    totalsBand(l, ctx, s ? 429 : 434, s ? 432 : 2448, 9);
    // Item names do not follow the columns' order (Text2 is the last one), so match a field by its
    // column. The last pair begins at 13392 and ends at 14682, inside the 14688 width.
    money(l,
          {{"Text9", "TrAmounts", 5328, 1305, "Function5", 5328, 1305},
           {"Text7", "Payments", 6624, 1290, "Function3", 6624, 1290},
           {"Text8", "Returns", 7920, 1155, "Function4", 7920, 1155},
           {"Text6", "WHTaxs", 9072, 1005, "Function2", 9072, 1005},
           {"Text4", "AdvAdjs", 10080, 1020, "Function9", 10080, 1020},
           {"Text5", "Discounts", 11088, 1020, "Function1", 11088, 1020},
           {"Text12", "TotPayments", 12096, 1290, "Function6", 12096, 1290},
           {"Text2", "TotBalance", 13392, 1290, "Function8", 13392, 1290}},
          9);
    pageFooter(l, ctx, 10368);
    return l;
}

} // namespace ActivityPrint
