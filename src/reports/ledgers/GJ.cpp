/*
 * Builds the layout of the printed journal: headings, a caption band, one detail line per data
 * row, and sums of debit and credit at the end. layout() takes the business name, currency symbol
 * and user name from the context and the heading's dates from its caller; it reads no journal
 * rows. render() hands that layout to the renderer together with the rows, while the journal
 * window previews the layout itself.
 */
#include "reports/ledgers/GJ.h"

#include "print/Format.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace GJ {

namespace {

constexpr int Width = 12960;

// Each column starts where the one before ends: 1200 + 1000 = 2200 for the code, 9760 + 1600 =
// 11360 for the credit, and 11360 + 1600 = 12960, the full Width. Widening one means moving every
// column to its right.
constexpr int RefX = 0, RefW = 1200;
constexpr int DateX = 1200, DateW = 1000;
constexpr int CodeX = 2200, CodeW = 1100;
constexpr int NameX = 3300, NameW = 2800;
constexpr int DescX = 6100, DescW = 3660;
constexpr int DrX = 9760, CrX = 11360, AmtW = 1600;

} // namespace

Layout layout(const AppContext& ctx, const QDate& from, const QDate& to)
{
    Layout l(QStringLiteral("GJ"), QStringLiteral("General Journal"));
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.page(Width, {1440, 1000, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);
    const QString symbol = ctx.CurrencySymbol;

    const Font titleFont("Arial", 12, Font::Bold | Font::Italic);
    l.reportHeader.setHeight(1160);
    l.reportHeader.label("CoName", {0, 0, Width, 400}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("ReportLabel", {0, 420, Width, 330}, "Journal Report").font(titleFont);
    l.reportHeader
        .label("LedgerDate", {0, 770, Width, 330},
               QStringLiteral("For The Period From  ") + Format::date(from, Format::HeadingDate) +
                   QStringLiteral("  To  ") + Format::date(to, Format::HeadingDate))
        .font(titleFont);

    const Font captionFont("Arial", 9, Font::Bold | Font::Italic);
    l.pageHeader.setHeight(330);
    // The band covers 20 to 310 and the captions 40 to 290, so they stay inside it. Captions share
    // X and width with the detail fields, which keeps them over their columns.
    l.pageHeader.box({0, 20, Width, 290}).named("CaptionBand").fill(BandGrey);
    l.pageHeader.label("Label1", {RefX, 40, RefW, 250}, "Tran. No.").font(captionFont).center();
    l.pageHeader.label("Label4", {DateX, 40, DateW, 250}, "Date").font(captionFont).center();
    l.pageHeader.label("Label5", {CodeX, 40, CodeW, 250}, " Acc Code").font(captionFont).center();
    l.pageHeader.label("Label3", {NameX, 40, NameW, 250}, " Account Name").font(captionFont);
    l.pageHeader.label("Label2", {DescX, 40, DescW, 250}, " Description").font(captionFont);
    l.pageHeader.label("Lbl1", {DrX, 40, AmtW, 250}, "Debit " + symbol).font(captionFont).right();
    l.pageHeader.label("Lbl2", {CrX, 40, AmtW, 250}, "Credit " + symbol).font(captionFont).right();

    const Font lineFont("Arial", 9);
    l.detail.setHeight(260);
    l.detail.field("tranrefshort", {RefX, 0, RefW, 250}).named("Text2").font(lineFont).center();
    l.detail.field("trandate", {DateX, 0, DateW, 250})
        .named("Text7")
        .formatted(Format::LineDate)
        .font(lineFont)
        .center();
    l.detail.field("acccode", {CodeX, 0, CodeW, 250}).named("Text6").font(lineFont).center().grow();
    l.detail.field("accname", {NameX, 0, NameW, 250}).named("Text4").font(lineFont).grow();
    l.detail.field("desc", {DescX, 0, DescW, 250}).named("Text1").font(lineFont).grow();
    l.detail.field("debit", {DrX, 0, AmtW, 250})
        .named("Text3")
        .formatted(Format::Money)
        .font(lineFont)
        .right();
    l.detail.field("credit", {CrX, 0, AmtW, 250})
        .named("Text5")
        .formatted(Format::Money)
        .font(lineFont)
        .right();

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    l.pageFooter.line(0, 0, Width, 0).named("Line1");
    l.pageFooter.pageInfo("Label13", {0, 72, 3500, 285}, "Date %d").font(footFont);
    // Starting at 4200 and 4560 wide, the page count is centred on 6480, half of Width.
    l.pageFooter.pageInfo("Label12", {4200, 72, 4560, 285}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {9000, 72, Width - 9000, 285}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right();

    const Font totalFont("Arial", 9, Font::Bold);
    l.reportFooter.setHeight(360).keep();
    l.reportFooter.box({0, 30, Width, 300}).named("TotalBand").fill(BandGrey);
    // Ends at 9660, 100 short of the debit column, so the right-aligned caption keeps clear of the
    // sum.
    l.reportFooter.label("TtlLbl", {DescX, 60, DescW - 100, 250}, "Totals  " + symbol)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // Both sums come from the rows being printed, not from the totals the window shows.
    l.reportFooter.sum("debit", {DrX, 60, AmtW, 250})
        .named("Function1")
        .formatted(QStringLiteral("#,##0.00"))
        .font(totalFont)
        .right();
    l.reportFooter.sum("credit", {CrX, 60, AmtW, 250})
        .named("Function2")
        .formatted(QStringLiteral("#,##0.00"))
        .font(totalFont)
        .right();
    return l;
}

Document render(const AppContext& ctx, const QDate& from, const QDate& to, const ReportData& data,
                const QDate& printDate)
{
    // A caller can pass its own date in place of today's, so the same data can be rendered with a
    // fixed print date.
    return Renderer(layout(ctx, from, to)).printDate(printDate).render(data);
}

} // namespace GJ
