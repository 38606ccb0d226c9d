/*
 * Checks the printed bin card and the exported sheet of one item's ledger against balances worked
 * out by hand. SetUp writes the sample book, and a test may add lines of its own before it calls
 * run(), which works out the ledger's figures and builds the heading from them. The same run then
 * feeds either the page renderer or the sheet writer, both starting the running balance from the
 * opening figure. Days are counted from the start of the year, so nothing depends on the current
 * date.
 */
#include "reports/inventory/ItemLedgerPrint.h"

#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "reports/inventory/ItemBook.h"
#include "reports/inventory/ItemLedger.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"
#include "support/PageTexts.h"
#include "support/XlsxReader.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts from a freshly written sample book; lines it adds have to be in the database
// before run(), which takes the figures at once.
class ItemLedgerPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = ItemBook::sample();
        book.write(db, ctx.FYID, ctx.FYStart);
        ctx.BizName = "Brevora Traders";
        ctx.UName = "clerk";
    }

    // A run as the window makes it: the ledger and the heading its boxes would show.
    struct Run
    {
        ItemLedger ledger;
        ItemLedger::Figures figures;
        ItemLedgerPrint::Heading heading;
    };
    // Location 0 means all locations. The days are offsets from the year's start and are stored
    // even without a period, when the titles use periodEnd instead.
    Run run(int location, bool period, int from, int to) const
    {
        ItemLedger::Params p;
        p.fyid = ctx.FYID;
        p.itemCode = ItemBook::Item;
        p.locationId = location;
        p.period = period;
        p.from = ctx.FYStart.addDays(from);
        p.to = ctx.FYStart.addDays(to);
        p.invMove = StockMoves::condition(22);
        Run r{ItemLedger(db, p), {}, {}};
        // The figures come from the ledger already held in the run, and the heading below is
        // filled from them, so this order has to stay.
        r.figures = r.ledger.figures();
        ItemLedgerPrint::Heading& h = r.heading;
        h.code = ItemBook::Item;
        h.name = "Salted Peanuts";
        h.location = location > 0;
        // Any location but 2 is called Main Store here. The tests with location 0 or 3 don't read
        // this name from the heading; a new one that does needs its own case.
        h.locationName = location == 2 ? "Back Store" : "Main Store";
        h.period = period;
        h.from = p.from;
        h.to = p.to;
        h.periodEnd = ctx.FYStart.addDays(40);
        // Both texts stay empty when nothing precedes the period, and the sheet then leaves its
        // brought-forward row blank.
        if (r.figures.broughtForward) {
            h.bf1 = "Balance Brought Forward";
            h.bf2 = Format::number(r.figures.opening, Format::Plain);
        }
        h.totalIn = Format::number(r.figures.in, Format::Plain);
        h.totalOut = Format::number(r.figures.out, Format::Plain);
        h.balance = Format::number(r.figures.closing(), Format::Plain);
        h.hasLines = r.figures.lines > 0;
        return r;
    }
    // Reads every row through the paged model into memory and pairs it with the ledger's field
    // names for the renderer. The opening has to be the run's own, as the running balances start
    // from it.
    static Print::ReportData rows(const ItemLedger& ledger, double opening)
    {
        PagedRowsModel model({});
        model.setSource(ledger.source(opening));
        QList<QVariantList> all;
        model.forEach([&](const PagedRowsModel::Row& r) {
            all << r;
            // True asks for the next row; false would end the reading early.
            return true;
        });
        return Print::ReportData(ItemLedger::fields(), all);
    }
    Print::Document render(const Run& r) const
    {
        return Print::Renderer(ItemLedgerPrint::layout(ctx, r.heading))
            .render(rows(r.ledger, r.figures.opening));
    }
    static QStringList all(const Print::Document& doc, const QString& name) { return pageTexts(doc, name); }
    // English month names whatever the machine's locale, with a two-digit day.
    static QString heading(const QDate& d) { return QLocale(QLocale::English).toString(d, "MMMM dd, yyyy"); }

    ItemBook book;
};

