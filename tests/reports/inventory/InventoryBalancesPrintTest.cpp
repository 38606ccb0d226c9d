/*
 * Checks the printed pages and the spreadsheet of the inventory balances against one small book
 * whose figures can be worked out by hand. The fixture fills the book; the page tests send a
 * filter through the balances query, hand its rows to the print's render and read the finished
 * page items back by name or by text. The sheet test feeds the query's rows in through a callback,
 * saves the workbook to a temporary folder and reads its cells. Expected figures are literals, so
 * a change to the fixture's movements or costs means working them out again.
 */
#include "reports/inventory/InventoryBalancesPrint.h"

#include "print/ReportData.h"
#include "reports/inventory/BalancesBook.h"
#include "reports/inventory/InventoryBalancesQuery.h"
#include "support/XlsxReader.h"

#include <QTemporaryDir>

namespace {

using namespace Print;
using InventoryBalancesPrint::Shape;
using Filter = InventoryBalancesQuery::Filter;
using Items = InventoryBalancesQuery::Items;

// The movements lie on or before day 20, so a filter from the year's start to day 90 takes them
// all: the line of day -1 as opening stock, the others as movement.
class InventoryBalancesPrintTest : public BalancesBook
{
protected:
    // The base set-up comes first because it opens the database and adds the categories, brand and
    // location that the items and movements refer to.
    void SetUp() override
    {
        BalancesBook::SetUp();
        ctx.BizName = "My Business";
        ctx.UName = "admin";
        ctx.CurrencySymbol = "Rs";
        items();
        move(addDoc(11, day(-1).toString(Qt::ISODate)), "FOOD010001", 1000, 0); // the year's opening
        move(addDoc(22, day(10).toString(Qt::ISODate)), "FOOD010001", 500, 0);
        move(addDoc(32, day(20).toString(Qt::ISODate)), "FOOD010001", 0, 200);
        move(addDoc(22, day(5).toString(Qt::ISODate)), "FOOD010002", 40, 0);  // no cost
        move(addDoc(32, day(5).toString(Qt::ISODate)), "food020001", 0, 1.5); // below zero
        move(addDoc(22, day(5).toString(Qt::ISODate)), "TOOL010001", 7, 0);   // no brand
        move(addDoc(22, day(5).toString(Qt::ISODate)), "Service010001", 9, 0);
    }

    // Grouped prints take the category tree and range prints the flat rows, so shape picks both
    // the data and the layout. The heading's own dates are overwritten from the filter, which lets
    // callers leave them empty while the printed period still matches the rows. The print date is
    // fixed so that the foot can be compared as text.
    Document render(Shape shape, bool values, const Filter& f, const InventoryBalancesPrint::Heading& h = {})
    {
        const InventoryBalancesQuery q(db, ctx.FYID, ctx.InvMove);
        const ReportData rows = shape == Shape::Range ? ReportData(q.run(f)) : q.byCategory(f);
        InventoryBalancesPrint::Heading heading = h;
        heading.from = f.from;
        heading.to = f.to;
        return InventoryBalancesPrint::render(ctx, shape, values, heading, rows, QDate(2026, 10, 2));
    }

    // Texts of the items with this name over all pages, in page order, so a sum's place in the
    // list tells which group it belongs to.
    static QStringList named(const Document& doc, const QString& name)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PageItem* item : doc.page(p).named(name))
                out << item->text;
        return out;
    }

    // The filter's members are filled by position: items, category, sub-category, code from, code
    // to, brand, location, then the two dates.
    Filter all() const { return {Items::All, {}, {}, {}, {}, {}, {}, ctx.FYStart, day(90)}; }
};

