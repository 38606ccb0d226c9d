#include "reports/trade/TradePrint.h"
#include "reports/trade/TradeRegister.h"
#include "reports/trade/TradeSummary.h"

#include "TradeTestData.h"
#include "print/Renderer.h"
#include "support/DbFixture.h"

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
    TradePrint::Heading h;
    h.yearEnd = ctx.FYEnd;
    const Print::Layout layout = TradePrint::summaryLayout(ctx, h);
    EXPECT_EQ(layout.orientation, QPageLayout::Landscape);
    const QStringList all = rendered(layout, TradePrint::summaryRows(sale, {}));
    const QString joined = all.join('|');
    for (const char* t : {"Sale Report", "SALES INVOICES", "SALE RETURNS", "SI 1", "SR 1", "(1.00)", "360.00",
                          "19.00", "Net Total  Rs", "-- Gross Total  Rs", "341.00", "11.00", "315.00"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined.toStdString();
    // The groups in type order, the returns' total positive, then the net.
    EXPECT_LT(all.indexOf("SALES INVOICES"), all.indexOf("SALE RETURNS"));
    EXPECT_LT(all.indexOf("360.00"), all.indexOf("SALE RETURNS"));
    EXPECT_LT(all.indexOf("19.00"), all.indexOf("341.00"));

    TradeFilter onlyAnn;
    onlyAnn.employee = book.ann;
    const QStringList one = rendered(layout, TradePrint::summaryRows(sale, onlyAnn));
    EXPECT_TRUE(one.contains("SALE RETURNS"));
    EXPECT_FALSE(one.contains("SR 1"));
    EXPECT_EQ(one.count("110.00"), 3) << "the line, its group and the net total";

    // Purchases print the vendor's bill number.
    const TradeSummary purchase(db, ctx.FYID, TradeSide::Purchase);
    h.side = TradeSide::Purchase;
    const QStringList p = rendered(TradePrint::summaryLayout(ctx, h), TradePrint::summaryRows(purchase, {}));
    EXPECT_TRUE(p.contains("Purchase Report"));
    EXPECT_TRUE(p.contains("R1"));
    EXPECT_FALSE(p.contains("PR 1"));
    EXPECT_TRUE(p.contains("438.00"));
}

TEST_F(TradePrintTest, TheRegisterPrintsLinesRoundedAndTotalsWithCents)
{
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
    const Case cases[] = {
        {false, QDate(2026, 12, 18), "For The Period Ended On  June 30, 2026"},
        {false, QDate(2026, 3, 5), "For The Period Ended On  March 05, 2026"},
        {true, QDate(2026, 12, 18), "For The Period From  January 01, 2026  To  February 10, 2026"},
    };
    for (const Case& c : cases) {
        h.period = c.period;
        h.from = QDate(2026, 1, 1);
        h.to = QDate(2026, 2, 10);
        EXPECT_EQ(TradePrint::periodLine(h, c.today).toStdString(), c.line);
        const Print::Layout l = TradePrint::registerLayout(ctx, h, c.today);
        EXPECT_EQ(l.control("ReportDate")->text.toStdString(), c.line);
    }
}

} // namespace
