/*
 * Drives the stock document windows with mouse and keys, as a user would, and compares what they
 * show with what reaches the database. A template fixture adds the test items and offers two
 * shared paths: typing two lines into the grid, and reopening the first saved document from the
 * Find list. The tests for adjustments and transfers then save, reload, print and try refused
 * input. They rely on the state the form is left in: a good save opens the next new document,
 * while a refused one keeps the typed lines.
 */
#include "documents/stock/StockDocumentWindow.h"

#include "data/SaveReadAhead.h"

#include "documents/common/DocumentWindowFixture.h"
#include "documents/common/VoucherTestData.h"
#include "documents/stock/StockTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"
#include "ui/MatchCombo.h"

#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

// Must stay outside the unnamed namespace: declared in there it would be another function, local
// to this file, and the program would not link.
void registerAllWindows(WindowRegistry& registry);

namespace {

using Mode = StockDocument::Mode;

// The fixture opens a window from the context alone.
class AddInventoryWindow : public StockDocumentWindow
{
public:
    explicit AddInventoryWindow(AppContext& ctx) : StockDocumentWindow(Mode::Add, ctx) {}
};

class InventoryTransfersWindow : public StockDocumentWindow
{
public:
    explicit InventoryTransfersWindow(AppContext& ctx) : StockDocumentWindow(Mode::Transfer, ctx) {}
};

// The base class depends on the template parameter, so its members are reached through this-> in
// here. The tests below use concrete aliases and can name them directly.
template <class Window> class StockWindowTest : public DocumentWindowFixture<Window>
{
protected:
    using Base = DocumentWindowFixture<Window>;

    void SetUp() override
    {
        Base::SetUp();
        StockTestData::addMasters(this->db);
        // The item list is cached, so it is reloaded after the items are inserted; otherwise the
        // pick list would not offer them. A failure here keeps the test body from running.
        ASSERT_TRUE(CachedLists::reloadInvList(this->ctx));
    }

    // Two lines: the hammer from the pick list (typed "hamm", Down, Return), 10 of it, and nails
    // by their code, 4 of them at 2.5.
    void typeLines()
    {
        this->clickCell(0, 0);
        this->type("hamm");
        // Down and Return need the open list. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(this->template get<QListWidget>("ItemCodeList")->isVisible());
        this->press(Qt::Key_Down);
        this->press(Qt::Key_Return);
        EXPECT_EQ(this->cell(0, 0).toString(), "0001");
        this->pressTimes(Qt::Key_Return, 2); // to the quantity
        this->type("10");
        // The hammer keeps the rate the window offers, which is 5 in an adjustment and 8 in a
        // transfer, so the callers can check where the price comes from.
        this->pressTimes(Qt::Key_Return, 3); // past the rate and the amount
        this->type("0002");
        // A code typed in full needs no pick from the list, so the quantity is reached with one
        // Return less than for the hammer.
        this->pressTimes(Qt::Key_Return, 2);
        this->type("4");
        this->press(Qt::Key_Return);
        this->type("2.5");
        this->press(Qt::Key_Return);
    }

    // Opens the first document of the Find list with Return.
    void findFirst(const char* findName)
    {
        bool seen = false;
        // The timer is set before the click because the Find list is modal: the click does not
        // return until the list closes, and the timer fires inside the list's own event loop. The
        // locals held by reference are therefore still alive when it runs.
        QTimer::singleShot(0, [&] {
            QWidget* find = QApplication::activeModalWidget();
            ASSERT_TRUE(find);
            // Stays false when the timer did not run or found no modal window, so a click that
            // opens nothing fails the check at the end.
            seen = true;
            EXPECT_EQ(find->objectName(), QLatin1String(findName));
            auto* list = find->findChild<QTableView*>("TranGrid");
            ASSERT_TRUE(list);
            list->setFocus();
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
        });
        this->click("EditBttn");
        EXPECT_TRUE(seen);
    }

    // Gives 0 when no transaction of the type is stored, which the refused transfer relies on.
    // With several of one type it would name just one of them, so the tests that call it save a
    // single document of the type.
    qint64 tranNo(int tranType) const
    {
        return this->db.scalar("SELECT TranNo FROM Transactions WHERE TranType = ?", {tranType}).toLongLong();
    }
};

using AddInventoryTest = StockWindowTest<AddInventoryWindow>;
using InventoryTransfersTest = StockWindowTest<InventoryTransfersWindow>;

TEST_F(AddInventoryTest, AnAdjustmentTypedWithKeysIsSavedAndFoundAgain)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Add Inventory Adjustments");
    EXPECT_EQ(box("DocNo"), "1");
    typeLines();
    EXPECT_EQ(cell(0, 6).toDouble(), 5.0) << "the hammer's cost";
    EXPECT_EQ(cell(0, 11).toDouble(), 12.0) << "the purchase scheme, taken from the list";
    EXPECT_EQ(cell(1, 11).toDouble(), 0.0) << "nails have no sale scheme";
    EXPECT_EQ(box("TCtn"), "14.00");
    EXPECT_EQ(box("GrTot"), "60.00");
    // The label puts the currency name before the words; the WordsAmt column checked below is
    // stored without it.
    EXPECT_EQ(get<QLabel>("AmtWords")->text(), ctx.CurrencyName + " sixty and 00/100 only.");
    clickInto("Desc");
    type("Found in the yard");

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 saved = tranNo(45);
    ASSERT_GT(saved, 0);
    // After the save the form stands on a new document, so the number shown is the next one and
    // not that of the saved row.
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Serial, ItemCode, Crtn, Bonus, StockIn, StockOut, Rate, GrossAmt, "
                                  "LocationID FROM StockFlow WHERE TranNo = %1 ORDER BY Serial")
                       .arg(saved)),
        "1:0001:10:0:10::5:50:1|2:0002:4:0:4::2.5:10:1");
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(saved)),
        "50001002:60:|50001005::60");
    EXPECT_EQ(
        joinedRows(
            QStringLiteral("SELECT Desc, tramount, WordsAmt FROM Transactions WHERE TranNo = %1").arg(saved)),
        "Found in the yard:60:sixty and 00/100 only.");

    findFirst("FindAddAdjustments");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(w->loadedTranNo(), saved);
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("Desc"), "Found in the yard");
    EXPECT_EQ(box("GrTot"), "60.00");
    EXPECT_EQ(cell(1, 0).toString(), "0002");
    // An empty third row shows that the reload brought two lines and no more.
    EXPECT_TRUE(cell(2, 0).isNull());
}

