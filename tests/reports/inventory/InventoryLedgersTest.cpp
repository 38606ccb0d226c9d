/*
 * Exercises the item ledger window from choosing an item to the grid, the printed bin card and the
 * workbook, with a sample item book in the database. The tests type and click as a user would,
 * then compare lines, running balances and totals with figures that must agree across all three
 * outputs. They also cover the two ways the window is linked to others: a ledger line opens its
 * document's window, and another window can hand over an item through shared context fields before
 * this one opens. Recorders stand in for the host, the preview and the file opener.
 */
#include "reports/inventory/InventoryLedgers.h"

#include "print/PrintRecorders.h"
#include "reports/common/ItemLedgerLink.h"
#include "reports/inventory/ItemBook.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/OneWindowFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InventoryLedgersTest : public OneWindowFixture<InventoryLedgers>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = ItemBook::sample();
        book.write(db, ctx.FYID, ctx.FYStart);
        // The cached item list is reloaded after the book is written; a list loaded earlier would
        // not know the sample's items, and the window would refuse them.
        CachedLists::reloadInvList(ctx);
        ctx.Host = &host;
        ctx.CurrencySymbol = "Rs.";
    }
    void open() { openWindow(1100, 600); }
    // Ctrl+A selects the old text so that typing replaces it, and Tab finishes the entry. An empty
    // code types nothing and so leaves old text in place; it works only while the box is still
    // empty.
    void chooseItem(const QString& code)
    {
        QTest::mouseClick(child<QLineEdit>("ICode"), Qt::LeftButton);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(code);
        pressKey(Qt::Key_Tab);
    }
    // Clicks only when the state differs, so a test can ask for a state without knowing the
    // current one. The click aims at the left edge, where the indicator is.
    void tick(const char* option, bool on)
    {
        auto* box = child<QCheckBox>(option);
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    // Days count from zero at the year's first day: setPeriod(4, 12) runs from the fifth day to
    // the thirteenth, both relative to FYStart.
    void setPeriod(int fromDay, int toDay)
    {
        tick("DateOpt", true);
        child<QDateEdit>("LedgerDt0")->setDate(ctx.FYStart.addDays(fromDay));
        child<QDateEdit>("LedgerDt1")->setDate(ctx.FYStart.addDays(toDay));
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QTableView* grid() const { return child<QTableView>("DetailGrid"); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }

    ItemBook book;
    RecordingHost host;
    PreviewRecorder previews;
};

// The user picks the item, a location and a period and presses Display: brought
// forward, the lines with their running balance, and the totals.
TEST_F(InventoryLedgersTest, DisplayShowsBroughtForwardLinesAndTotals)
{
    open();
    // Part of the name typed, the row taken from the list with Down and Return.
    QTest::mouseClick(child<QLineEdit>("ICode"), Qt::LeftButton);
    // A lower-case part of the name is enough to find the item, and the list then offers the code
    // with the name in brackets.
    typeKeys("peanut");
    auto* list = child<QListWidget>("ItemCodeList");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), QStringList{"FOOD010001  (Salted Peanuts)"});
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(text("ICode"), "FOOD010001");
    EXPECT_EQ(text("IName"), "Salted Peanuts");
    tick("LocationOpt", true);
    pickText(child<QComboBox>("LocationList"), "Main Store", PickBy::Keys);
    setPeriod(4, 12);
    click("ViewBttn");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    // At the main store: 100 opening and 50 bought before the fifth day.
    EXPECT_EQ(text("OBLbl1"), "Balance Brought Forward");
    EXPECT_EQ(text("OBLbl2"), "150.00");
    ASSERT_EQ(grid()->model()->rowCount(), 6);
    // Date, number, party, location, in, out, unit, rate, gross, discount, net,
    // balance.
    EXPECT_EQ(cell(0, 0), ctx.FYStart.addDays(5).toString("dd-MM-yy"));
    EXPECT_EQ(cell(0, 1), "SI 9");
    EXPECT_EQ(cell(0, 2), "Party 9");
    EXPECT_EQ(cell(0, 3), "Main Store");
    EXPECT_EQ(cell(0, 4), "") << "an empty side shows empty";
    EXPECT_EQ(cell(0, 5), "30.00");
    // 150 brought forward less 30 out gives 120: the running balance starts from the brought
    // forward figure, not from zero.
    EXPECT_EQ(cell(0, 11), "120.00");
    EXPECT_EQ(cell(1, 1), "SI 1") << "written later on the same day";
    EXPECT_EQ(cell(5, 1), "RIA 6");
    EXPECT_EQ(cell(5, 11), "96.00");
    EXPECT_EQ(text("TotalIn"), "5.00");
    EXPECT_EQ(text("TotalOut"), "59.00");
    // The totals cover the period alone, and the balance joins them to the start: 150 + 5 - 59 =
    // 96, the same as the last line's balance.
    EXPECT_EQ(text("Balance"), "96.00");
    EXPECT_EQ(text("TtlLbl"), "Totals") << "quantities carry no currency";
    EXPECT_FALSE(list->isVisible()) << "the list is hidden before the result shows";

    // Every location, the whole year: nothing brought forward, the opening first.
    tick("LocationOpt", false);
    tick("DateOpt", false);
    click("ViewBttn");
    EXPECT_EQ(text("OBLbl1"), "");
    ASSERT_EQ(grid()->model()->rowCount(), 11);
    EXPECT_EQ(cell(0, 1), "OB 1");
    // Without a period the opening stock is a line of its own and counts in the total: 197 in less
    // 59 out gives 138.
    EXPECT_EQ(text("TotalIn"), "197.00");
    EXPECT_EQ(text("TotalOut"), "59.00");
    EXPECT_EQ(text("Balance"), "138.00");
}

