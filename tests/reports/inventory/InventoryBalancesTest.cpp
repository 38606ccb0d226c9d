/*
 * Drives the inventory balances window through its own widgets, against a small book of four stock
 * movements written before each test. Each test opens the window, sets filters by mouse and keys,
 * presses a button, and reads the outcome from the grid, the total label, the print preview, the
 * workbook or the recorded messages. Messages, previews, opened files and windows brought up all
 * land in recorders, so a test can also prove that nothing happened. The expected quantities and
 * values come straight from the set-up's movements, so a change there changes the figures below.
 */
#include "reports/inventory/InventoryBalances.h"

#include "print/PrintRecorders.h"
#include "reports/inventory/BalancesBook.h"
#include "support/OneWindowFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class InventoryBalancesTest : public OneWindowFixture<InventoryBalances, BalancesBook>
{
public: // the cases' set-ups drive the window through these
    void SetUp() override
    {
        BalancesBook::SetUp();
        ctx.Host = &host;
        ctx.CurrencySymbol = "Rs";
        items();
        // The movements leave 7 of FOOD010001 (10 in, 3 out), 4 of FOOD010002 and 2 of TOOL010001.
        // They give two food items and one tool, so a category filter and a code range each select
        // a different pair.
        move(addDoc(11, day(-1).toString(Qt::ISODate)), "FOOD010001", 10, 0);
        move(addDoc(22, day(3).toString(Qt::ISODate)), "FOOD010002", 4, 0, 2);
        move(addDoc(22, day(3).toString(Qt::ISODate)), "TOOL010001", 2, 0);
        move(addDoc(32, day(4).toString(Qt::ISODate)), "FOOD010001", 0, 3);
    }
    void open() { openWindow(1000, 700); }
    void click(const char* name)
    {
        // The click goes near the top left corner because a radio button or check box may react
        // only over its indicator and text; the centre of a wide one can miss both.
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Types as a user would and leaves with Tab, so the window's handling of a finished entry
    // runs. The box is not emptied first, so use this on an empty one.
    void typeCode(const char* box, const QString& code)
    {
        QTest::mouseClick(child<QLineEdit>(box), Qt::LeftButton);
        typeKeys(code);
        pressKey(Qt::Key_Tab);
    }
    // Reads the displayed text, not the raw number, so expectations carry the two decimals. A cell
    // that does not exist also reads as empty, which is why the tests check the row count before
    // the cells.
    QString cell(int row, int column) const
    {
        return child<QTableView>("DetailGrid")->model()->index(row, column).data().toString();
    }
    int gridRows() const { return child<QTableView>("DetailGrid")->model()->rowCount(); }

    RecordingHost host;
    PreviewRecorder previews;
};

TEST_F(InventoryBalancesTest, OpensOnEveryItemFromTheYearsFirstDay)
{
    open();
    EXPECT_TRUE(child<QRadioButton>("AllOpt")->isChecked());
    for (const char* off :
         {"Cat", "SubTypeOpt", "SubList", "CodeFrom", "CodeTo", "AccFrom", "AccTo", "SubCat", "LocationList"})
        EXPECT_FALSE(child(off)->isEnabled()) << off;
    EXPECT_EQ(child<QDateEdit>("BalDt0")->date(), ctx.FYStart);
    const QDate today = QDate::currentDate();
    // The end date follows the real clock: today when it lies inside the year, otherwise the
    // year's last day, even if the year has not begun yet.
    EXPECT_EQ(child<QDateEdit>("BalDt1")->date(),
              today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(child<QLabel>("TtlLbl")->text(), "Total Value of Inventory in Hand  Rs");

    click("SelectOpt");
    EXPECT_TRUE(child("Cat")->isEnabled());
    EXPECT_TRUE(child("SubTypeOpt")->isEnabled());
    // A sub-category never stays chosen across a change of category.
    pickText(child<QComboBox>("Cat"), "Food", PickBy::Keys);
    click("SubTypeOpt");
    pickText(child<QComboBox>("SubList"), "FOOD02 name", PickBy::Mouse);
    // Two entries for Food against one for Tools below show that the list is refilled for the
    // chosen category, not merely cleared.
    EXPECT_EQ(child<QComboBox>("SubList")->count(), 2);
    pickText(child<QComboBox>("Cat"), "Tools", PickBy::Keys);
    EXPECT_EQ(child<QComboBox>("SubList")->currentText(), "");
    EXPECT_EQ(child<QComboBox>("SubList")->count(), 1) << "the tools' sub-categories";

    // Changing the mode must also switch off the inputs of the mode left behind, so the category
    // box is checked again here.
    click("RangeOpt");
    EXPECT_FALSE(child("Cat")->isEnabled());
    EXPECT_TRUE(child("CodeFrom")->isEnabled());
    EXPECT_TRUE(child("CodeTo")->isEnabled());
}

// Each button's checks, in its own order: the first that fails is told and
// takes the focus.
TEST_F(InventoryBalancesTest, ChecksStopAtTheFirstFailureInEachButtonsOrder)
{
    // One row per refusal: how to bring the window into the state, which button to press, and the
    // message and focus expected.
    struct Case
    {
        const char* what;
        // Takes the fixture as a parameter so that the table's lambdas need no capture. A TEST_F
        // body belongs to a derived class, which could not reach protected helpers through this
        // reference, hence the public section above.
        std::function<void(InventoryBalancesTest&)> set;
        const char* button;
        const char* title;
        const char* text;
        const char* focus; // null: the focus is not moved
    };
    // Leaves both category and sub-category unchosen. The first two cases share this state and
    // differ in the button: display complains about the sub-category, print about the category.
    auto selectWithSub = [](InventoryBalancesTest& t) {
        t.click("SelectOpt");
        t.click("SubTypeOpt");
    };
    // Turns on two filters without choosing in either, so the single brand message shows that
    // brand is checked before location.
    auto brandAndLocation = [](InventoryBalancesTest& t) {
        t.click("SelectSub");
        t.click("LocationOpt");
    };
    const Case cases[] = {
        {"sub-category first on display", selectWithSub, "ViewBttn", "Select Sub Inventory Category",
         "Select sub inventory category to view balances.", "SubList"},
        {"category first on print", selectWithSub, "PrintBttn0", "Select Category",
         "Select an inventory category to print balances.", "Cat"},
        {"category on display", [](InventoryBalancesTest& t) { t.click("SelectOpt"); }, "ExcelBttn",
         "Select Category", "Select an inventory category to view balances.", "Cat"},
        {"no first code", [](InventoryBalancesTest& t) { t.click("RangeOpt"); }, "ViewBttn",
         "Select Item Code", "Select item code to start from.", "CodeFrom"},
        {"an unknown last code",
         [](InventoryBalancesTest& t) {
             // The first code is a real one, so the check on it passes and the unknown last code
             // is what gets refused.
             t.click("RangeOpt");
             t.typeCode("CodeFrom", "FOOD010001");
             t.typeCode("CodeTo", "NOSUCH");
         },
         "PrintBttn1", "Select Item Code", "Select item code to end at.", "CodeTo"},
        {"brand before location", brandAndLocation, "ViewBttn", "Select Brand Name",
         "Select brand name to view balances.", "SubCat"},
        {"brand on print", brandAndLocation, "PrintBttn1", "Select Brand Name",
         "Select brand name to print balances.", "SubCat"},
        {"location",
         [](InventoryBalancesTest& t) {
             t.click("LocationOpt");
             t.child<QComboBox>("LocationList")->setEditText("Nowhere");
         },
         "ExcelBttn", "Select Location", "Select a correct location of inventory.", nullptr},
    };
    // Every case gets a new window, destroyed at the end of the round, so no option or typed code
    // carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.set(*this);
        // Drops whatever the set-up may have raised, so the count of one below belongs to the
        // button alone.
        msgs.clear();
        click(c.button);
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.titles().value(0), c.title);
        EXPECT_EQ(msgs.texts().value(0), c.text);
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget(), child(c.focus));
        else // where the click put it
            EXPECT_EQ(QApplication::focusWidget(), child(c.button));
        EXPECT_EQ(gridRows(), 0) << "nothing ran";
        EXPECT_TRUE(previews.documents.isEmpty());
        window.reset();
    }
}