TEST_F(InventoryTransfersTest, ATransferBetweenTwoLocationsIsSavedAndReopenedWithItsStockOutLines)
{
    open();
    EXPECT_EQ(get<MatchCombo>("LocationList1")->currentText(), "Main Store");
    // Both lists start at the main store, so saving without touching them is a transfer from a
    // location to itself.
    EXPECT_EQ(get<MatchCombo>("LocationList2")->currentText(), "Main Store");
    EXPECT_FALSE(w->findChild<QWidget*>("PrintBill_1")) << "a transfer has no voucher";
    typeLines();
    EXPECT_EQ(cell(0, 6).toDouble(), 8.0) << "the hammer's purchase price";

    // From a location to itself is refused, and nothing is written.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.texts(), QStringList{"Select a location of inventory to transfer to other than the one to "
                                        "transfer from."});
    EXPECT_EQ(tranNo(43), 0);
    // Cleared because the next save is judged by an empty message list. The typed lines are still
    // in the grid, so the target location is all that has to change.
    msgs.clear();

    QLineEdit* to = get<MatchCombo>("LocationList2")->lineEdit();
    QTest::mouseClick(to, Qt::LeftButton);
    // Selected first so that the typing replaces Main Store instead of adding to it.
    to->selectAll();
    type("Back Store");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 saved = tranNo(43);
    ASSERT_GT(saved, 0);
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Serial, ItemCode, StockIn, StockOut, LocationID FROM StockFlow "
                                  "WHERE TranNo = %1 ORDER BY StockIn IS NOT NULL, Serial")
                       .arg(saved)),
        "1:0001::10:1|2:0002::4:1|1:0001:10::2|2:0002:4::2");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {saved}).toInt(), 0);

    findFirst("FindTransfers");
    EXPECT_EQ(w->loadedTranNo(), saved);
    EXPECT_EQ(get<MatchCombo>("LocationList1")->currentText(), "Main Store");
    EXPECT_EQ(get<MatchCombo>("LocationList2")->currentText(), "Back Store");
    EXPECT_EQ(cell(1, 0).toString(), "0002");
    EXPECT_TRUE(cell(2, 0).isNull()) << "the stock-in copies are not lines";
    EXPECT_EQ(box("TCtn"), "14.00");
}