// The group sums of the grouped prints: a line per sub-category, then its category's; an item
// without a brand and a service item nowhere; a grand total of value only in the values print.
TEST_F(InventoryBalancesPrintTest, GroupedPrintsSumEachSubCategoryAndCategory)
{
    for (const bool values : {false, true}) {
        SCOPED_TRACE(values ? "values" : "quantities");
        const Document doc = render(Shape::Grouped, values, all());
        EXPECT_EQ(doc.title, "Inventory Balances");
        const QStringList texts = doc.texts();
        // FOOD01, FOOD02, the category FOOD; then the empty TOOL01 and TOOL.
        EXPECT_EQ(named(doc, "Sumopbal").mid(0, 3), QStringList({"1,000.00", "0.00", "1,000.00"}));
        EXPECT_EQ(named(doc, "Sumqtyin").mid(0, 3), QStringList({"540.00", "0.00", "540.00"}));
        EXPECT_EQ(named(doc, "Sumqtyout").mid(0, 3), QStringList({"200.00", "1.50", "201.50"}));
        EXPECT_EQ(named(doc, "Sumclbal").mid(0, 3), QStringList({"1,340.00", "(1.50)", "1,338.50"}));
        // Five closing sums are three for FOOD and two for TOOL: groups without rows still print
        // theirs.
        EXPECT_EQ(named(doc, "Sumclbal").size(), 5);
        for (const char* heading : {"FOOD", "Food", "FOOD01", "FOOD02", "TOOL", "Tools", "TOOL01", "Totals"})
            EXPECT_TRUE(texts.contains(heading)) << heading;
        // The match is on an item's whole text, so 7.00 and 9.00, the quantities of the brandless
        // tool and the service, can't be found inside a longer figure.
        for (const char* absent : {"TOOL010001", "TOOL010002", "Service010001", "7.00", "9.00"})
            EXPECT_FALSE(texts.contains(absent)) << absent;
        if (values) {
            // FOOD01 is 1,300 x 2.50 = 3,250.00, as the 40 pieces without a cost add no value;
            // FOOD02 is -1.5 x 4.00 = -6.00, printed in brackets. TOOL adds nothing, so the grand
            // value equals FOOD's.
            EXPECT_EQ(named(doc, "Sumitemvalues").mid(0, 3), QStringList({"3,250.00", "(6.00)", "3,244.00"}));
            EXPECT_EQ(named(doc, "GrandValue"), QStringList{"3,244.00"});
            EXPECT_EQ(named(doc, "TLbl"), QStringList{"Total Value of Inventory in Hand Rs"});
            EXPECT_EQ(named(doc, "CLbl").first(), "Cost Rs");
            EXPECT_EQ(named(doc, "VLbl").first(), "Value Rs");
        } else {
            EXPECT_TRUE(named(doc, "Sumitemvalues").isEmpty());
            EXPECT_TRUE(named(doc, "GrandValue").isEmpty());
            EXPECT_FALSE(texts.contains("Cost Rs"));
        }
    }
}

