/*
 * Drives the sale and purchase report windows the way a user would: ticking filters, typing values
 * and pressing View, Print and Excel. The windows check the ticked filters first and run the query
 * once all pass, so the tests look both at the message shown and at the rows left in the grid.
 * Recorders stand in for the preview, the file opener and the host window, which lets a test see
 * what would have been opened. The fixture prepares the book, the regions and the cached account
 * list before a window is made, since the windows read all three.
 */
#include "reports/trade/TradeRegisterWindow.h"
#include "reports/trade/TradeSummaryWindow.h"

#include "reports/common/TradeTestData.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/SaleRegions.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// Declared by hand because the test calls it directly. It must keep the same signature as the
// definition, or the link fails.
void registerTradeReportWindows(WindowRegistry& registry);

namespace {

class TradeWindowsTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        // The book comes first, since the deletion and the regions work on its rows. The account
        // list is read from the database into ctx, so it has to be loaded before a window looks up
        // a party in it.
        DbFixture::SetUp();
        book = TradeTestData::make(db, ctx);
        // A sale always posts to its customer's account, which the chart then keeps: the sale of
        // a customer missing from it cannot come from the program (its totals would count it).
        db.exec("DELETE FROM Transactions WHERE partycode2 = 12009999");
        addSaleRegions(db);
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
    }
    void TearDown() override
    {
        // The host belongs to this fixture, so ctx lets go of it before the rest of the teardown
        // runs.
        ctx.Host = nullptr;
        WindowFixture::TearDown();
    }

    // Reads one named field down the loaded rows, in grid order. It goes through the model, so the
    // result is free of the grid's own formatting.
    std::string column(const PagedRowsModel* m, const char* field) const
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->value(r, field).toString();
        return out.join('|').toStdString();
    }

    TradeTestData::Book book;
    RecordingHost host;
};

// Every ticked filter is tested in its order, each with its own words (Print's own for the party
// and the employee), and nothing runs until all pass; then the rows are those all of them keep.
TEST_F(TradeWindowsTest, TheSaleSummaryChecksEachTickedFilterInOrderThenListsWhatTheyKeep)
{
    TradeSummaryWindow w(ctx, TradeSide::Sale);
    w.show();
    QApplication::setActiveWindow(&w);
    // The window lists the year as soon as it opens, with no press of View. The amount is 110 + 50
    // - 19 + 200 = 341, so the return is already subtracted.
    EXPECT_EQ(column(w.model(), "TranRefShort"), "SI 1|SI 2|SR 1|SI 3");
    EXPECT_EQ(text(w, "TIn"), "341.00");
    EXPECT_EQ(text(w, "TGr"), "315.00");
    EXPECT_EQ(text(w, "TC"), "11.00");
    EXPECT_TRUE(child<QLineEdit>(w, "TEx")->isHidden());
    // A filter's input stays disabled until its box is ticked, and the sub region's box waits for
    // the main region's.
    EXPECT_FALSE(child<QLineEdit>(w, "ACodeTxt")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isEnabled());
    EXPECT_EQ(child<QDateEdit>(w, "DateFrom")->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(child<QDateEdit>(w, "DateTo")->maximumDate(), QDate(2030, 12, 31));

    // Ticked in number order because SelectionOpt7 cannot be clicked until SelectionOpt6 is on.
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt2", "SelectionOpt3",
                            "SelectionOpt4", "SelectionOpt5", "SelectionOpt6", "SelectionOpt7"})
        click(w, opt);
    // Every filter now starts out wrong, so the message shown tells which check comes first.
    // ACodeTxt is left untouched, which is already an invalid party.
    for (const char* box :
         {"SubList", "RegionList1", "RegionList2", "SectorList", "EmpDeptt", "EmployeeList"})
        typeInto(w, box, "Nothing");
    child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart.addDays(3));
    child<QDateEdit>(w, "DateTo")->setDate(ctx.FYStart.addDays(1));

    // Each step gives the wording for View, the wording for Print, the box at fault and a value
    // that passes. The order is the order of the checks: if two of them were swapped, the wrong
    // message would come up. Names typed in another case, such as retail and sales, are accepted.
    const QList<CheckStep> steps{
        {"Invalid Customer Type / Select a valid customer type to view report",
         "Invalid Customer Type / Select a valid customer type to view report", "SubList", "retail"},
        {"Invalid Party / Select a valid party to view report",
         "Invalid Party / Select a valid party to print report", "ACodeTxt", "12001001"},
        {"Invalid Region / Select a valid region to view report",
         "Invalid Region / Select a valid region to view report", "RegionList1", "East"},
        {"Invalid Region / Select a valid region to view report",
         "Invalid Region / Select a valid region to view report", "RegionList2", "East One"},
        {"Invalid Sector / Select a valid sector to view report",
         "Invalid Sector / Select a valid sector to view report", "SectorList", "Grocers"},
        {"Invalid Department / Select a valid department to view report",
         "Invalid Department / Select a valid department to view report", "EmpDeptt", "sales"},
        {"Invalid Employee / Select a valid employee to view report",
         "Invalid Employee / Select a valid employee to print report", "EmployeeList", "Ann"},
    };
    PreviewRecorder previews;
    // The condition holds while the grid still shows all four documents, which means that no
    // refused press has run the query.
    walkChecks(w, steps, [&w] { return w.model()->rowCount() == 4; });
    // With every other filter now valid, the reversed dates are what is left to refuse, so the
    // period is checked last.
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Period / The period's first date is after its last date");
    EXPECT_TRUE(previews.documents.isEmpty());

    // Messages pile up over the test, so success is shown by a count that has not moved.
    const qsizetype told = msgs.calls().size();
    child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart.addDays(1));
    child<QDateEdit>(w, "DateTo")->setDate(ctx.FYStart.addDays(2));
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    // All eight filters apply together here and leave one document.
    EXPECT_EQ(column(w.model(), "TranRefShort"), "SI 1");
    EXPECT_EQ(text(w, "TIn"), "110.00");

    // Unticking the main region unticks the sub region; a disabled filter's value is ignored.
    click(w, "SelectionOpt6");
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isEnabled());
    // Only the customer type and the period stay ticked. The unticked boxes keep their text, yet
    // SR 1 and SI 3 come back: 110 - 19 + 200 = 291.
    click(w, "SelectionOpt5");
    click(w, "SelectionOpt1");
    click(w, "SelectionOpt4");
    click(w, "SelectionOpt0");
    click(w, "ViewBttn");
    EXPECT_EQ(column(w.model(), "TranRefShort"), "SI 1|SR 1|SI 3");
    EXPECT_EQ(text(w, "TIn"), "291.00");

    // The return row opens its own document.
    auto* grid = child<QTableView>(w, "DetailGrid");
    // The grid needs the focus and a current row before the key press. Row 1 is SR 1.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(host.broughtUp, QStringList{"SaleReturns"});
    // The document number travels through ctx.LedgerRef, so it must be that of the chosen row and
    // not of the first one.
    EXPECT_EQ(ctx.LedgerRef, w.model()->value(1, "TranNo").toLongLong());
}