TEST_F(InventoryLedgersTest, EachButtonRefusesNoItemAndAnUnknownLocation)
{
    // An inactive item is offered by the list but is no item of the cached list.
    db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, CatID, SubCatID, BrandID, Status)"
            " VALUES ('FOOD010003', 'Old Crisps', 'Pcs', 'FOOD', 'FOOD01', 1, 1)");
    // The reload comes after the insert, so the item's absence from the cached list is due to its
    // status and not to a stale list.
    CachedLists::reloadInvList(ctx);
    open();
    // The item cases cover nothing typed, part of a name, an unknown code and an inactive item.
    // The empty code must stay first, because chooseItem cannot clear a filled box. The location
    // cases use a valid item, so only the location is left to refuse.
    const struct
    {
        const char* button;
        const char* code;
        bool badLocation;
        const char* title;
        const char* text;
    } cases[] = {
        {"ViewBttn", "", false, "Invalid Item", "Select a valid inventory item to view ledger."},
        {"PrintBttn", "peanut", false, "Invalid Item", "Select a valid inventory item to print ledger."},
        {"ExcelBttn", "FOOD019999", false, "Invalid Item", "Select a valid inventory item to view ledger."},
        {"ViewBttn", "FOOD010003", false, "Invalid Item", "Select a valid inventory item to view ledger."},
        {"ViewBttn", "FOOD010001", true, "Invalid Location", "Select a correct location of inventory."},
        {"PrintBttn", "FOOD010001", true, "Invalid Location", "Select a correct location of inventory."},
    };
    OpenerRecorder opened;
    // One window serves all cases, so each round sets both the item and the location option again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.code);
        msgs.clear();
        chooseItem(c.code);
        tick("LocationOpt", c.badLocation);
        if (c.badLocation) {
            // The location is typed into the combo's own edit field, replacing what the previous
            // case left, because a name outside the list cannot be picked.
            QTest::mouseClick(child<QComboBox>("LocationList")->lineEdit(), Qt::LeftButton);
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeKeys("Nowhere");
        }
        click(c.button);
        // Comparing whole lists also proves that exactly one message came up.
        EXPECT_EQ(msgs.titles(), QStringList{c.title});
        EXPECT_EQ(msgs.texts(), QStringList{c.text});
        // Leaving the box with Tab and clicking a button both move the focus away, so finding it
        // on ICode shows that the refusal brought it back.
        if (!c.badLocation)
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("ICode"));
    }
    // Checked once after the loop: the recorders are not cleared between rounds, so output from
    // any refused case would still be here.
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// A double-click or Return on a line opens its document's window after that
// window's right; the year's opening stock brings up the inventory opening
// balances without a document.
TEST_F(InventoryLedgersTest, ALineOpensItsDocumentAfterItsRight)
{
    open();
    // Before any ledger is built there is no line to open.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(host.broughtUp.isEmpty());
    chooseItem("FOOD010001");
    click("ViewBttn");
    ASSERT_EQ(grid()->model()->rowCount(), 11);
    // Selects the line with a plain click before the double-click, at the centre of its party cell
    // in viewport coordinates.
    auto doubleClick = [&](int row) {
        const QRect at = grid()->visualRect(grid()->model()->index(row, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at.center());
    };
    // Each row gives a line of the eleven-line ledger, the window it must bring up, the right that
    // guards it, and whether a document number is handed over.
    const struct
    {
        int row;
        const char* window;
        int right;
        bool handsOver;
    } cases[] = {{0, "OpeningBalancesInv", 24, false}, {2, "PurchaseBillsSimple", 59, true},
                 {3, "SaleInvoicesSimple", 94, true},  {5, "SaleReturns", 100, true},
                 {6, "PurchaseReturns", 62, true},     {7, "InventoryTransfers", 128, true},
                 {9, "AddInventory", 144, true},       {10, "ReduceInventory", 144, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The previous round ended as user 2 with a right withheld, so the login is restored
        // before the allowed half of the check.
        loginAs(1);
        host.broughtUp.clear();
        // Both fields start with values opposite to those expected, so the window has to write
        // them. For the opening stock that means 77 must become 0 and LOpen must turn from true to
        // false.
        ctx.LedgerRef = 77;
        ctx.LOpen = !c.handsOver;
        doubleClick(c.row);
        EXPECT_EQ(host.broughtUp, QStringList{c.window});
        EXPECT_EQ(ctx.LOpen, c.handsOver);
        if (c.handsOver)
            EXPECT_EQ(ctx.LedgerRef, window->ledgerModel()->value(c.row, "TranNo").toLongLong());
        else
            EXPECT_EQ(ctx.LedgerRef, 0);

        // An operator without that right is told, and nothing opens.
        db.exec("UPDATE userrights SET Operator1 = 0");
        // A 1 here withholds the right and a 0 leaves it open. With every other right open, the
        // refusal shows that this window depends on exactly the right named in the case.
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {c.right});
        loginAs(2);
        host.broughtUp.clear();
        msgs.clear();
        // Keys go to the focused widget, so the grid needs both the focus and a current line
        // before Return. This half also covers opening by keyboard, where the first used the
        // mouse.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(c.row, 1));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
        EXPECT_TRUE(host.broughtUp.isEmpty());
    }
}

// Print previews the bin card of the run it has just made; Excel writes the
// same lines.
TEST_F(InventoryLedgersTest, PrintAndExcelCarryTheLedgerAsShown)
{
    OpenerRecorder opened;
    open();
    chooseItem("FOOD010001");
    tick("LocationOpt", true);
    pickText(child<QComboBox>("LocationList"), "Back Store", PickBy::Mouse);
    setPeriod(0, 30);
    // Print is pressed without Display before it, so the run must come from the print button
    // itself.
    click("PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1) << msgs.texts().join('|').toStdString();
    // The texts are gathered over every page, so a location label repeated on a second page would
    // show up as an extra entry.
    QStringList balances, location;
    for (const Print::Page& p : previews.documents[0].pages) {
        for (const Print::PageItem* i : p.named("balance"))
            balances << i->text;
        for (const Print::PageItem* i : p.named("LocLbl"))
            location << i->text;
    }
    EXPECT_EQ(location, QStringList{"Inventory Location: Back Store"});
    // From 20 brought forward, 15 in makes 35 and 7 more makes 42. The brought forward figure
    // itself is not among the items named "balance".
    EXPECT_EQ(balances, (QStringList{"35.00", "42.00"}));
    EXPECT_EQ(text("Balance"), "42.00");

    click("ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1) << msgs.texts().join('|').toStdString();
    const auto c = xlsxSheet(opened.paths[0]);
    // Row 5 holds the brought forward balance, rows 6 and 7 the lines, row 9 the totals: 20 + 22 =
    // 42. The period starts on the year's first day, yet the opening stock is still brought
    // forward and not listed as a line.
    expectXlsxCells(c, {{"A1", true, "Salted Peanuts"},
                        {"D5", true, "Balance Brought Forward"},
                        {"L5", false, "20"},
                        {"B6", true, "IT 5"},
                        {"L7", false, "42"},
                        {"E9", false, "22"},
                        {"L9", false, "42"}});
    QFile::remove(opened.paths[0]);
}

// Without a period the print and the sheet name today as the ledger's end, or the year's last
// day once the year is over.
TEST_F(InventoryLedgersTest, WithoutAPeriodTheEndIsTodayOrTheYearsLastDay)
{
    OpenerRecorder opened;
    const QDate today = QDate::currentDate();
    // The date shown is the earlier of today and the year's end: an end 30 days ahead gives today,
    // an end 3 days ago gives that day.
    const struct
    {
        const char* name;
        QDate yearEnd;
        QDate shown;
    } cases[] = {{"the year runs on", today.addDays(30), today},
                 {"the year is over", today.addDays(-3), today.addDays(-3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, so that everything it takes from the year already sees the
        // changed end.
        ctx.FYEnd = c.yearEnd;
        previews.documents.clear();
        opened.paths.clear();
        open();
        chooseItem("FOOD010001");
        click("PrintBttn");
        click("ExcelBttn");
        ASSERT_EQ(previews.documents.size(), 1);
        ASSERT_EQ(opened.paths.size(), 1);
        // The locale is fixed to English so that the expected month name does not depend on the
        // machine's settings.
        const QString end = QLocale(QLocale::English).toString(c.shown, "MMMM dd, yyyy");
        QStringList shown;
        for (const Print::PageItem* i : previews.documents[0].pages.first().named("BinDate"))
            shown << i->text;
        // The printed text has two spaces before the date while the sheet's title has one; both
        // are compared exactly.
        EXPECT_EQ(shown, QStringList{"Ledger For The Period Ended On  " + end});
        expectXlsxCells(xlsxSheet(opened.paths[0]), {{"A2", true, "Ledger For The Period Ended On " + end}});
        QFile::remove(opened.paths[0]);
        // The next round needs a new window, built under its own year end.
        window.reset();
    }
}

// Opened for an item by another window: the whole year at every location,
// whatever the loaded window showed before.
TEST_F(InventoryLedgersTest, AnItemHandedOverIsShownForTheWholeYear)
{
    open();
    // Another item and a two-day period are shown first, so that anything remembered from this
    // window would be visible in the next one.
    chooseItem("FOOD010002");
    setPeriod(0, 1);
    click("ViewBttn");
    window.reset();

    // The hand-over is prepared before the window opens: the code in BalCodeRef and BOpen to
    // announce it. LOpen is raised as well to show that opening clears both flags, so the same
    // item is not taken up again later.
    ctx.BalCodeRef = "FOOD010001";
    ctx.BOpen = true;
    ctx.LOpen = true;
    open();
    EXPECT_FALSE(ctx.BOpen);
    EXPECT_FALSE(ctx.LOpen);
    EXPECT_EQ(text("ICode"), "FOOD010001");
    EXPECT_FALSE(child<QCheckBox>("DateOpt")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("LocationOpt")->isChecked());
    // No button was pressed, so these rows come from opening alone. They match the unfiltered
    // Display of the same item: eleven lines and a balance of 138.00.
    EXPECT_EQ(grid()->model()->rowCount(), 11);
    EXPECT_EQ(text("Balance"), "138.00");
}

} // namespace
