/*
 * Describes the printed account ledgers as a layout and renders rows with it. Each AccCode makes a
 * group, whose header names the account and may bring a balance forward, whose detail prints one
 * ledger line, and whose footer gives the totals and closing balance. The column edges are shared
 * constants, so captions, lines and totals stay aligned. Opening and closing figures are read from
 * columns of the rows, and only the debit and credit totals are added up here.
 */
#include "reports/ledgers/AccLedgerMulti.h"

#include "print/Format.h"
#include "print/Renderer.h"
#include "reports/ledgers/MultiLedgers.h"
#include "shell/AppContext.h"

using namespace Print;

namespace AccLedgerMulti {

namespace {

// The columns fill this width exactly: 900 + 1100 + 3300 + 3 x 1300 + 1180 = 10380. A column made
// wider has to take the room from another, or this must grow with it.
constexpr int Width = 10380;

// Columns: left edge and width.
constexpr int DateX = 0, DateW = 900;
constexpr int RefX = 900, RefW = 1100;
constexpr int DescX = 2000, DescW = 3300;
// The three amounts share one width, so each edge lies 1300 after the one before: 5300, 6600,
// 7900, and then SideX at 9200. The edges are written out and do not follow a change of AmtW.
constexpr int DrX = 5300, CrX = 6600, BalX = 7900, AmtW = 1300;
constexpr int SideX = 9200, SideW = 1180;

} // namespace

Layout layout(const AppContext& ctx, const Options& o)
{
    Layout l(QStringLiteral("AccLedgerMulti"), QStringLiteral("Account Ledgers"));
    l.page(Width, {1000, 500, 300, 200});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.pageHeader.setHeight(330);
    l.pageHeader.label("CoName", {0, 0, Width, 330}, ctx.BizName).font({"Arial", 12, Font::Bold}).right();

    const QString symbol = ctx.CurrencySymbol;
    // The rows are the lines, each with its account's columns; an account without lines has one
    // row that only heads its ledger.
    Group& account = l.groupBy(QStringLiteral("AccCode"));
    // The account's single row without a line is known by a null in this column, so the data has
    // to supply the column under the same key.
    account.headingOnlyWhenNull = MultiLedgers::LineKey;
    Section& head = account.header;
    head.keep();
    const Font titleFont("Arial", 12, Font::Bold | Font::Italic);
    head.box({0, 60, Width, 640}).named("HeadBox").fill(BandGrey);
    head.field("AccCode", {100, 90, 1300, 330}).named("Text9").font(titleFont);
    head.field("AccountName", {1400, 90, Width - 1500, 330}).named("Text8").font(titleFont);
    head.label("DateLbl", {100, 420, Width - 200, 270}, o.heading())
        .font({"Arial", 9.75, Font::Bold | Font::Italic});

    const Font captionFont("Arial", 8.25, Font::Bold | Font::Italic);
    head.box({0, 760, Width, 270}).named("CaptionBand").fill(BandGrey);
    head.label("Label7", {DateX, 780, DateW, 240}, "Date").font({"Arial", 8.25, Font::Bold}).center();
    head.label("Label1", {RefX, 780, RefW, 240}, "Tran. No.").font(captionFont).center();
    head.label("Label2", {DescX, 780, DescW, 240}, "Description").font(captionFont);
    head.label("Lbl1", {DrX, 780, AmtW, 240}, "Debit " + symbol).font(captionFont).right();
    head.label("Lbl2", {CrX, 780, AmtW, 240}, "Credit " + symbol).font(captionFont).right();
    // Spans the balance and its side, 1300 + 1180 = 2480 units, and so ends at the right edge of
    // the page width.
    head.label("Lbl3", {BalX, 780, AmtW + SideW, 240}, "Balance " + symbol).font(captionFont).right();

    // The brought-forward row: only a period has one.
    head.label("BBF1", {DescX, 1060, DescW, 240}, "Balance Brought Forward ...")
        .font({"Arial", 8.25, Font::Italic});
    head.field("opbalance", {BalX, 1060, AmtW, 240}).named("BBF2").formatted(Format::Money).right();
    head.field("opstatus", {SideX, 1060, SideW, 240}).named("BBF3").center();
    // Leaves room for the brought-forward row, which runs from 1060 to 1300, and a gap of 30
    // before the first line.
    head.setHeight(1330);
    // Hiding the three parts would still leave their space, so the header is also cut back to
    // 1060, the top of that row. The first line then follows the caption band, which ends at 1030,
    // almost directly.
    if (!o.period) {
        l.hide("BBF1");
        l.hide("BBF2");
        l.hide("BBF3");
        head.setHeight(1060);
    }

    l.detail.setHeight(240);
    l.detail.field("trandate", {DateX, 0, DateW, 240}).named("Text7").formatted(Format::LineDate).center();
    l.detail.field("tranrefshort", {RefX, 0, RefW, 240}).named("Text2").center();
    l.detail.field("desc", {DescX, 0, DescW, 240}).named("Text1").grow();
    l.detail.field("debit", {DrX, 0, AmtW, 240}).named("Text3").formatted(Format::Money).right();
    l.detail.field("credit", {CrX, 0, AmtW, 240}).named("Text5").formatted(Format::Money).right();
    // The balance is printed without a sum of its own: it is the stored running figure, and the
    // status beside it belongs to that figure.
    l.detail.field("balance", {BalX, 0, AmtW, 240}).named("Text4").formatted(Format::Money).right();
    l.detail.field("status", {SideX, 0, SideW, 240}).named("Text6").center();

    Section& foot = account.footer;
    foot.setHeight(420).keep();
    const Font totalFont("Arial", 8.25, Font::Bold);
    foot.line(DrX, 30, Width, 30).named("TotalRule");
    foot.label("TtlLbl", {DescX, 60, DescW - 100, 270}, "Totals  " + symbol)
        .font({"Arial", 8.25, Font::Bold | Font::Italic})
        .right();
    // Adds the debits of the account's lines only, as the balance brought forward is a column and
    // not a line. With 100 brought forward in debit and one debit of 50, the total reads 50 and
    // the closing balance 150.
    foot.sum("debit", {DrX, 60, AmtW, 270})
        .named("Function1")
        .formatted(Format::Plain)
        .font(totalFont)
        .right();
    foot.sum("credit", {CrX, 60, AmtW, 270})
        .named("Function2")
        .formatted(Format::Plain)
        .font(totalFont)
        .right();
    // Read from the rows and not worked out from the two sums, which leave out the opening
    // balance.
    foot.field("clbalance", {BalX, 60, AmtW, 270})
        .named("Text11")
        .formatted(Format::Plain)
        .font(totalFont)
        .right();
    foot.field("clstatus", {SideX, 60, SideW, 270}).named("Text12").font(totalFont).center();
    // Set on the footer, so a page ends after an account's totals and not between its heading and
    // its lines.
    if (o.newPage)
        foot.breakAfter();

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    l.pageFooter.line(0, 0, Width, 0).named("Line1");
    l.pageFooter.pageInfo("Label4", {0, 72, 3000, 285}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("Label3", {3300, 72, 3800, 285}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {7200, 72, Width - 7200, 285}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right()
        .grow();
    return l;
}

Document render(const AppContext& ctx, const Options& options, const ReportData& data, const QDate& printDate)
{
    return Renderer(layout(ctx, options)).printDate(printDate).render(data);
}

} // namespace AccLedgerMulti