// A transfer's lines are read ahead at both of its locations, as they are saved.
TEST_F(InventoryTransfersTest, EachLineIsReadAheadAtBothLocations)
{
    QStringList told;
    // Each report is written in the form joinedRows gives, columns parted by colons, so that both
    // can be compared as text.
    SaveReadAhead::watchStock([&](const SaveReadAhead::StockLine& l) {
        told << QStringLiteral("%1:%2:%3:%4")
                    .arg(l.tranType)
                    .arg(l.date.toString(Qt::ISODate), l.itemCode)
                    .arg(l.locationId);
    });
    open();
    QLineEdit* to = get<MatchCombo>("LocationList2")->lineEdit();
    QTest::mouseClick(to, Qt::LeftButton);
    to->selectAll();
    type("Back Store");
    typeLines();
    press(Qt::Key_S, Qt::ControlModifier);
    // The watcher holds a local list by reference, so it is taken off before that list goes out of
    // scope.
    SaveReadAhead::watchStock({});
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 saved = tranNo(43);
    ASSERT_GT(saved, 0);
    // Reports may come in any order, so they are sorted as the query is. Nothing is merged: two
    // items at two locations must give exactly four entries, and a line reported twice would fail.
    told.sort();
    EXPECT_EQ(
        told.join('|').toStdString(),
        joinedRows(QStringLiteral("SELECT t.TranType, t.TranDate, f.ItemCode, f.LocationID FROM StockFlow f "
                                  "JOIN Transactions t ON t.TranNo = f.TranNo WHERE t.TranNo = %1 "
                                  "ORDER BY 1, 2, 3, 4")
                       .arg(saved)));
}

TEST_F(AddInventoryTest, TheThreeWindowsAreRegisteredEachWithItsMode)
{
    WindowRegistry registry;
    registerAllWindows(registry);
    const struct
    {
        const char* name;
        const char* title;
        int tranType, browseRight;
        bool voucher, costs;
    } cases[] = {
        {"AddInventory", "Add Inventory Adjustments", 45, 144, true, true},
        {"ReduceInventory", "Reduce Inventory Adjustments", 47, 144, true, true},
        {"InventoryTransfers", "Inventory Transfers", 43, 128, false, false},
    };
    // The timer's action is empty, since the test asks just whether opening a window arms it. The
    // context holds a plain pointer to this local, which is why it is set back to null at the end.
    OneShotTimer costs(100, [] {});
    ctx.CostTimer = &costs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An adjustment window leaves the timer armed, so without this the transfer window, which
        // must not arm it, would seem to have done so.
        costs.disarm();
        const WindowRegistry::Entry* entry = registry.find(c.name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
        // Owned here, so each window is gone before the next one is made.
        std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
        auto* window = qobject_cast<StockDocumentWindow*>(made.get());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->objectName(), c.name);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->params().tranType, c.tranType);
        EXPECT_EQ(window->params().browseRight, c.browseRight);
        EXPECT_EQ(window->findChild<QWidget*>("PrintBill_1") != nullptr, c.voucher);
        EXPECT_EQ(costs.isArmed(), c.costs) << "the adjustments have the costs worked out when they open";
    }
    ctx.CostTimer = nullptr;
}