TEST_F(InventoryBalancesTest, DisplayPrintAndExcelShowTheFiltersRows)
{
    OpenerRecorder opened;
    open();
    // Day 30 lies after the last movement on day 4. Left at its default, the end date would depend
    // on the day the test runs.
    child<QDateEdit>("BalDt1")->setDate(day(30));
    click("SelectOpt");
    pickText(child<QComboBox>("Cat"), "Food", PickBy::Keys);
    click("ViewBttn");
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 0), "FOOD010001");
    EXPECT_EQ(cell(0, 2), "10.00");
    EXPECT_EQ(cell(0, 4), "3.00");
    EXPECT_EQ(cell(0, 5), "7.00");
    // 7 in hand (10 in less 3 out) at 2.50 each make 17.50. FOOD010002 has stock but no cost, so
    // it adds nothing and the total stays 17.50.
    EXPECT_EQ(cell(0, 8), "17.50");
    EXPECT_EQ(cell(1, 8), "") << "an item without a cost has no value";
    EXPECT_EQ(child<QLabel>("InvValLbl")->text(), "17.50");

    // A print of the range without a Display before: the grid follows what was
    // printed.
    click("RangeOpt");
    typeCode("CodeFrom", "FOOD010002");
    // Both ends of the range are included: the two codes typed are exactly the two rows expected.
    typeCode("CodeTo", "TOOL010001");
    click("PrintBttn1");
    ASSERT_EQ(previews.documents.size(), 1) << msgs.texts().join('|').toStdString();
    EXPECT_TRUE(previews.documents[0].texts().contains("TOOL010001"));
    EXPECT_TRUE(previews.documents[0].texts().contains("Cost Rs"));
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(1, 0), "TOOL010001");
    // Only the 2 pieces of TOOL010001 carry a value, 10.00 each, so the total is 20.00.
    EXPECT_EQ(child<QLabel>("InvValLbl")->text(), "20.00");

    click("ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1) << msgs.texts().join('|').toStdString();
    expectXlsxCells(xlsxSheet(opened.paths[0]), {{"A5", true, "FOOD010002"},
                                                 {"A6", true, "TOOL010001"},
                                                 {"I6", false, "20"},
                                                 {"C8", true, "Total Value of Inventory in Hand  Rs"},
                                                 {"I8", false, "20"}});
}

