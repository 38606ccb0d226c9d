/*
 * Describes the balance sheet and the income statement as page layouts and hands a layout with its
 * data to the renderer. Both layouts are put together from the same helpers: a title block, a page
 * footer, a nature heading with its detail rows, and a sum in the amount column. The names given
 * to groupEach() and field() have to match the members and columns of the report data. render()
 * makes the document and preview() shows it in a modal dialog.
 */
#include "reports/statements/StatementPrint.h"

#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace StatementPrint {

namespace {

// A control placed at width - Amount ends flush with the right edge: on a width of 8640 the column
// runs from 7040 to 8640.
constexpr int Amount = 1600; // the amount column at the right edge

// Company, title, heading, grey bar and the amount caption.
void titleBlock(Section& s, int width, const AppContext& ctx, const QString& title,
                const QString& headingName, const QString& heading)
{
    // The lowest control, the amount caption, ends at 1230 + 255 = 1485, just inside this height.
    s.setHeight(1500);
    s.label("CoName", {0, 0, width, 420}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    s.label("Label1", {0, 430, width, 360}, title).font({"Arial", 12, Font::Bold});
    s.label(headingName, {0, 800, width, 300}, heading).font({"Arial", 9.75, Font::Bold | Font::Italic});
    s.box({0, 1120, width, 90}).named("HeadLine").fill(BandGrey);
    s.label("Ttl", {width - Amount, 1230, Amount, 255}, "Amount " + ctx.CurrencySymbol)
        .font({"Arial", 8.25, Font::Bold | Font::Underline})
        .right();
}

void pageFooter(Section& s, int width, const AppContext& ctx)
{
    const Font f("Arial", 8.25, Font::Italic);
    s.setHeight(390);
    s.line(0, 0, width, 0).named("Line5");
    // The three parts run from 0 to 2800, from 2900 to 5700 and from 5800 to the right edge, so
    // the width must stay above 5800.
    s.pageInfo("Label7", {0, 72, 2800, 285}, "Date %d").font(f);
    s.pageInfo("Label6", {2900, 72, 2800, 285}, "Page  %p  of  %P").font(f).center();
    s.label("PrintByLbl", {5800, 72, width - 5800, 285}, "Printed By: " + ctx.UName).font(f).right().grow();
}

// A nature's heading and the rows of its accounts under it, from `indent`.
void natureRows(Layout& l, Group& nature, int width, int indent, const QString& headName,
                const QString& amount)
{
    nature.header.setHeight(300).keep();
    nature.header.field("AccNatureTop", {indent, 20, width - indent, 270})
        .named(headName)
        .font({"Arial", 9, Font::Bold | Font::Italic});
    // Row text starts 400 further in than the nature's heading and stops 100 short of the amounts.
    // With indent 300 and width 8640 it runs from 700 to 6940, and the amounts start at 7040.
    const int row = indent + 400;
    l.detail.setHeight(270);
    l.detail.field("Type", {row, 0, width - row - Amount - 100, 255}).named("Text3").grow();
    l.detail.field(amount, {width - Amount, 0, Amount, 255}).named("Text4").right().formatted(Format::Whole);
}

// A bold sum of whole units in the amount column.
void amountSum(Section& s, const QString& name, const QString& column, int width, int top, double size)
{
    s.sum(column, {width - Amount, top, Amount, 285})
        .named(name)
        .font({"Arial", size, Font::Bold})
        .right()
        .formatted(Format::Whole);
}

} // namespace

// Two nested groups give three levels: the side, its natures and the detail rows. The title block
// sits in the page header here, whereas the income statement puts it in the report header.
Layout balanceSheet(const AppContext& ctx, const QString& heading)
{
    constexpr int W = 8640;
    Layout l(QStringLiteral("BalSheet"), QStringLiteral("Balance Sheet"));
    l.page(W, {1440, 1440, 300, 300});
    titleBlock(l.pageHeader, W, ctx, QStringLiteral("Balance Sheet"), QStringLiteral("BSDate"), heading);

    Group& side = l.groupEach("NatureCmd");
    side.header.setHeight(400).keep();
    side.header.field("FSType", {0, 60, W, 330})
        .named("Text1")
        .font({"Arial", 12, Font::Bold | Font::Italic});
    Group& nature = l.groupEach("DetailCmd");
    natureRows(l, nature, W, 300, QStringLiteral("Text2"), QStringLiteral("Balance"));
    // Balance is summed at two levels: Function1 stands in the nature's footer and covers one
    // nature, Function2 in the side's footer covers the whole side.
    nature.footer.setHeight(330);
    nature.footer.line(W - Amount, 20, W, 20).named("Line1");
    amountSum(nature.footer, "Function1", "Balance", W, 50, 8.25);
    // The second side follows on the same page when it fits: a short statement is one page.
    side.footer.setHeight(560);
    side.footer.line(0, 20, W, 20).named("Line2");
    side.footer.label("Label2", {0, 60, 700, 285}, "Total").font({"Arial", 9.75, Font::Bold});
    side.footer.field("FSType", {700, 60, W - 700 - Amount - 100, 285})
        .named("Text5")
        .font({"Arial", 9.75, Font::Bold});
    amountSum(side.footer, "Function2", "Balance", W, 60, 9.75);
    side.footer.box({0, 400, W, 90}).named("Shape1").fill(BandGrey);
    pageFooter(l.pageFooter, W, ctx);
    return l;
}

Layout incomeStatement(const AppContext& ctx, const QString& heading)
{
    constexpr int W = 8646;
    Layout l(QStringLiteral("IncStatement"), QStringLiteral("Income Statement"));
    l.page(W, {1440, 1440, 300, 300});
    titleBlock(l.reportHeader, W, ctx, QStringLiteral("Income Statement"), QStringLiteral("PLSDate"),
               heading);

    // The statement group gets no header of its own; its name prints beside its subtotal in the
    // footer. The natures inside it have a heading but no subtotal.
    Group& statement = l.groupEach("Heads");
    Group& nature = l.groupEach("ChildCmd");
    // No side heading stands above the natures here, so they start at the left edge and their rows
    // at 400.
    natureRows(l, nature, W, 0, QStringLiteral("Text1"), QStringLiteral("Diff"));
    statement.footer.setHeight(380);
    statement.footer.field("FSType", {0, 60, W - Amount - 100, 285})
        .named("Text2")
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    statement.footer.line(W - Amount, 30, W, 30).named("Line1");
    amountSum(statement.footer, "Function1", "Diff", W, 60, 9);
    pageFooter(l.pageFooter, W, ctx);
    l.reportFooter.setHeight(560).keep();
    l.reportFooter.line(0, 20, W, 20).named("Line2");
    l.reportFooter.label("Label4", {0, 80, W - Amount - 100, 285}, "Net Profit / (Loss) for the Period")
        .font({"Arial", 9.75, Font::Bold})
        .right();
    // The same signed column that gives the subtotals gives the net result here: rows of 500 and
    // -300 sum to 200.
    amountSum(l.reportFooter, "Function2", "Diff", W, 80, 9.75);
    l.reportFooter.box({0, 420, W, 90}).named("Shape1").fill(BandGrey);
    return l;
}

Document render(const Layout& layout, const ReportData& data, const QDate& printDate)
{
    return Renderer(layout).printDate(printDate).render(data);
}

void preview(const Layout& layout, const ReportData& data, QWidget* parent)
{
    // No print date is passed, so the preview carries the current date.
    PreviewDlg::showModal(render(layout, data), parent);
}

} // namespace StatementPrint
