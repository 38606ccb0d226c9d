/*
 * Runs the analysis query over the book, renders its rows through the print layout and checks the
 * text that lands in the named fields of the page. render() does the whole chain from query to
 * model to renderer, so a test sets just the heading, the filter and the day taken as today. The
 * heading gives the wording and the side while the filter picks the rows; they are set separately
 * and have to agree.
 */
#include "reports/analysis/AnalysisPrint.h"

#include "AnalysisBook.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "reports/analysis/ItemAnalysis.h"
#include "support/DbFixture.h"
#include "support/PageTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class AnalysisPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because write() needs its database and year.
        DbFixture::SetUp();
        book.write(db, ctx);
        ctx.BizName = "Brevora Traders";
        ctx.UName = "clerk";
        ctx.CurrencySymbol = "Rs.";
    }

    // One heading decides both the side queried and the layout, so rows and titles cannot differ
    // on it. The rows are gathered in full before rendering, as ReportData is given them as one
    // list.
    Print::Document render(const AnalysisPrint::Heading& h, const QString& item, const TradeFilter& f,
                           const QDate& today) const
    {
        PagedRowsModel model({});
        model.setSource(ItemAnalysis(db, ctx.FYID, h.side).source(item, f));
        QList<QVariantList> rows;
        model.forEach([&](const PagedRowsModel::Row& r) {
            rows << r;
            return true;
        });
        return Print::Renderer(AnalysisPrint::layout(ctx, h, today))
            .render(Print::ReportData(ItemAnalysis::fields(), rows));
    }

    AnalysisBook book;
};

// The sale print: title with the item's name, the period ended on today, the document references
// first, a return in parentheses with its rate plain, and the sums net of the return.
TEST_F(AnalysisPrintTest, TheSalePrintShowsTheReferencesAndSumsNetOfReturns)
{
    AnalysisPrint::Heading h;
    h.itemName = "Almonds";
    // Day 20 is inside the year, so the heading names that day itself; the next test uses a day
    // after the year's end.
    const QDate today = ctx.FYStart.addDays(20);
    const Print::Document doc = render(h, AnalysisBook::Item, {}, today);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_GT(doc.pages[0].size.width(), doc.pages[0].size.height()) << "landscape";
    EXPECT_EQ(pageTexts(doc, "CoName"), QStringList{"Brevora Traders"});
    EXPECT_EQ(pageTexts(doc, "ReportLabel"), QStringList{"Sale Analysis of Almonds"});
    EXPECT_EQ(pageTexts(doc, "ReportDate"), QStringList{"For The Period Ended On  " + headingDate(today)});
    EXPECT_EQ(pageTexts(doc, "PName"), QStringList{"Sold To"});
    EXPECT_EQ(pageTexts(doc, "Text2"), QString("SI 10|SI 9|SR 1|STI 1|SI 14|SI 15").split('|'));
    EXPECT_TRUE(pageTexts(doc, "Text11").isEmpty()) << "the vendor's number is not printed on a sale";
    EXPECT_EQ(pageTexts(doc, "TranDate").first(), ctx.FYStart.addDays(1).toString("dd-MM-yy"));
    // Index 2 is SR 1, the return of 3 at 5.00 with 14 net.
    EXPECT_EQ(pageTexts(doc, "Crtns")[2], "(3.00)");
    EXPECT_EQ(pageTexts(doc, "Rate")[2], "5.00");
    EXPECT_EQ(pageTexts(doc, "AmtExclTax")[2], "(14.00)");
    EXPECT_EQ(pageTexts(doc, "TLbl"), QStringList{"Totals  Rs."});
    // The sums come to 20.00, 1.00, 102.25, 4.50 and 97.75, with the return taken off.
    const AnalysisBook::Expected e = book.expected(TradeSide::Sale, AnalysisBook::Item, {}, ctx);
    EXPECT_EQ(pageTexts(doc, "Function4"), QStringList{QLocale::c().toString(e.crtns, 'f', 2)});
    EXPECT_EQ(pageTexts(doc, "Function5"), QStringList{QLocale::c().toString(e.bonus, 'f', 2)});
    EXPECT_EQ(pageTexts(doc, "Function7"), QStringList{QLocale::c().toString(e.gross, 'f', 2)});
    EXPECT_EQ(pageTexts(doc, "Function8"), QStringList{QLocale::c().toString(e.disc, 'f', 2)});
    EXPECT_EQ(pageTexts(doc, "Function9"), QStringList{QLocale::c().toString(e.value, 'f', 2)});
    EXPECT_EQ(pageTexts(doc, "PrintByLbl"), QStringList{"Printed By: clerk"});
}

// The purchase print names the vendor's invoice number first and prints the period chosen; an
// empty run prints its headings and sums of nothing; a year already ended is named by its end.
TEST_F(AnalysisPrintTest, ThePurchasePrintAndThePeriodLines)
{
    AnalysisPrint::Heading h;
    h.side = TradeSide::Purchase;
    h.itemName = "Almonds";
    h.period = true;
    h.from = ctx.FYStart.addDays(1);
    h.to = ctx.FYStart.addDays(2);
    TradeFilter f;
    // The heading's dates only word the title line; without these two the print would list the
    // whole year under it.
    f.from = h.from;
    f.to = h.to;
    Print::Document doc = render(h, AnalysisBook::Item, f, ctx.FYStart);
    EXPECT_EQ(pageTexts(doc, "ReportLabel"), QStringList{"Purchase Analysis of Almonds"});
    EXPECT_EQ(pageTexts(doc, "ReportDate"),
              QStringList{"For The Period From  " + headingDate(h.from) + "  To  " + headingDate(h.to)});
    EXPECT_EQ(pageTexts(doc, "PName"), QStringList{"Purchased From"});
    // Number 7 comes from a vendor with no chart row and is still listed, unlike a sale to such a
    // customer.
    EXPECT_EQ(pageTexts(doc, "Text11"), QString("10|9|7|R1").split('|'));
    EXPECT_TRUE(pageTexts(doc, "Text2").isEmpty());
    EXPECT_EQ(pageTexts(doc, "Function7"), QStringList{"42.00"}) << "30 + 15 + 3 less the return's 6";

    h.period = false;
    // Today is ten days past the year's end, so the heading falls back to FYEnd. h.from and h.to
    // are still set but no longer printed once period is false.
    doc = render(h, "NOSUCH", {}, ctx.FYEnd.addDays(10));
    EXPECT_EQ(pageTexts(doc, "ReportDate"),
              QStringList{"For The Period Ended On  " + headingDate(ctx.FYEnd)});
    EXPECT_TRUE(pageTexts(doc, "Text11").isEmpty());
    EXPECT_EQ(pageTexts(doc, "Label1"), QStringList{"Invoice No."});
    for (const char* sum : {"Function4", "Function5", "Function7", "Function8", "Function9"})
        EXPECT_EQ(pageTexts(doc, sum), QStringList{"0.00"}) << sum;
}

} // namespace