// The purchase register lists bills and returns line by line, signed, prints them by type with
// the net total and exports the same rows.
TEST_F(TradeWindowsTest, ThePurchaseRegisterPrintsAndExportsTheLinesItShows)
{
    TradeRegisterWindow w(ctx, TradeSide::Purchase);
    w.show();
    QApplication::setActiveWindow(&w);
    // Looked up with findChild because a null result is the expected answer.
    EXPECT_EQ(w.findChild<QCheckBox*>("SelectionOpt4"), nullptr);
    EXPECT_EQ(column(w.model(), "D1"), "10|9|7|R1");
    EXPECT_EQ(column(w.model(), "TotInAmt"), "150|300|40|-62");
    EXPECT_EQ(text(w, "TIn"), "428.00");
    // The amount before discount, 5 more than the net of 428.
    EXPECT_EQ(text(w, "TEx"), "433.00");

    // A refused Print must name the vendor type. The recorder is made afterwards, so it counts the
    // accepted Print alone.
    click(w, "SelectionOpt2");
    typeInto(w, "SubList", "Nobody");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Vendor Type / Select a valid vendor type to view report");
    typeInto(w, "SubList", "Local Vendors");

    PreviewRecorder previews;
    click(w, "PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(ctx.SaleOrPurchase, 1);
    // Print applied the filter by itself, without View, so the grid and the paper show the same
    // lines.
    EXPECT_EQ(column(w.model(), "D1"), "10|R1");
    // contains matches a whole text, so "62" is not satisfied by "-62" or "62.00". On paper the
    // return's amount is printed without a sign under its own heading while its quantity stays
    // -2.00, and the net is 150 - 62 = 88.
    const QStringList texts = previews.documents.first().texts();
    for (const char* t : {"Purchase Report Detail", "PURCHASES", "PURCHASE RETURNS", "10", "R1", "-2.00",
                          "150", "62", "150.00", "62.00", "88.00"})
        EXPECT_TRUE(texts.contains(t)) << t << "\n" << texts.join('|').toStdString();

    OpenerRecorder opened;
    click(w, "ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1);
    const auto cells = xlsxSheet(opened.paths.first());
    // The flag tells text cells from numeric ones: bill 10 stays text, quantity 6 is a number.
    // Unlike the printout, the sheet keeps the return's amount negative, so column J adds up to
    // 88.
    expectXlsxCells(cells, {{"A1", true, "REGISTER OF PURCHASES"},
                            {"A4", true, "Date"},
                            {"B5", true, "10"},
                            {"E5", false, "6"},
                            {"B6", true, "R1"},
                            {"E6", false, "-2"},
                            {"J6", false, "-62"},
                            {"J8", false, "88"}});
    // Row 7 stays blank between the last line and the totals.
    EXPECT_FALSE(cells.contains("A7"));
    QFile::remove(opened.paths.first());
}

// The four windows of the menu: each opens on the year with its own caption, heading, first
// column and totals, the sale side with its four filters more; the purchase summary tests its
// three filters in its own order.
TEST_F(TradeWindowsTest, EachMenuWindowOpensOnTheYearWithItsOwnColumnsAndChecks)
{
    struct Case
    {
        const char* name;
        const char* caption;
        const char* firstColumn;
        const char* partyColumn;
        QStringList totals;
        bool saleFilters;
        int rows;
    };
    // The summaries count documents and the registers count lines. The sale side has four
    // documents but five lines, since SI 1 holds two items.
    const QList<Case> cases{
        {"SaleReport",
         "Sale Report",
         "    Invoice No.",
         "Customer",
         {"TC", "TB", "TGr", "TD", "TFr", "TIn", "TEx"},
         true,
         4},
        {"PurchaseReport",
         "Purchase Report",
         "    Invoice No.",
         "Vendor",
         {"TC", "TB", "TGr", "TD", "TFr", "TIn", "TEx"},
         false,
         4},
        {"SaleReportRegister",
         "Sale Register",
         "  Invoice No.",
         "Customer",
         {"TEx", "TDisc", "TIn"},
         true,
         5},
        {"PurchaseReportRegister",
         "Purchase Register",
         "  Invoice No.",
         "Vendor",
         {"TEx", "TDisc", "TIn"},
         false,
         4},
    };
    // A registry of its own holds just what the function registers, so nothing set up elsewhere
    // can hide a missing entry.
    WindowRegistry registry;
    registerTradeReportWindows(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a missing name, because the entry is dereferenced right below.
        ASSERT_TRUE(registry.contains(c.name));
        EXPECT_EQ(registry.find(c.name)->kind, WindowRegistry::Kind::Child);
        // Made without a parent, so the test owns the window and destroys it at the end of each
        // round.
        std::unique_ptr<QWidget> w(registry.find(c.name)->make(ctx, nullptr));
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(child<QLabel>(*w, "Heading")->text(), c.caption);
        auto* grid = child<QTableView>(*w, "DetailGrid");
        // The grid pads its headings; the captions keep their own leading blanks.
        EXPECT_TRUE(grid->model()->headerData(0, Qt::Horizontal).toString().endsWith(c.firstColumn));
        EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString().trimmed(), c.partyColumn);
        EXPECT_EQ(grid->model()->rowCount(), c.rows);
        for (const QString& box : c.totals)
            EXPECT_NE(w->findChild<QLineEdit*>(box), nullptr) << box.toStdString();
        // Presence has to match the side exactly: the sale windows must have these inputs and the
        // purchase windows must not.
        EXPECT_EQ(w->findChild<QCheckBox*>("SelectionOpt4") != nullptr, c.saleFilters);
        EXPECT_EQ(w->findChild<QComboBox*>("RegionList1") != nullptr, c.saleFilters);
        EXPECT_EQ(child<QCheckBox>(*w, "SelectionOpt0")->text(), c.partyColumn);
    }

    std::unique_ptr<QWidget> w(registry.find("PurchaseReport")->make(ctx, nullptr));
    w->show();
    QApplication::setActiveWindow(w.get());
    // These tick the vendor, the employee and the vendor type, while the checks below run type,
    // vendor, employee. The order of the checks is therefore not the order of the boxes.
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt2"})
        click(*w, opt);
    typeInto(*w, "SubList", "None");
    typeInto(*w, "EmployeeList", "None");
    struct Step
    {
        const char* said;
        const char* box;
        QString value;
    };
    for (const Step& s :
         {Step{"Invalid Vendor Type / Select a valid vendor type to view report", "SubList", "local vendors"},
          Step{"Invalid Party / Select a valid party to view report", "ACodeTxt", "21001001"},
          Step{"Invalid Employee / Select a valid employee to view report", "EmployeeList", "ann"}}) {
        // Excel goes through the same checks as View. The last value is followed by View instead,
        // so this test writes no workbook.
        click(*w, "ExcelBttn");
        EXPECT_EQ(lastMessage(), s.said);
        typeInto(*w, s.box, s.value);
    }
    click(*w, "ViewBttn");
    // The registry hands out a plain QWidget, so the cast relies on this name being registered
    // with a trade report window.
    EXPECT_EQ(column(static_cast<TradeReportWindow*>(w.get())->model(), "D1"), "10|R1");
}

} // namespace