// A range prints its rows flat, a service or brandless item among them, with grand totals of every
// quantity column (and the value in the values print), never of the cost.
TEST_F(InventoryBalancesPrintTest, RangePrintsTotalEveryColumn)
{
    // Service010001 sorts between the two codes, which is how a service item gets into this print.
    const Filter f{Items::Range, {}, {}, "FOOD010001", "TOOL019999", {}, {}, ctx.FYStart, day(90)};
    struct Case
    {
        bool values;
        const char* layout;
        QStringList totals; // opbal, qtyin, qtyout, clbal[, itemvalues]
    };
    // Stock in is 500 + 40 + 7 + 9 = 556. The value is 3,250 - 6 + 70 for the tool + 63 for the
    // service = 3,377.
    const Case cases[] = {
        {false, "StockBalRptRange", {"1,000.00", "556.00", "201.50", "1,354.50"}},
        {true, "StockBalRptRange2", {"1,000.00", "556.00", "201.50", "1,354.50", "3,377.00"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(InventoryBalancesPrint::layoutName(Shape::Range, c.values), c.layout);
        const Document doc = render(Shape::Range, c.values, f);
        QStringList totals;
        // A name the layout lacks adds nothing to the list and a repeated one would lengthen it,
        // so the comparison also proves that each total prints once and that the quantities print
        // has no value total.
        for (const char* s : {"Sumopbal", "Sumqtyin", "Sumqtyout", "Sumclbal", "Sumitemvalues"})
            totals << named(doc, s);
        EXPECT_EQ(totals, c.totals);
        const QStringList texts = doc.texts();
        for (const char* t : {"TOOL010001", "Service010001", "food020001", "(1.50)", "1,300.00", "Item Code",
                              "Closing Balance"})
            EXPECT_TRUE(texts.contains(t)) << t;
        EXPECT_EQ(texts.contains("Cost Rs"), c.values);
    }
}

// The heading names the period, brand and location as chosen; the foot who printed and when.
TEST_F(InventoryBalancesPrintTest, HeadingNamesThePeriodBrandAndLocation)
{
    struct Case
    {
        QString brand, location;
        const char* brandLine;
        const char* locationLine;
    };
    const Case cases[] = {{{}, {}, "All Brands", "All Inventory Locations"},
                          {"Acme", "Shop", "Brand: Acme", "Inventory Location: Shop"}};
    for (const Shape shape : {Shape::Grouped, Shape::Range})
        for (const Case& c : cases) {
            // Brand and location are given to the heading alone; the filter stays open, so the
            // same rows print in both cases.
            const Document doc = render(shape, true, all(), {{}, {}, c.brand, c.location});
            const QStringList texts = doc.page(0).texts();
            for (const QString& t :
                 {QString("My Business"), QString("Inventory Balances"),
                  "From  " + ctx.FYStart.toString("MMMM dd, yyyy") + "  To  " +
                      day(90).toString("MMMM dd, yyyy"),
                  QString(c.brandLine), QString(c.locationLine), QString("Printed By: admin"),
                  QString("Date 02-10-2026"), QString("Page  1  of  1")})
                EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        }
}

// The sheet read back: codes as text with their leading zeros, quantities and money as numbers,
// the totals two rows under the last row; without rows, no totals line.
TEST_F(InventoryBalancesPrintTest, SheetReadBack)
{
    // The value is 3 x 0.125 = 0.375, which the sheet must show rounded as 0.38, and the cost as
    // 0.13.
    addItem("00010001", 1, 0.125);
    move(addDoc(22, day(3).toString(Qt::ISODate)), "00010001", 3, 0);
    const InventoryBalancesQuery q(db, ctx.FYID, ctx.InvMove);
    QTemporaryDir dir;
    struct Case
    {
        Filter f;
        int rows;
    };
    // The bounds needn't be whole codes: 00010001 sorts between 0 and 1, and no item lies between
    // X and Y.
    const Case cases[] = {{{Items::Range, {}, {}, "0", "1", {}, {}, ctx.FYStart, day(90)}, 1},
                          {{Items::Range, {}, {}, "X", "Y", {}, {}, ctx.FYStart, day(90)}, 0}};
    for (const Case& c : cases) {
        const Recordset rows = q.run(c.f);
        ASSERT_EQ(rows.recordCount(), c.rows);
        int next = 0;
        // The sheet pulls its rows one at a time; the callback returns false once they run out.
        const XlsxExport x = InventoryBalancesPrint::sheet(
            {c.f.from, c.f.to, {}, {}},
            [&](QVariantList& row) {
                if (next >= rows.recordCount())
                    return false;
                row = rows.row(next++);
                return true;
            },
            rows.recordCount(), "Total Value of Inventory in Hand  Rs", "0.38");
        // The row count in the name gives each case its own workbook.
        const QString path = dir.filePath(QString("b%1.xlsx").arg(c.rows));
        QString error;
        ASSERT_TRUE(x.save(path, &error)) << error.toStdString();
        const QHash<QString, XlsxCell> cells = xlsxSheet(path);
        // The flag is true for a text cell and false for a number. Column headings stand in row 4,
        // so data starts in row 5.
        expectXlsxCells(cells, {{"A1", true, "Inventory Balances"},
                                {"A2", true,
                                 "From " + ctx.FYStart.toString("MMMM dd, yyyy") + " To " +
                                     day(90).toString("MMMM dd, yyyy")},
                                {"A4", true, "Item Code"},
                                {"I4", true, "Value"}});
        if (c.rows == 1) {
            expectXlsxCells(cells, {{"A5", true, "00010001"},
                                    {"C5", false, "0"},
                                    {"D5", false, "3"},
                                    {"F5", false, "3"},
                                    {"H5", false, "0.13"},
                                    {"I5", false, "0.38"},
                                    {"C7", true, "Total Value of Inventory in Hand  Rs"},
                                    {"I7", false, "0.38"}});
        } else {
            // With no rows, a total two rows under the headings would land in row 6, so that is
            // where its absence is checked.
            EXPECT_FALSE(cells.contains("A5"));
            EXPECT_FALSE(cells.contains("C6"));
            EXPECT_FALSE(cells.contains("I6"));
        }
    }
}

} // namespace