// The bin card's captions: item, period (two blanks), location, brought forward on every page,
// the lines with the running balance, and the totals, the closing balance as the window shows it.
TEST_F(ItemLedgerPrintTest, TheBinCardPrintsTheLedgerAsShown)
{
    // Enough purchases after the tenth day to run onto a second page; then a sale into the red.
    for (int n = 0; n < 70; ++n) {
        // Numbers from 500 up give each purchase its own document, clear of the numbers in the
        // sample book.
        const qint64 t = db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                                   {500 + n, 22, ctx.FYID, ctx.FYStart.addDays(20).toString(Qt::ISODate), 0});
        db.insert("StockFlow", {"TranNo", "ItemCode", "LocationID", "StockIn", "Unit"},
                  {t, ItemBook::Item, 2, 1, "Pcs"});
    }
    // Dated a day after the purchases, so it is the last line and its balance closes the card.
    const qint64 sale = db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                                  {600, 32, ctx.FYID, ctx.FYStart.addDays(21).toString(Qt::ISODate), 0});
    db.insert("StockFlow", {"TranNo", "ItemCode", "LocationID", "StockOut", "Unit"},
              {sale, ItemBook::Item, 2, 120, "Pcs"});

    const Run r = run(2, true, 11, 30);
    const Print::Document doc = render(r);
    // With a single page the checks below could not tell a caption printed on every page from one
    // printed once.
    ASSERT_GE(doc.pages.size(), 2);
    // One entry for a document of several pages: the company name is printed on one page only.
    EXPECT_EQ(all(doc, "CoName"), QStringList{"Brevora Traders"});
    EXPECT_EQ(all(doc, "BinItem"), QStringList{"FOOD010001   Salted Peanuts"});
    EXPECT_EQ(all(doc, "BinDate"),
              QStringList{"Ledger For The Period From  " + heading(ctx.FYStart.addDays(11)) + "  To  " +
                          heading(ctx.FYStart.addDays(30))});
    EXPECT_EQ(all(doc, "LocLbl"), QStringList{"Inventory Location: Back Store"});
    // At the back store: 20 opening and 15 transferred in before the period; 7 added on day 12.
    EXPECT_EQ(all(doc, "Bal1"), QStringList(doc.pages.size(), "Balance Brought Forward"));
    // Repeated on each page with the same opening amount, not with the balance carried over from
    // the page before.
    EXPECT_EQ(all(doc, "Bal2"), QStringList(doc.pages.size(), "35.00"));
    const QStringList balances = all(doc, "balance");
    // The day 12 line, 70 purchases and the sale: 1 + 70 + 1 = 72.
    ASSERT_EQ(balances.size(), 72);
    EXPECT_EQ(balances.first(), "42.00");
    // Index 0 is the day 12 line at 35 + 7 = 42, so index 70 is the last purchase: 42 + 70 = 112.
    // The sale of 120 then leaves -8.
    EXPECT_EQ(balances[70], "112.00");
    EXPECT_EQ(balances.last(), "(8.00)") << "a negative balance in parentheses";
    EXPECT_EQ(all(doc, "stockin").first(), "7.00");
    EXPECT_EQ(all(doc, "stockout").first(), "") << "an empty side prints empty";
    // The closing balance comes from the heading as text, and the card puts a blank before it.
    EXPECT_EQ(all(doc, "Total1"), QStringList{" (8.00)"});
    EXPECT_EQ(all(doc, "PrintByLbl").first(), "Printed By: clerk");
    // The quantity sums are of the printed lines alone.
    EXPECT_EQ(all(doc, "SumIn"), QStringList{"77.00"});
    EXPECT_EQ(all(doc, "SumOut"), QStringList{"120.00"});
}

// Without a period the card and the sheet name the day the ledger ends on, with their own blanks.
TEST_F(ItemLedgerPrintTest, WithoutAPeriodTheLedgerNamesItsEnd)
{
    // Period is off, so the two zero days are not named; the end shown is day 40, set as periodEnd
    // in run().
    const Run r = run(0, false, 0, 0);
    const Print::Document doc = render(r);
    EXPECT_EQ(all(doc, "BinDate"),
              QStringList{"Ledger For The Period Ended On  " + heading(ctx.FYStart.addDays(40))});
    // The titles come from the heading alone, so an empty reader and no lines will do. Index 1 is
    // the second title, with one blank before the date where the card has two.
    EXPECT_EQ(ItemLedgerPrint::sheet(r.heading, {}, 0).titles.value(1),
              "Ledger For The Period Ended On " + heading(ctx.FYStart.addDays(40)));
    EXPECT_EQ(all(doc, "LocLbl"), QStringList{"All Inventory Locations"});
}