TEST_F(AddInventoryTest, PrintShowsTheSavedAdjustmentAndVoucherItsTwoLedgerLines)
{
    setPrintContext(ctx);
    open();
    typeLines();
    {
        // The block ends this recorder's life before the second one is made for the voucher.
        PreviewRecorder previews;
        click("PrintBill_0");
        ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        ASSERT_EQ(previews.documents.size(), 1);
        EXPECT_EQ(previews.documents[0].title, "Add Inventory Adjustment");
        // value(0) gives an empty page when nothing was printed, so the find below fails its check
        // instead of reading past the end.
        const Print::Page& page = previews.documents[0].pages.value(0);
        for (const auto& [name, text] :
             {std::pair{"DocNo", "1"}, std::pair{"LocTxt", "Main Store"}, std::pair{"Function2", "14.00"},
              std::pair{"Function1", "60.00"}, std::pair{"WrdsLbl", "Rupees sixty and 00/100 only."}}) {
            ASSERT_TRUE(page.find(name)) << name;
            EXPECT_EQ(page.find(name)->text, QLatin1String(text)) << name;
        }
        EXPECT_EQ(ctx.DocType, 45);
        EXPECT_FALSE(ctx.VoucherRst);
    }
    // Printing has saved the document as well, as the number has moved on to the next one.
    EXPECT_EQ(box("DocNo"), "2");

    click("RetBttn");
    ASSERT_FALSE(w->AddMode);
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled()) << "until the voucher has printed";
    ASSERT_TRUE(w->printTimer()->isArmed());
    PreviewRecorder previews;
    // Fired by hand, so the test does not wait for the delay. The recorder has to exist by now to
    // catch the voucher.
    w->printTimer()->fire();
    ASSERT_EQ(previews.documents.size(), 1);
    const Print::Page& p = previews.documents[0].pages.value(0);
    ASSERT_TRUE(p.find("VLabel"));
    EXPECT_EQ(p.find("VLabel")->text, "ADD INVENTORY ADJUSTMENT VOUCHER");
    EXPECT_EQ(p.find("TotDebit")->text, "60.00");
    EXPECT_EQ(p.find("TotCredit")->text, "60.00");
    EXPECT_EQ(box("DocNo"), "2");
    // The voucher saved the reopened document once more, and that must update its row, not add a
    // second.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 45").toInt(), 1) << "saved again";
}

TEST_F(AddInventoryTest, GridCellsRefuseSilentlyAndTakeANegativeCount)
{
    open();
    clickCell(0, 2);
    type("5");
    // The message comes while typing, before any Return. Escape then drops the entry so that the
    // item can be chosen.
    ASSERT_EQ(msgs.texts(),
              QStringList{"Select inventory item before entering quantity. If you want to enter a "
                          "service, then give 'Service' in Item Code Column."});
    msgs.clear();
    press(Qt::Key_Escape);

    clickCell(0, 0);
    type("0002");
    press(Qt::Key_Return);
    ASSERT_EQ(cell(0, 0).toString(), "0002");
    // The rows run in order on one grid line, and kept is the value after Return, so a refused
    // entry shows what an earlier row left. 99999999 is accepted while 100000000 is not; 1e3
    // leaves -1.5 and is not read as 1000. In the last row the amount stays 3 x 2 = 6 whatever is
    // typed.
    const struct
    {
        int column;
        const char* typed;
        double kept;
    } cases[] = {
        {2, "-5", -5}, // a count corrected downwards
        {2, "99999999", 99999999},
        {2, "100000000", 99999999},
        {2, "abc", 99999999},
        {2, "3", 3},
        {6, "-1.5", -1.5},
        {6, "1e3", -1.5},
        {6, "2", 2},
        {7, "9", 6}, // the amount is worked out, never typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(0, c.column);
        type(QLatin1String(c.typed));
        press(Qt::Key_Return);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        EXPECT_DOUBLE_EQ(cell(0, c.column).toDouble(), c.kept);
    }
    EXPECT_DOUBLE_EQ(cell(0, 3).toDouble(), 0) << "no bonus without a scheme";
    EXPECT_EQ(box("GrTot"), "6.00");
    for (const int hidden : {3, 4, 5, 8, 9, 10, 11, 12, 13})
        EXPECT_TRUE(grid()->isColumnHidden(hidden)) << hidden;
}

} // namespace
