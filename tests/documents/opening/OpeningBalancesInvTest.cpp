/*
 * Drives the opening stock window through typed cells, key presses and button clicks, then
 * compares what it shows with what StockFlow holds. The fixture puts the item masters in, picks
 * Main Store and reloads the item list before a test opens the window. In the tests, cell() and
 * box() read the screen while rows() reads the database, so an unsaved edit can be told from a
 * stored line. Both rows() and the window work from the year in ctx, so a test that changes the
 * year must do it before opening the window.
 */
#include "documents/opening/OpeningBalancesInv.h"

#include "data/KeptBalances.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningStore.h"
#include "documents/opening/OpeningTestData.h"
#include "documents/stock/StockTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "support/MsgRecorder.h"
#include "ui/MatchCombo.h"

#include <QComboBox>
#include <QLabel>

void registerAllWindows(WindowRegistry& registry);

using L = SaleInvoiceLine;

namespace {

class OpeningBalancesInvTest : public DocumentWindowFixture<OpeningBalancesInv>
{
protected:
    // The masters go in before the item list is reloaded, or the codes typed in the tests would
    // not be in the list. A failed reload is fatal here and keeps the test body from running.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        StockTestData::addMasters(db);
        ctx.SLocation = StockTestData::MainStore;
        ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    }
    // Joins the columns with ":" and the rows with "|", so "2:1:0002:5:5:2:10:10" is location 2,
    // Serial 1, item 0002, quantity 5, rate 2 and value 10. The year in ctx must have an opening
    // transaction, since the optional is dereferenced directly.
    std::string rows() const
    {
        return joinedRows(
            QStringLiteral("SELECT LocationID, Serial, ItemCode, Crtn, StockIn, Rate, GrossAmt, "
                           "ItemValue FROM StockFlow WHERE TranNo = %1 ORDER BY LocationID, Serial")
                .arg(*OpeningStore::openingTranNo(db, ctx.FYID)));
    }
    // The click gives the box the focus and selectAll makes the typed name replace the old one
    // instead of being added to it.
    void chooseLocation(const QString& name) const
    {
        QLineEdit* box = get<MatchCombo>("LocationList")->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        type(name);
    }
};

} // namespace

// Stock typed at two locations, each saved with one Ctrl+S: each location numbered on its own,
// a second save at one leaving the other alone, and the kept balances agreeing.
TEST_F(OpeningBalancesInvTest, StockTypedAtTwoLocationsIsSavedPerLocation)
{
    WindowRegistry registry;
    registerAllWindows(registry);
    for (const char* name : {"OpeningBalancesInv", "OpeningFYInv"})
        ASSERT_TRUE(registry.find(name)) << name;

    // Stands before the window opens, so that the empty check further down covers each step up to
    // there, the refused quantity included.
    MsgRecorder msgs;
    open();
    EXPECT_EQ(w->windowTitle(), "Inventory Opening Balances");
    EXPECT_EQ(get<MatchCombo>("LocationList")->currentText(), "Main Store");

    typeCell(0, L::ItemCode, "0001");
    EXPECT_EQ(cell(0, L::ItemName).toString(), "Hammer (Acme)");
    typeCell(0, L::Crtn, "12");
    typeCell(0, L::Rate, "10");
    typeCell(1, L::ItemCode, "0002");
    typeCell(1, L::Crtn, "-3"); // refused: an opening quantity has no sign
    EXPECT_DOUBLE_EQ(cell(1, L::Crtn).toDouble(), 0);
    typeCell(1, L::Crtn, "4");
    // 12 + 4 cartons, and 12 x 10 + 4 x 2 = 128. The rate of 2 was not typed; it came with item
    // 0002.
    EXPECT_EQ(box("TCtn"), "16.00");
    EXPECT_EQ(box("GrTot"), "128.00");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rows(), "1:1:0001:12:12:10:120:120|1:2:0002:4:4:2:8:8");

    chooseLocation("Back Store");
    // A total of zero shows that the grid now holds Back Store's lines; Main Store's 16 would
    // still stand here otherwise.
    EXPECT_EQ(box("TCtn"), "0.00");
    typeCell(0, L::ItemCode, "0002");
    typeCell(0, L::Crtn, "5");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rows(), "1:1:0001:12:12:10:120:120|1:2:0002:4:4:2:8:8|2:1:0002:5:5:2:10:10");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    // The kept balance covers both locations: 4 at Main Store and 5 at Back Store.
    EXPECT_DOUBLE_EQ(KeptBalances::item(db, ctx.FYID, "0002").qtyIn, 9);

    // Back at the main store, its first line removed: the other is renumbered, Back Store kept.
    chooseLocation("Main Store");
    EXPECT_EQ(box("TCtn"), "16.00");
    clickCell(0, L::ItemName);
    grid()->removeLine(0);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rows(), "1:1:0002:4:4:2:8:8|2:1:0002:5:5:2:10:10");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    // Print saves an unsaved edit first and prints the location as stored; the imports then wait
    // for the next Save or Cancel.
    typeCell(0, L::Crtn, "6");
    // Must exist before the click, because the preview is made while the click is handled.
    PreviewRecorder previews;
    click("PrintBill");
    // No Ctrl+S came between the edit and the click, so the stored 6 was saved by Print itself; 6
    // x 2 gives the 12.00 on the page.
    EXPECT_EQ(rows(), "1:1:0002:6:6:2:12:12|2:1:0002:5:5:2:10:10");
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(previews.documents[0].pages.value(0).find("TotValue")->text, "12.00");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("ImportBttn")->isEnabled());
    click("CancelBttn");
    EXPECT_TRUE(get<QPushButton>("ImportBttn")->isEnabled());
}