// The sheet read back: name and period, headings, the brought-forward row 5, lines from row 6
// with references as text and quantities at the cent, the totals two rows below the last line.
TEST_F(ItemLedgerPrintTest, TheSheetHoldsTheLedgerAsShown)
{
    // A tail that binary sums carry: 0.1 + 0.2 in, shown and exported as 0.30.
    const qint64 added = db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                                   {700, 45, ctx.FYID, ctx.FYStart.addDays(25).toString(Qt::ISODate), 0});
    // The rate 1.125 and the value 10.125 are exact in binary and lie halfway between two cents,
    // so they show that halves go up, to 1.13 and 10.13. Location 3 has no other lines in the
    // book.
    for (const double q : {0.1, 0.2})
        db.insert("StockFlow", {"TranNo", "ItemCode", "LocationID", "StockIn", "Rate", "ItemValue"},
                  {added, ItemBook::Item, 3, q, 1.125, 10.125});
    QTemporaryDir out;
    const struct
    {
        // Names the case in failure messages and also its file, so it has to be unique and valid
        // as a file name.
        const char* name;
        int location, from, to;
        // Both lines fall on day 25. The first case covers it; the second starts on day 26, so
        // they become its opening balance.
        int lines;
    } cases[] = {{"the shop's period", 3, 1, 30, 2}, {"a period without lines", 3, 26, 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Run r = run(c.location, true, c.from, c.to);
        PagedRowsModel model({});
        model.setSource(r.ledger.source(r.figures.opening));
        const QString path = out.filePath(QString(c.name) + ".xlsx");
        QString error;
        ASSERT_TRUE(ItemLedgerPrint::sheet(r.heading, model.reader(), r.figures.lines).save(path, &error))
            << error.toStdString();
        // Cells are keyed by their sheet reference, and a cell that was never written is missing
        // from the map.
        const auto cells = xlsxSheet(path);
        // The flag tells a text cell (true) from a number cell (false).
        expectXlsxCells(cells, {{"A1", true, "Salted Peanuts"},
                                {"A2", true,
                                 "Ledger For The Period From " + heading(ctx.FYStart.addDays(c.from)) +
                                     " To " + heading(ctx.FYStart.addDays(c.to))},
                                {"A4", true, "Date"},
                                {"L4", true, "Balance Quantity"}});
        if (c.lines == 0) {
            // 0.1 + 0.2 is slightly more than 0.3 in binary; the cell has to hold the amount
            // rounded to the cent.
            expectXlsxCells(cells, {{"D5", true, "Balance Brought Forward"}, {"L5", false, "0.3"}});
            EXPECT_FALSE(cells.contains("A6"));
            // Totals stand two rows below the last line; without lines that would be row 7,
            // counted from row 5.
            EXPECT_FALSE(cells.contains("E7")) << "no totals without lines";
            continue;
        }
        // Row 5 stays reserved though it is empty, so the lines begin in row 6 either way.
        EXPECT_FALSE(cells.contains("D5")) << "nothing was brought forward";
        // Two lines fill rows 6 and 7, which puts the totals in row 9. L7 is the running balance
        // after the second line, 0.1 + 0.2, and with no opening it equals the total in.
        expectXlsxCells(cells, {{"B6", true, "AIA 700"},
                                {"D6", true, "Shop"},
                                {"E6", false, "0.1"},
                                {"H6", false, "1.13"},
                                {"K6", false, "10.13"},
                                {"L7", false, "0.3"},
                                {"E9", false, "0.3"},
                                {"L9", false, "0.3"}});
        EXPECT_FALSE(cells.contains("F6")) << "an empty side leaves its cell empty";
        // The part after the semicolon is the format for negatives, so the cell stays a number and
        // still shows parentheses as the card does.
        EXPECT_EQ(cells["L7"].format.toStdString(), "0.00;(0.00)");
        // The row between the last line and the totals stays blank.
        EXPECT_FALSE(cells.contains("A8"));
    }
}

} // namespace
