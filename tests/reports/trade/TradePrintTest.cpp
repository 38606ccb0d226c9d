/*
 * Checks the sale and purchase summary and register as printed, the period line in their headings,
 * and the summary's sheet. A TradeSummary or TradeRegister supplies the documents or their lines;
 * TradePrint builds the layout from the context and a heading, and the rows from the query and a
 * filter. The sheet instead pulls its rows one at a time from a reader function and gets the
 * totals as finished texts. The fixture's book must be in place before a query is made for its
 * year.
 */
#include "reports/trade/TradePrint.h"
#include "reports/trade/TradeRegister.h"
#include "reports/trade/TradeSummary.h"

#include "reports/common/TradeTestData.h"
#include "print/Renderer.h"
#include "support/DbFixture.h"
#include "support/XlsxReader.h"

#include <QTemporaryDir>

namespace {

class TradePrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = TradeTestData::make(db, ctx);
        ctx.CurrencySymbol = "Rs";
    }
    QStringList rendered(const Print::Layout& layout, const Print::ReportData& rows) const
    {
        return Print::Renderer(layout).render(rows).texts();
    }
    TradeTestData::Book book;
};

// Invoices then returns, each with its own total as the documents stand, and the net total that
// takes the returns from the invoices; a type without documents still prints its group.
TEST_F(TradePrintTest, TheSummaryPrintsBothTypeGroupsAndNetsReturnsInTheFooter)
{
    const TradeSummary sale(db, ctx.FYID, TradeSide::Sale);
    // The side is left at its default, which has to be Sale for the title "Sale Report" expected
    // below.
    TradePrint::Heading h;
    h.yearEnd = ctx.FYEnd;
    const Print::Layout layout = TradePrint::summaryLayout(ctx, h);
    EXPECT_EQ(layout.orientation, QPageLayout::Landscape);
    const QStringList all = rendered(layout, TradePrint::summaryRows(sale, {}));
    const QString joined = all.join('|');
    // The invoices' 360 less the returns' 19 gives the net total of 341.
    for (const char* t : {"Sale Report", "SALES INVOICES", "SALE RETURNS", "SI 1", "SR 1", "(1.00)", "360.00",
                          "19.00", "Net Total  Rs", "-- Gross Total  Rs", "341.00", "11.00", "315.00"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined.toStdString();
    // The groups in type order, the returns' total positive, then the net.
    EXPECT_LT(all.indexOf("SALES INVOICES"), all.indexOf("SALE RETURNS"));
    EXPECT_LT(all.indexOf("360.00"), all.indexOf("SALE RETURNS"));
    EXPECT_LT(all.indexOf("19.00"), all.indexOf("341.00"));

    TradeFilter onlyAnn;
    // Ann has no return in this book, so the net total equals her invoices' total, and her single
    // invoice of 110 is printed three times over.
    onlyAnn.employee = book.ann;
    const QStringList one = rendered(layout, TradePrint::summaryRows(sale, onlyAnn));
    EXPECT_TRUE(one.contains("SALE RETURNS"));
    EXPECT_FALSE(one.contains("SR 1"));
    EXPECT_EQ(one.count("110.00"), 3) << "the line, its group and the net total";

    // Purchases print the vendor's bill number.
    const TradeSummary purchase(db, ctx.FYID, TradeSide::Purchase);
    h.side = TradeSide::Purchase;
    // The layout is built anew because the title comes from the heading's side; the one above
    // still says Sale Report.
    const QStringList p = rendered(TradePrint::summaryLayout(ctx, h), TradePrint::summaryRows(purchase, {}));
    EXPECT_TRUE(p.contains("Purchase Report"));
    EXPECT_TRUE(p.contains("R1"));
    EXPECT_FALSE(p.contains("PR 1"));
    EXPECT_TRUE(p.contains("438.00"));
}

TEST_F(TradePrintTest, TheRegisterPrintsLinesRoundedAndTotalsWithCents)
{
    // Puts cents on one invoice line before the register reads it. The line is rounded only for
    // printing: the group keeps 335.40, where adding up rounded lines would give 335.00, and the
    // net is 335.40 - 19 = 316.40.
    db.exec("UPDATE StockFlow SET ItemValue = 67.4 WHERE ItemCode = 'B' AND TranNo IN"
            " (SELECT TranNo FROM Transactions WHERE TranType = 32)");
    const TradeRegister sale(db, ctx.FYID, TradeSide::Sale);
    TradePrint::Heading h;
    h.yearEnd = ctx.FYEnd;
    const Print::Layout layout = TradePrint::registerLayout(ctx, h);
    EXPECT_FALSE(layout.hasOwnPaper()) << "narrow enough for the printer's own paper";
    const QStringList all = rendered(layout, TradePrint::registerRows(sale, {}));
    const QString joined = all.join('|');
    // Line 67.40 prints as 67; the invoices' group 335.40, returns' 19.00, net 316.40.
    for (const char* t : {"Sale Report Detail", "SALES INVOICES", "SALE RETURNS", "67", "-1.00", "335.40",
                          "19.00", "316.40", "Item A", "20.00"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined.toStdString();
    EXPECT_FALSE(all.contains("67.40"));
}

// Without a period the line names the year's end once the year is over, else today.
TEST_F(TradePrintTest, ThePeriodLineNamesTheEarlierOfTodayAndTheYearsEnd)
{
    TradePrint::Heading h;
    h.yearEnd = QDate(2026, 6, 30);
    struct Case
    {
        bool period;
        QDate today;
        const char* line;
    };
    // The first day lies after the year's end of 30 June, so the year's end is named; the second
    // lies before it, so the day itself is. With a period set neither counts, only from and to.
    const Case cases[] = {
        {false, QDate(2026, 12, 18), "For The Period Ended On  June 30, 2026"},
        {false, QDate(2026, 3, 5), "For The Period Ended On  March 05, 2026"},
        {true, QDate(2026, 12, 18), "For The Period From  January 01, 2026  To  February 10, 2026"},
    };
    for (const Case& c : cases) {
        h.period = c.period;
        // Filled in for the cases without a period too, which shows that the dates are ignored
        // until period is set.
        h.from = QDate(2026, 1, 1);
        h.to = QDate(2026, 2, 10);
        EXPECT_EQ(TradePrint::periodLine(h, c.today).toStdString(), c.line);
        const Print::Layout l = TradePrint::registerLayout(ctx, h, c.today);
        EXPECT_EQ(l.control("ReportDate")->text.toStdString(), c.line);
    }
}

// The summary sheet: title, period, headings on row 4, the rows from row 5 with the numbers as
// typed (a return's negative), the total boxes' texts as numbers two rows below; nothing after
// the headings when no row is kept.
TEST_F(TradePrintTest, TheSummarySheetReadsBackRowByRowWithTheTotalsBelow)
{
    const TradeSummary sale(db, ctx.FYID, TradeSide::Sale);
    TradePrint::Heading h;
    h.period = true;
    h.from = ctx.FYStart;
    h.to = ctx.FYStart.addDays(9);
    // Makes the row source the sheet pulls from: each call moves the next row into out and returns
    // true, and false means the end. The rows sit behind a shared_ptr because they must outlive
    // this call, and copies of the function then go on from the same place instead of starting
    // over.
    auto readerOf = [&](const TradeFilter& f) {
        auto rows = std::make_shared<QList<QVariantList>>(sale.page(f, nullptr, 100));
        return [rows](QVariantList& out) {
            if (rows->isEmpty())
                return false;
            out = rows->takeFirst();
            return true;
        };
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("sale.xlsx");
    QString error;
    // The count agrees with the four rows the reader gives. They fill rows 5 to 8, row 9 stays
    // blank and the five totals stand in D10 to H10: 315 - 4 = 311, and 311 + 30 = 341.
    ASSERT_TRUE(TradePrint::summarySheet(h, readerOf({}), 4, {"315.00", "4.00", "311.00", "30.00", "341.00"})
                    .save(path, &error))
        << error.toStdString();
    const auto cells = xlsxSheet(path);
    expectXlsxCells(cells, {{"A1", true, "SALE REPORT"},
                            {"A2", true, TradePrint::periodLine(h, QDate::currentDate())},
                            {"A4", true, "Invoice No"},
                            {"H4", true, "Net Total"},
                            {"A5", true, "SI 1"},
                            {"C5", true, "Party 12001001"},
                            {"D5", false, "105"},
                            {"A7", true, "SR 1"},
                            {"D7", false, "-20"},
                            {"H7", false, "-19"},
                            {"D10", false, "315"},
                            {"H10", false, "341"}});
    EXPECT_FALSE(cells.contains("A9"));
    EXPECT_FALSE(cells.contains("A10"));

    TradeFilter none;
    // A party without documents, so the reader ends at its first call. The sheet is saved over the
    // first one, whose rows must not be found again.
    none.party = 99999999;
    ASSERT_TRUE(TradePrint::summarySheet(h, readerOf(none), 0, {"0.00", "0.00", "0.00", "0.00", "0.00"})
                    .save(path, &error));
    const auto empty = xlsxSheet(path);
    EXPECT_TRUE(empty.contains("H4"));
    // A reference is a column letter and a row number, such as H4, so dropping the first character
    // leaves the row. This works for columns of one letter, as here.
    for (const QString& ref : empty.keys())
        EXPECT_LE(ref.mid(1).toInt(), 4) << ref.toStdString();
}

} // namespace
