/*
 * Renders the party and item summaries to plain texts and saves their sheets to disk, then
 * compares both with fixed figures from one small book. A PartySummary or ItemSummary runs a
 * filter, SummaryPrint turns the result into a layout with its rows or into a sheet, and the
 * renderer or the xlsx reader gives back what came out. The fixture fills the book and sets the
 * context's texts first, because the layouts take the names and the currency from there.
 */
#include "reports/summaries/SummaryPrint.h"

#include "SummaryBook.h"
#include "print/Renderer.h"
#include "support/DbFixture.h"
#include "support/XlsxReader.h"

#include <QTemporaryDir>

namespace {

class SummaryPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the book is built on its db and ctx. The three texts below
        // are then looked for in the prints: the symbol after "Gross Total", the business name,
        // and the clerk after "Printed By:".
        DbFixture::SetUp();
        book = SummaryBook::make(db, ctx);
        ctx.CurrencySymbol = "Rs";
        ctx.BizName = "Test Traders";
        ctx.UName = "Clerk";
    }
    // Gives the printed texts one by one, in printing order. The checks lean on both: contains()
    // matches a whole text, so "25.00" is not found inside "(25.00)", and indexOf() tells which of
    // two texts comes first.
    QStringList rendered(const Print::Layout& layout, const Print::ReportData& rows) const
    {
        return Print::Renderer(layout).render(rows).texts();
    }
    // Sets no period, so the heading is dated by the year's end and today until a test fills in
    // period, from and to.
    TradePrint::Heading heading(TradeSide side) const
    {
        TradePrint::Heading h;
        h.side = side;
        h.yearEnd = ctx.FYEnd;
        return h;
    }
    SummaryBook::Book book;
};