// "Import Items" asks first, then adds a line per stock item after the lines already there,
// service items left out; nothing is written until Save.
TEST_F(OpeningBalancesInvTest, ImportItemsAddsALinePerStockItemAfterTheTypedOnes)
{
    db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, \"Status\", ValuationType, CatID) VALUES "
            "('S01', 'Fitting', 'Job', 0, 1, 'Service')");
    MsgRecorder msgs;
    open();
    typeCell(0, L::ItemCode, "0002");
    typeCell(0, L::Crtn, "4");

    // The answer is set ahead of the click, since the question is asked and answered inside it.
    msgs.answer(Msg::Answer::No);
    click("ImportBttn");
    EXPECT_TRUE(cell(1, L::ItemCode).isNull());

    msgs.answer(Msg::Answer::Yes);
    click("ImportBttn");
    ASSERT_EQ(msgs.titles(), (QStringList{"Import Confirmation", "Import Confirmation"}));
    QStringList codes;
    // Four rows are read to cover the typed line, two imported ones and the blank after them. 0002
    // appears twice because the import does not merge with a line already typed.
    for (int r = 0; r < 4; ++r)
        codes << cell(r, L::ItemCode).toString();
    EXPECT_EQ(codes, (QStringList{"0002", "0001", "0002", ""}));
    EXPECT_DOUBLE_EQ(cell(1, L::Rate).toDouble(), 8); // the purchase price
    // One typed and two imported lines, with the spare rows still below them for more typing.
    EXPECT_EQ(grid()->lines()->rowCount(), 3 + OpeningBalancesInv::SpareRows);
    EXPECT_EQ(rows(), "");

    press(Qt::Key_S, Qt::ControlModifier);
    // Imported lines are stored even with a quantity of 0. The typed 0002 took rate 2 but the
    // imported one 3, so the two ways of adding an item do not take the same price.
    EXPECT_EQ(rows(), "1:1:0002:4:4:2:8:8|1:2:0001:0:0:8:0:0|1:3:0002:0:0:3:0:0");
}

// More of an item issued than held in the year before: the import carries the negative quantity,
// the window says which line came negative, and one Ctrl+S saves it as it came.
TEST_F(OpeningBalancesInvTest, ANegativeStockCarriedFromTheYearBeforeIsSaidAndSavedAsItCame)
{
    // Kept aside because ctx moves to the new year below.
    const int source = ctx.FYID;
    const qint64 sale = OpeningTestData::post(db, source, 32, 1, ctx.FYStart.addDays(3), {});
    // 4 issued with nothing received leaves 0001 at -4, while 0002 gets 5 at the other location,
    // so one import carries both signs and both locations.
    OpeningTestData::stockLine(db, sale, "0001", StockTestData::MainStore, 0, 4, 20);
    const qint64 bill = OpeningTestData::post(db, source, 22, 1, ctx.FYStart.addDays(4), {});
    OpeningTestData::stockLine(db, bill, "0002", StockTestData::BackStore, 5, 0, 10);
    // Starts the day after the source year ends, as the import takes balances from the year just
    // before.
    const int target = FinancialYearStore::addYear(db, ctx.FYEnd.addDays(1), ctx.FYEnd.addYears(1), 1);
    const QString sourceName =
        db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {source}).toString();
    Session::fillContext(ctx, db, 1, target);
    ctx.SLocation = StockTestData::MainStore;
    MsgRecorder msgs;
    open();
    EXPECT_FALSE(get<QLabel>("NegativeLbl")->isVisible());
    // The import dialog is modal and holds up the click that opens it, so the steps inside it are
    // queued first and run from the dialog's own event loop. The ASSERT_TRUE leaves just the
    // lambda, not the test.
    QTimer::singleShot(0, [sourceName] {
        auto* dialog = qobject_cast<OpeningFYImport*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* years = dialog->findChild<QComboBox*>("FinYearList");
        years->setFocus();
        QTest::keyClicks(years->lineEdit(), sourceName);
        QTest::mouseClick(dialog->findChild<QPushButton*>("ImportBttn"), Qt::LeftButton);
    });
    click("ImportBal");
    // The closed dialog had the activation; the window needs it back before Ctrl+S is pressed.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(msgs.texts(), QStringList{"Are you sure, you want to import items balances?"});
    EXPECT_DOUBLE_EQ(cell(0, L::Crtn).toDouble(), -4);
    QLabel* negative = get<QLabel>("NegativeLbl");
    EXPECT_TRUE(negative->isVisible());
    EXPECT_EQ(
        negative->text(),
        "Negative stock carried from the year before, kept as it came: 0001 Hammer at Main Store: -4.00.");

    press(Qt::Key_S, Qt::ControlModifier);
    // Still just the import question, so the save raised no message about the negative line.
    EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(" / ").toStdString();
    // Main Store's line went from its imported Serial to 1, while Back Store's keeps Serial 0,
    // because the save renumbers the location on screen and leaves the other as imported.
    EXPECT_EQ(rows(), "1:1:0001:-4:-4:5:-20:-20|2:0:0002:5:5:2:10:10");
    EXPECT_TRUE(negative->isVisible());
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}