// A double-click on a row opens that row's item in the item ledger; an empty grid opens nothing.
TEST_F(InventoryBalancesTest, ADoubleClickedRowOpensItsItemsLedger)
{
    open();
    auto* grid = child<QTableView>("DetailGrid");
    // The events go to the viewport because visualRect gives viewport coordinates and item views
    // take their mouse input there. The plain click first makes the row the pressed and current
    // one, as a real double-click would.
    auto doubleClickRow = [grid](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    doubleClickRow(0);
    EXPECT_TRUE(host.broughtUp.isEmpty()) << "nothing is shown before Display";

    child<QDateEdit>("BalDt1")->setDate(day(30));
    click("ViewBttn");
    const int shown = gridRows();
    ASSERT_GE(shown, 2);
    const QString second = cell(1, 0);
    // The second row is used so that a window which always handed over the first would fail.
    doubleClickRow(1);
    EXPECT_EQ(host.broughtUp, QStringList{"InventoryLedgers"});
    // The code and the BOpen flag are the hand-over: the ledger window reads them when it opens.
    EXPECT_EQ(ctx.BalCodeRef, second);
    EXPECT_TRUE(ctx.BOpen);
    EXPECT_EQ(gridRows(), shown) << "the balances keep their rows";
    EXPECT_EQ(cell(1, 0), second);
}

} // namespace