// Each type prints its parties as the documents stand, with its own sums; the report's foot sets the
// returns against the invoices; both types print, the one without documents too.
TEST_F(SummaryPrintTest, ThePartyPrintGroupsByTypeAndNetsOnlyInTheFooter)
{
    const PartySummary q(db, ctx.FYID, TradeSide::Sale);
    const Print::Layout layout = SummaryPrint::partyLayout(ctx, heading(TradeSide::Sale));
    EXPECT_EQ(layout.orientation, QPageLayout::Portrait);
    EXPECT_FALSE(layout.paper.has_value());
    const QStringList all = rendered(layout, SummaryPrint::partyRows(q, q.run({})));
    const QString joined = all.join('|');
    // The foot can be reached two ways: 490 - 44 = 446 from the types' own totals, and 420 - 4 +
    // 30 = 446 from gross, discount and carriage.
    for (const char* t : {"Test Traders", "Sale Report - Party Summary", "SALES INVOICES", "SALE RETURNS",
                          "Zeta Shop", "Gross Total  Rs", "Net Total  Rs", "Printed By: Clerk",
                          // invoices' net 110 + 40 + 230 + 50 + 60; the returns' 19 + 25, positive
                          "490.00", "44.00",
                          // the foot: signed gross, discount, carriage, net
                          "420.00", "4.00", "30.00", "446.00"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined.toStdString();
    // A missing text has index -1 and would count as coming first, so these order checks mean
    // something only together with the contains checks above.
    EXPECT_LT(all.indexOf("SALES INVOICES"), all.indexOf("SALE RETURNS"));
    EXPECT_LT(all.indexOf("490.00"), all.indexOf("SALE RETURNS"));
    EXPECT_FALSE(all.contains("(25.00)")) << "a return prints as it stands";

    // Purchases with a vendor type chosen: no returns of that type, its group still prints.
    TradeFilter importers;
    // Type 21002 takes in Epsilon Imports, 21002001, but not Delta Supply, whose type is 21001.
    importers.partyType = 21002;
    const PartySummary p(db, ctx.FYID, TradeSide::Purchase);
    TradePrint::Heading h = heading(TradeSide::Purchase);
    h.period = true;
    h.from = QDate(2026, 1, 1);
    h.to = QDate(2026, 3, 31);
    const QStringList bought =
        rendered(SummaryPrint::partyLayout(ctx, h), SummaryPrint::partyRows(p, p.run(importers)));
    for (const char* t : {"Purchase Report - Party Summary", "PURCHASES", "PURCHASE RETURNS",
                          "Epsilon Imports", "For The Period From  January 01, 2026  To  March 31, 2026"})
        EXPECT_TRUE(bought.contains(t)) << t << "\n" << bought.join('|').toStdString();
    EXPECT_FALSE(bought.contains("Delta Supply"));
}

// Categories and their sub-categories, Service left out unless chosen; the sums of each level and the
// grand total; a chosen category and sub-category print alone, found by code in any letter case.
TEST_F(SummaryPrintTest, TheItemPrintGroupsByCategoryAndSubCategoryAcrossThePage)
{
    const ItemSummary q(db, ctx.FYID, TradeSide::Sale);
    const Print::Layout layout = SummaryPrint::itemLayout(ctx, heading(TradeSide::Sale), QDate(2026, 2, 3));
    EXPECT_EQ(layout.orientation, QPageLayout::Landscape);
    ASSERT_TRUE(layout.paper.has_value());
    // The false keeps Service out of the run: Food's 241 and Frozen's 180 make 421, where
    // Service's 20 would have made it 441. The filter goes to the rows as well as to the run, and
    // both get the same one.
    const QStringList all = rendered(layout, SummaryPrint::itemRows(db, q, q.run({}, false), {}));
    const QString joined = all.join('|');
    for (const char* t : {"Sale Report - Item Details", "Food", "Frozen", "Dry", "Fresh", "Ice", "Apples",
                          "Bread", "Amount Rs", "Avg. Rate Rs", "Gross Total  Rs", "Grand Total  Rs", "18.75",
                          // Food: 114 + 127; the grand total without Service's 20
                          "241.00", "421.00"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined.toStdString();
    EXPECT_FALSE(all.contains("Delivery")) << "Service is not printed unless chosen";
    // By code, letter case ignored: F_OD before FOOD.
    EXPECT_LT(all.indexOf("Frozen"), all.indexOf("Food"));
    EXPECT_LT(all.indexOf("Dry"), all.indexOf("Fresh"));

    TradeFilter fresh;
    // An underscore stands for any one character in an SQL LIKE, so these codes have to be
    // compared as values. Fresh alone gives 127, against 241 for the whole of Food.
    fresh.category = "food";
    fresh.subCategory = "fd_";
    const QStringList one = rendered(layout, SummaryPrint::itemRows(db, q, q.run(fresh, false), fresh));
    for (const char* t : {"Food", "Fresh", "Bread", "127.00"})
        EXPECT_TRUE(one.contains(t)) << t << "\n" << one.join('|').toStdString();
    for (const char* t : {"Frozen", "Dry", "Apples", "Cream"})
        EXPECT_FALSE(one.contains(t)) << t;

    // Without a period the heading ends on the earlier of today and the year's end.
    TradePrint::Heading h = heading(TradeSide::Purchase);
    // This year's end lies before the given day, 3 February 2026, so it is the date named. The day
    // is passed in, which keeps the result independent of the clock.
    h.yearEnd = QDate(2025, 12, 31);
    const Print::Layout ended = SummaryPrint::itemLayout(ctx, h, QDate(2026, 2, 3));
    EXPECT_EQ(ended.control("ReportDate")->text, "For The Period Ended On  December 31, 2025");
    EXPECT_EQ(ended.control("ReportLabel")->text, "Purchase Report - Item Details");
}

// The sheets: codes as text, money at the cent, the totals boxes' texts two rows under the last;
// an empty result ends on the captions.
TEST_F(SummaryPrintTest, TheSheetsWriteTheRowsAndTheTotalsBoxes)
{
    // Makes Alpha Stores' net 110.004 - 19 + 60 = 151.004, which must reach cell I5 as 151. The
    // change has to be made before the query runs.
    db.exec("UPDATE Transactions SET tramount = 110.004 WHERE TranType = 32 AND DocNo = 1");
    const PartySummary q(db, ctx.FYID, TradeSide::Sale);
    const QList<QVariantList> rows = q.rows(q.run({}));
    TradePrint::Heading h = heading(TradeSide::Sale);
    h.period = true;
    h.from = QDate(2026, 1, 1);
    h.to = QDate(2026, 1, 31);
    QTemporaryDir dir;
    const QString path = dir.filePath("party.xlsx");
    // In the order of columns D to I: documents, gross, discount, net before carriage, carriage,
    // net. So 420 - 4 = 416 and 416 + 30 = 446.
    const QStringList boxes{"8", "420.00", "4.00", "416.00", "30.00", "446.00"};
    QString error;
    ASSERT_TRUE(SummaryPrint::partySheet(h, rows, boxes).save(path, &error)) << error.toStdString();
    const auto cells = xlsxSheet(path);
    // The flag is true for a cell of text and false for a number. Five rows fill 5 to 9, row 10
    // stays blank and the totals land on row 11.
    expectXlsxCells(cells, {{"A1", true, "PARTY SALE SUMMARY"},
                            {"A2", true, "For The Period From  January 01, 2026  To  January 31, 2026"},
                            {"A4", true, "Party Code"},
                            {"C4", true, "Address"},
                            {"I4", true, "Net Total"},
                            {"A5", true, "12001001"},
                            {"B5", true, "Alpha Stores"},
                            {"C5", true, "Street 12001001"},
                            {"D5", false, "3"},
                            {"I5", false, "151"},
                            {"I9", false, "-25"},
                            {"D11", false, "8"},
                            {"I11", false, "446"}});
    EXPECT_FALSE(cells.contains("A10"));
    EXPECT_FALSE(cells.contains("C11"));

    const ItemSummary items(db, ctx.FYID, TradeSide::Purchase);
    const QString itemPath = dir.filePath("items.xlsx");
    // Two items fill rows 5 and 6, so the only total, 300 + 88, goes to E8 under the values.
    ASSERT_TRUE(SummaryPrint::itemSheet(heading(TradeSide::Purchase), items.rows(items.run({})), {"388.00"},
                                        QDate(2026, 2, 3))
                    .save(itemPath, &error))
        << error.toStdString();
    const auto itemCells = xlsxSheet(itemPath);
    expectXlsxCells(itemCells, {{"A1", true, "ITEM PURCHASE REPORT"},
                                {"A2", true, "For The Period Ended On  February 03, 2026"},
                                {"C4", true, "Quantity"},
                                {"D4", true, "Unit"},
                                {"A6", true, "B"},
                                {"C6", false, "4"},
                                {"D6", true, "Pcs"},
                                {"E6", false, "88"},
                                {"H6", false, "31"},
                                {"E8", false, "388"}});
    EXPECT_FALSE(itemCells.contains("H8"));

    const QString emptyPath = dir.filePath("empty.xlsx");
    // With no rows the captions on row 4 are the last, and a total two rows under them would be in
    // E6; the "0.00" given here must not be written.
    ASSERT_TRUE(SummaryPrint::itemSheet(heading(TradeSide::Sale), {}, {"0.00"}).save(emptyPath, &error));
    const auto emptyCells = xlsxSheet(emptyPath);
    EXPECT_TRUE(emptyCells.contains("H4"));
    EXPECT_FALSE(emptyCells.contains("A5"));
    EXPECT_FALSE(emptyCells.contains("E6"));
}

} // namespace
