/*
 * Drives the inventory chart window through its real widgets, looked up by object name, and checks
 * both what it shows and what reaches the stock tables. Rows have to be in the database before
 * open(), because the window reads them as it starts; a test then clicks or types and looks at
 * msgs, host and db for the result. Messages pile up in msgs until clear() is called, so tests
 * with several steps clear it before counting again. SetUp gives the tests the same small chart,
 * and the codes, row numbers and totals they expect follow from it.
 */
#include "masters/inventory/ModifyInventory.h"

#include "InvChartFixture.h"
#include "masters/inventory/ItemPicture.h"
#include "print/PreviewDlg.h"
#include "shell/WindowHost.h"
#include "support/Keys.h"
#include "support/Pictures.h"
#include "support/Widgets.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Stands in for the main window: records what is brought up and may act as that window.
class RecordingHost : public WindowHost
{
public:
    // The name is recorded first and the callback runs before control returns to the window under
    // test. A change the callback makes in the database is therefore in place by the time the
    // window carries on. No real window exists, so the caller gets null.
    QWidget* bringUp(const QString& windowName) override
    {
        broughtUp << windowName;
        if (onBringUp)
            onBringUp();
        return nullptr;
    }
    bool isRegistered(const QString&) const override { return true; }

    QStringList broughtUp;
    // Empty unless a test sets it, and calling an empty std::function throws, hence the check in
    // bringUp().
    std::function<void()> onBringUp;
};

class ModifyInventoryTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the add helpers and ctx belong to it.
        InvChartFixture::SetUp();
        addCategory("FOOD", "Food");
        addCategory("ZED", "Zed");
        addSubCategory("FOOD01", "Snacks", "FOOD");
        addSubCategory("FOOD02", "Drinks", "FOOD");
        // Added in the opposite order to their codes, so a list showing 0007 before 0041 proves
        // sorting by code and not by insertion or name. The highest number is 0041, which makes
        // FOOD010042 the next new code even though lower numbers are free.
        addItem("FOOD010041", "Crisps", "FOOD01", "FOOD");
        addItem("FOOD010007", "Nuts", "FOOD01", "FOOD");
        ctx.Host = &host;
    }

    void TearDown() override
    {
        // The window was built on the fixture's ctx, so it has to be gone before the base class
        // takes its own things down.
        win.reset();
        InvChartFixture::TearDown();
    }

    ModifyInventory& open()
    {
        // The new window is built before the old one is released, so a test that opens several in
        // turn calls win.reset() in between. Activation matters because the tests check keyboard
        // focus and send keys to the focused widget.
        win = std::make_unique<ModifyInventory>(ctx);
        win->show();
        QApplication::setActiveWindow(win.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        return *win;
    }

    template <typename T = QWidget> T* get(const QString& name) const
    {
        return namedChild<T>(win.get(), name);
    }
    // Boxes go by number. As the tests below pair them with columns: 0 is the code, 1 the name, 2
    // and 3 the purchase and selling price, 4 the unit, 5 the reorder level, 6 and 8 the purchase
    // and sale discount, 9 the cost, 11 the packing, 16 and 18 the promotion pieces.
    QLineEdit* box(int index) const { return get<QLineEdit>(QStringLiteral("InvTxt_%1").arg(index)); }
    // QPushButton::click() does nothing on a disabled button and does not move the focus, so a
    // focus check after it shows what the window itself did.
    void click(const QString& name) const { get<QPushButton>(name)->click(); }
    void type(QLineEdit* edit, const QString& text) const
    {
        // Selecting everything makes the first key replace the old content. Real key events are
        // used so that length limits and character filters apply. An empty text sends no keys and
        // leaves the box as it was.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QStringList listCodes(const QString& list) const
    {
        // Codes come from the row's user data, in display order, since the visible text of a row
        // is the name.
        QStringList out;
        auto* w = get<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i)
            out << w->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    QVariant stored(const QString& code, const QString& column) const
    {
        // Reads the table afresh on each call, so it shows what was really saved and not what the
        // window still holds. The column name is matched by the query result, not put into the
        // SQL.
        return db.query("SELECT * FROM StockLevel3 WHERE ItemCode=?", {code}).value(column);
    }
    // A mouse click on the list row holding the code.
    void clickRow(const QString& list, const QString& code) const
    {
        auto* w = get<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i)
            if (w->item(i)->data(Qt::UserRole).toString() == code) {
                // A row outside the visible part has a rectangle outside the viewport, and a click
                // there would miss it, so it is scrolled in first.
                w->scrollToItem(w->item(i));
                QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(i)).center());
                return;
            }
        // Records a failure without stopping the test.
        ADD_FAILURE() << "no row " << code.toStdString() << " in " << list.toStdString();
    }
    // Clicks into a box and puts the cursor at its end, as a user about to add to it.
    void clickToEnd(QLineEdit* edit) const
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents(); // the box selects its text when entered
        // End has to come after the queued selection has happened. The other way round the text
        // would be selected again, and the next key would replace it instead of adding to it.
        QTest::keyClick(edit, Qt::Key_End);
    }

    // Declared before the window so that it outlives it: members are destroyed in reverse order.
    RecordingHost host;
    std::unique_ptr<ModifyInventory> win;
};

TEST_F(ModifyInventoryTest, OpensOnTheFirstCategoryWithoutTheServiceCategory)
{
    open();
    EXPECT_EQ(win->windowTitle(), "Chart of Inventory");
    EXPECT_EQ(listCodes("L1List"), (QStringList{"FOOD", "ZED"}));
    EXPECT_EQ(get<QLineEdit>("CatCode")->text(), "FOOD");
    EXPECT_TRUE(get<QLineEdit>("CatCode")->isReadOnly());
    EXPECT_EQ(listCodes("L2List"), (QStringList{"FOOD01", "FOOD02"}));
    EXPECT_EQ(listCodes("L3List"), (QStringList{"FOOD010007", "FOOD010041"}));
    EXPECT_EQ(box(0)->text(), "FOOD010007");
    EXPECT_EQ(box(1)->text(), "Nuts");
    EXPECT_EQ(get<MatchCombo>("BrandList")->currentText(), "General");
    EXPECT_TRUE(get<QRadioButton>("CostOpt_0")->isChecked());
    EXPECT_TRUE(box(9)->isReadOnly());

    // A category without sub-categories leaves the item level disabled.
    get<QListWidget>("L1List")->setCurrentRow(1);
    EXPECT_EQ(get<QLineEdit>("CatCode")->text(), "ZED");
    // The sub-category level stays usable, otherwise an empty category could never get its first
    // sub-category.
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3Frame")->isEnabled());
}

TEST_F(ModifyInventoryTest, ANewItemWithOnlyItsNameIsSavedWithTheDefaultsByCtrlS)
{
    open();
    click("AddBttn3");
    // One above the highest stored number, 0041, and not the first free one after 0007.
    EXPECT_EQ(box(0)->text(), "FOOD010042");
    // While an item is being added the levels above it and its own list are locked, so the current
    // row cannot change under the unsaved entry.
    EXPECT_FALSE(get("L1Frame")->isEnabled());
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3List")->isEnabled());
    EXPECT_FALSE(get("FindBttn")->isEnabled());
    EXPECT_FALSE(get("PrintBttn_6")->isEnabled());
    EXPECT_TRUE(get("PrintBttn_7")->isEnabled());
    EXPECT_EQ(box(2)->text(), "0.00");
    EXPECT_EQ(box(16)->text(), "1");
    EXPECT_EQ(box(4)->text(), "Crtns");
    EXPECT_TRUE(box(1)->hasFocus());

    QTest::keyClicks(box(1), "Popcorn");
    // The shortcut is sent to the text box, which shows that it works while the user is still
    // typing in a field.
    QTest::keyClick(box(1), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
    EXPECT_EQ(stored("FOOD010042", "ItemName").toString(), "Popcorn");
    EXPECT_EQ(stored("FOOD010042", "Unit").toString(), "Crtns");
    EXPECT_EQ(stored("FOOD010042", "BrandID").toInt(), 1);
    EXPECT_EQ(stored("FOOD010042", "ValuationType").toInt(), 1);
    EXPECT_EQ(stored("FOOD010042", "Status").toInt(), 0);
    EXPECT_EQ(stored("FOOD010042", "CatID").toString(), "FOOD");
    EXPECT_EQ(stored("FOOD010042", "SubCatID").toString(), "FOOD01");
    // The lists are read again after the save and the new item becomes the current row, with the
    // locks of adding mode released.
    EXPECT_EQ(listCodes("L3List"), (QStringList{"FOOD010007", "FOOD010041", "FOOD010042"}));
    EXPECT_EQ(get<QListWidget>("L3List")->currentItem()->text(), "Popcorn");
    EXPECT_TRUE(get("L1Frame")->isEnabled());
    EXPECT_TRUE(get("L3List")->isEnabled());
    EXPECT_TRUE(get("PrintBttn_6")->isEnabled());
}

TEST_F(ModifyInventoryTest, EscDropsTheNewItemAndCtrlNDoesNothingWhileAdding)
{
    open();
    // Sent to the list and not to a box: the shortcut has to start a new item from there too.
    QTest::keyClick(get("L3List"), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(box(0)->text(), "FOOD010042");
    QTest::keyClicks(box(1), "Half typed");
    // If this started over, the name box would be emptied, so the half typed name is what gives a
    // restart away.
    QTest::keyClick(box(1), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(box(1)->text(), "Half typed") << "a second Ctrl+N must not start again";
    QTest::keyClick(box(1), Qt::Key_Escape);
    EXPECT_TRUE(win->isVisible()) << "Esc cancels the item, it does not close the window";
    // The item that was current before adding is shown again.
    EXPECT_EQ(box(0)->text(), "FOOD010007");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode='FOOD010042'").toInt(), 0);
    EXPECT_TRUE(get("AddBttn3")->isEnabled());
}

TEST_F(ModifyInventoryTest, ManualCostIsStoredInBothCostColumns)
{
    open();
    get<QListWidget>("L3List")->setCurrentRow(1); // Crisps
    get<QRadioButton>("CostOpt_1")->click();
    EXPECT_FALSE(box(9)->isReadOnly());
    // The option has to be chosen before this, because the cost box is read-only until then and
    // would drop the keys.
    type(box(9), "7.25");
    // Exactly 100 is accepted as a sale discount, while the purchase discount has to stay below
    // 100, as the next test shows.
    type(box(8), "100");
    type(box(18), "0.5");
    click("SaveBttn3");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
    EXPECT_DOUBLE_EQ(stored("FOOD010041", "valuationCost1").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(stored("FOOD010041", "ValuationCost2").toDouble(), 7.25);
    // The stored number is not the index of the radio button: CostOpt_1 is saved as 0, and a new
    // item gets 1 by default.
    EXPECT_EQ(stored("FOOD010041", "ValuationType").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("FOOD010041", "DiscRateS").toDouble(), 100);
    EXPECT_DOUBLE_EQ(stored("FOOD010041", "PromoSPcs").toDouble(), 0.5);

    get<QRadioButton>("CostOpt_0")->click();
    EXPECT_TRUE(box(9)->isReadOnly());
}

TEST_F(ModifyInventoryTest, ARefusedSaveTellsWhyFocusesTheBoxAndWritesNothing)
{
    open();
    get<QListWidget>("L3List")->setCurrentRow(1); // Crisps
    type(box(6), "100.5");
    // A valid change made alongside the bad one. If the save wrote field by field, the new name
    // would reach the table before the discount is refused. It also leaves the focus in the name
    // box, so finding it in box 6 afterwards proves that the window moved it.
    type(box(1), "Renamed");
    click("SaveBttn3");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Enter a numeric purchase discount smaller than 100.");
    EXPECT_TRUE(box(6)->hasFocus());
    EXPECT_EQ(stored("FOOD010041", "ItemName").toString(), "Crisps");

    // The number boxes take digits and one point only, at most 14 characters.
    QLineEdit* price = box(3);
    // Of the nine keys the letter, the second point and the minus are dropped: 1, 2, point, 3, 4
    // and 5 remain, giving 12.345.
    type(price, "1a2.3.4-5");
    EXPECT_EQ(price->text(), "12.345");
    type(price, "123456789012345678");
    EXPECT_EQ(price->text().size(), 14);

    msgs.clear();
    auto* brand = get<MatchCombo>("BrandList");
    brand->setEditText("No such brand");
    // The discount is made valid again so that the unknown brand is the one thing left to refuse.
    type(box(6), "5");
    click("SaveBttn3");
    ASSERT_EQ(msgs.texts(), QStringList{"Select correct brand name."});
}

TEST_F(ModifyInventoryTest, DeletingAnItemAsksAndRefusesOneWithItemLines)
{
    // Even a line of a cancelled document counts as use of the item and blocks its deletion.
    addLine(addDoc(32, -1, /*cancelled*/ true), "FOOD010007", QVariant(), 1);
    open();
    ASSERT_EQ(box(1)->text(), "Nuts");
    click("DelBttn3");
    EXPECT_EQ(msgs.texts(),
              QStringList{"There have been ledger entries recorded for the selected item, Nuts."});
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Delete"});

    msgs.clear();
    get<QListWidget>("L3List")->setCurrentRow(1); // Crisps, unused
    // The answer is set before the click because the question is asked, and answered, inside it.
    // No leaves the row in place and the item current, so the same button can be pressed again for
    // Yes.
    msgs.answer(Msg::Answer::No);
    click("DelBttn3");
    EXPECT_EQ(msgs.texts(),
              QStringList{"Are you sure, you want to delete this selected inventory item, Crisps?"});
    EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode='FOOD010041'").toInt(), 1);

    msgs.answer(Msg::Answer::Yes);
    click("DelBttn3");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode='FOOD010041'").toInt(), 0);
    EXPECT_EQ(listCodes("L3List"), QStringList{"FOOD010007"});
}

TEST_F(ModifyInventoryTest, CategoriesAndSubCategoriesThroughTheWindow)
{
    open();
    click("AddBttn");
    auto* code = get<QLineEdit>("CatCode");
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3Frame")->isEnabled());
    QTest::keyClicks(code, "BEVERAGE"); // five characters at most
    EXPECT_EQ(code->text(), "BEVER");
    // The code is filled in and the name is not, so the refusal is about the name and the focus
    // goes there.
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Enter inventory category name to save."});
    EXPECT_TRUE(get<QLineEdit>("CatCodeTxt")->hasFocus());
    type(get<QLineEdit>("CatCodeTxt"), "Beverages");
    click("SaveBttn");
    EXPECT_EQ(db.scalar("SELECT CatName FROM StockLevel1 WHERE CatID='BEVER'").toString(), "Beverages");
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_EQ(listCodes("L1List"), (QStringList{"BEVER", "FOOD", "ZED"}));

    // The new category is current: its first sub-category ends in 01, typed by name only.
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    click("AddBttn2");
    EXPECT_EQ(get<QLineEdit>("SubCatCode")->text(), "BEVER01");
    EXPECT_FALSE(get("L1Frame")->isEnabled());
    QTest::keyClicks(get<QLineEdit>("SubCatCodeTxt"), "Juices");
    click("SaveBttn2");
    EXPECT_EQ(db.scalar("SELECT CatID FROM StockLevel2 WHERE SubCatID='BEVER01'").toString(), "BEVER");
    EXPECT_TRUE(get("L1Frame")->isEnabled());
    EXPECT_TRUE(get("L3Frame")->isEnabled()) << "a sub-category now exists";

    // A category with sub-categories stays.
    msgs.clear();
    // BEVER01 now hangs below the category, so the refusal comes at once, with no question asked
    // first.
    click("DelBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Delete"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel1 WHERE CatID='BEVER'").toInt(), 1);
}

TEST_F(ModifyInventoryTest, TheSubCategoryCodeRunsOutAfter99)
{
    // The next number is taken from the highest one, so this row uses up the range although 03 to
    // 98 are free.
    addSubCategory("FOOD99", "Last", "FOOD");
    open();
    click("AddBttn2");
    // With no code left the box stays empty, yet the user can still type a name; the reason is
    // given when saving.
    EXPECT_EQ(get<QLineEdit>("SubCatCode")->text(), "");
    QTest::keyClicks(get<QLineEdit>("SubCatCodeTxt"), "One too many");
    click("SaveBttn2");
    EXPECT_EQ(msgs.texts(),
              QStringList{"You have added maximum number of sub categories in the selected main category."});
    // FOOD01, FOOD02 and FOOD99, with nothing added.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel2 WHERE CatID='FOOD'").toInt(), 3);
}

TEST_F(ModifyInventoryTest, ClosingArmsTheItemListAndDashboardTimers)
{
    int reloads = 0, refreshes = 0;
    // The timers are fired by hand further down, so the test does not wait for the delays.
    OneShotTimer invTimer(1000, [&] { ++reloads; });
    OneShotTimer todayTimer(2000, [&] { ++refreshes; });
    ctx.InvTimer = &invTimer;
    ctx.TodayTimer = &todayTimer;
    open();
    click("AddBttn3");
    QTest::keyClicks(box(1), "Never saved");
    EXPECT_FALSE(invTimer.isArmed());
    // Closed in the middle of adding: the unsaved item is dropped without being written, and both
    // timers are armed all the same.
    win->close();
    EXPECT_TRUE(invTimer.isArmed());
    EXPECT_TRUE(todayTimer.isArmed());
    invTimer.fire();
    todayTimer.fire();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemName='Never saved'").toInt(), 0);
    // The timers are locals and end with this function, while the window lives on until TearDown.
    // The pointers are cleared so that nothing reaches a dead timer through ctx.
    ctx.InvTimer = nullptr;
    ctx.TodayTimer = nullptr;
}

TEST_F(ModifyInventoryTest, ANewItemTakesTheBrandPickedWithTheMouseOrTheKeys)
{
    // Brand names may repeat: the second "Zeta" is the one picked.
    db.insert("Brands", {"BrandName"}, {"Zeta"});
    const qint64 zeta = db.insert("Brands", {"BrandName"}, {"Zeta"});
    open();
    int code = 42;
    for (const PickBy by : {PickBy::Mouse, PickBy::Keys}) {
        SCOPED_TRACE(pickName(by));
        // The number is padded to four digits: 42 gives FOOD010042 in the first round. That item
        // is saved, so the second round has to be offered FOOD010043.
        const QString itemCode = QStringLiteral("FOOD01%1").arg(code++, 4, 10, QLatin1Char('0'));
        click("AddBttn3");
        ASSERT_EQ(box(0)->text(), itemCode);
        QTest::keyClicks(box(1), "Item " + itemCode);
        pickId(get<MatchCombo>("BrandList"), zeta, by);
        EXPECT_EQ(get<MatchCombo>("BrandList")->currentText().toStdString(), "Zeta");
        // Sent to whichever widget has the focus after picking, as a user's keys would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
        EXPECT_EQ(stored(itemCode, "BrandID").toLongLong(), zeta);
    }
}

TEST_F(ModifyInventoryTest, ASaveKeepsTheItemsBrandAmongNamesakes)
{
    const qint64 first = db.insert("Brands", {"BrandName"}, {"Zeta"});
    const qint64 second = db.insert("Brands", {"BrandName"}, {"Zeta"});
    // The second of the two equal names is given to the item, so a save that looks the brand up by
    // name and takes the first match would change it.
    db.exec("UPDATE StockLevel3 SET BrandID=? WHERE ItemCode='FOOD010007'", {second});
    open();
    ASSERT_EQ(box(0)->text(), "FOOD010007");
    auto* brand = get<MatchCombo>("BrandList");
    EXPECT_EQ(brand->currentText().toStdString(), "Zeta");
    const struct
    {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"a plain save", [] {}},
        {"after the list is entered and read again",
         [&] { QTest::mouseClick(brand->lineEdit(), Qt::LeftButton); }},
        {"after the name is typed again",
         [&] {
             QTest::mouseClick(brand->lineEdit(), Qt::LeftButton);
             brand->lineEdit()->selectAll();
             QTest::keyClicks(brand->lineEdit(), "zeta");
         }},
    };
    // The steps run one after another in the same window with the same item, so each starts from
    // what the last one left. The typed "zeta" fits both brands, and the item's own has to win.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
        EXPECT_EQ(stored("FOOD010007", "BrandID").toLongLong(), second);
    }
    // If both ids were equal, the checks above would prove nothing.
    EXPECT_NE(first, second);
}

TEST_F(ModifyInventoryTest, TheBrandButtonChecksTheRightThenReadsTheBrandsAgain)
{
    // The flag withholds the right: 1 refuses the operator and 0 lets him in.
    db.exec("UPDATE userrights SET Operator1=1 WHERE RightID=25");
    const QString rightName = db.scalar("SELECT RightType FROM userrights WHERE RightID=25").toString();
    loginAs(2);
    // Plays the part of the operator adding a brand in the window that was brought up.
    host.onBringUp = [this] { db.insert("Brands", {"BrandName"}, {"Fresh Brand"}); };
    open();
    click("BrandBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"You do not have access to " + rightName});
    EXPECT_TRUE(host.broughtUp.isEmpty());

    msgs.clear();
    // Changed while the window is open: the right is looked up at the click, not remembered from
    // opening.
    db.exec("UPDATE userrights SET Operator1=0 WHERE RightID=25");
    click("BrandBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(host.broughtUp, QStringList{"InvBrands"});
    auto* brand = get<MatchCombo>("BrandList");
    EXPECT_GE(brand->findText("Fresh Brand"), 0) << "the brand added there is listed at once";
    // Typed in another case than stored, the name still has to match and yield an id.
    brand->setEditText("fresh brand");
    EXPECT_FALSE(brand->matchedId().isNull());
}

TEST_F(ModifyInventoryTest, SetAndRemoveAPictureAndRefuseAFileThatIsNotOne)
{
    const QString pics = QDir(programDir()).absoluteFilePath("Pics");
    ASSERT_TRUE(QDir().mkpath(pics));
    QImage fallback(2, 2, QImage::Format_RGB32);
    fallback.fill(Qt::white);
    // The explicit format wins over the suffix, so this file holds PNG data under a .jpg name.
    ASSERT_TRUE(fallback.save(pics + "/NoPic.jpg", "PNG"));
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString chosen = dir.filePath("chosen.png");
    ASSERT_TRUE(picture.save(chosen, "PNG"));
    // The suffix is that of a picture, so only a look at the content can refuse it.
    const QString notPicture = dir.filePath("notes.gif");
    {
        // The inner scope closes the file, which flushes the text to disk before the window reads
        // it.
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("words only");
    }

    open();
    ASSERT_EQ(box(0)->text(), "FOOD010007");
    EXPECT_EQ(win->shownPicture(), pics + "/NoPic.jpg");

    QString answer = chosen;
    // The chooser holds answer by reference, so assigning to it later decides what the next click
    // on NewPic picks.
    win->setPictureChooser([&](QWidget*) { return answer; });
    click("NewPic");
    // The chosen file is taken over under the item's own code in the Pics folder.
    EXPECT_EQ(win->shownPicture(), pics + "/FOOD010007.jpg");
    QFile own(pics + "/FOOD010007.jpg");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray before = own.readAll();
    own.close();

    answer = notPicture;
    click("NewPic");
    EXPECT_EQ(msgs.titles(), QStringList{"Invalid Picture"});
    EXPECT_EQ(win->shownPicture(), pics + "/FOOD010007.jpg");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), before);
    own.close();

    answer.clear(); // a cancelled dialog changes nothing
    click("NewPic");
    EXPECT_EQ(win->shownPicture(), pics + "/FOOD010007.jpg");

    // The other item has no picture and gets the fallback, which shows that the picture follows
    // the current row.
    get<QListWidget>("L3List")->setCurrentRow(1);
    EXPECT_EQ(win->shownPicture(), pics + "/NoPic.jpg");
    get<QListWidget>("L3List")->setCurrentRow(0);
    click("RemPic");
    EXPECT_FALSE(QFile::exists(pics + "/FOOD010007.jpg"));
    EXPECT_EQ(win->shownPicture(), pics + "/NoPic.jpg");
    // Still just the one refusal: neither cancelling nor removing shows a message.
    EXPECT_EQ(msgs.calls().size(), 1);
}

// The eight print buttons hand their level's codes to the prints; each shows one preview.
TEST_F(ModifyInventoryTest, EveryPrintButtonPreviewsItsPrintOfTheCurrentRows)
{
    open();
    get<QListWidget>("L3List")->setCurrentRow(1); // Crisps
    QList<Print::Document> shown;
    // The hook receives each document instead of a dialog, and setHook() hands back the one it
    // replaces.
    const auto previous = Print::PreviewDlg::setHook([&](const Print::Document& doc) { shown << doc; });
    for (int i = 0; i < 8; ++i)
        click(QStringLiteral("PrintBttn_%1").arg(i));
    // Put back before the ASSERT below, which would leave the function on failure.
    Print::PreviewDlg::setHook(previous);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
    ASSERT_EQ(shown.size(), 8);
    // Buttons 0, 2 and 4 print the chart of everything, of the category and of the sub-category,
    // each followed by its price list; 6 and 7 are the labels.
    const QString captions[] = {"Chart", "Price List", "Chart",       "Price List",
                                "Chart", "Price List", "Small Label", "A4 Label"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(get<QPushButton>(QStringLiteral("PrintBttn_%1").arg(i))->text(), captions[i]) << i;
    // Whole chart, category, sub-category: the other category prints only in the whole chart.
    EXPECT_TRUE(shown[6].texts().join(' ').contains("FOOD010041")) << "the label is the current item's";
    EXPECT_TRUE(shown[4].texts().join(' ').contains("Snacks"));
    EXPECT_FALSE(shown[4].texts().join(' ').contains("Drinks")) << "only the current sub-category";
    EXPECT_TRUE(shown[2].texts().join(' ').contains("Drinks"));
    EXPECT_TRUE(shown[0].texts().join(' ').contains("Zed"));
    EXPECT_FALSE(shown[2].texts().join(' ').contains("Zed"));
}

// A box shows a stored number in its own format, cut to fit; Save writes back the stored value
// of every box the user left alone and the typed value of every box he changed.
TEST_F(ModifyInventoryTest, StoredValuesSurviveASaveUnlessTheirBoxIsChanged)
{
    // One box with the value in the table, the text it should show, the keys typed into it and the
    // value expected after saving.
    struct Case
    {
        int box;
        const char* column;
        QVariant stored;
        QString shown;
        QString typed; // empty: left alone
        QVariant saved;
    };
    // Has more digits than the 14 characters of a box can show: 33.33333333333 is displayed, and
    // saving that text would change the value.
    const double third = 100.0 / 3;
    const QList<Case> cases = {
        {2, "PurchasePrice", 0.0000123456789, "0.000012345679", "", 0.0000123456789},
        {3, "SellingPrice", 1234567.891234567, "1234567.891235", "", 1234567.891234567},
        {6, "DiscRateP", third, "33.33333333333", "", third},
        {9, "ValuationCost2", 0.0000123456789, "0.000012345679", "", 0.0000123456789},
        {11, "Packing", "24 x 500 ml bottles", "24 x 500 ml bo", "", "24 x 500 ml bottles"},
        {5, "ReorderLevel", 0.0000123456789, "0.000012345679", "7.125", 7.125},
        {16, "PromoPPcs", 2.0000000000000004, "2", "2.5", 2.5},
        {18, "PromoSPcs", 12.5, "12.5", "", 12.5},
    };
    for (const Case& c : cases)
        db.exec(QStringLiteral("UPDATE StockLevel3 SET %1 = ? WHERE ItemCode = 'FOOD010007'").arg(c.column),
                {c.stored});
    // The one cost box is saved to both cost columns, so they start out equal.
    db.exec("UPDATE StockLevel3 SET valuationCost1 = ValuationCost2 WHERE ItemCode = 'FOOD010007'");

    open();
    ASSERT_EQ(box(0)->text(), "FOOD010007");
    for (const Case& c : cases) {
        EXPECT_EQ(box(c.box)->text(), c.shown) << c.column;
        if (!c.typed.isEmpty())
            type(box(c.box), c.typed);
    }
    type(box(1), "Salted nuts");
    QTest::keyClick(box(1), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();

    EXPECT_EQ(stored("FOOD010007", "ItemName").toString(), "Salted nuts");
    for (const Case& c : cases) {
        const QVariant saved = stored("FOOD010007", c.column);
        // EXPECT_DOUBLE_EQ would let differences of a few units in the last place pass, so plain
        // equality is used to catch a value that went through its displayed text.
        if (c.saved.typeId() == QMetaType::Double)
            EXPECT_EQ(saved.toDouble(), c.saved.toDouble()) << c.column; // exactly, not nearly
        else
            EXPECT_EQ(saved.toString(), c.saved.toString()) << c.column;
    }
    EXPECT_EQ(stored("FOOD010007", "valuationCost1").toDouble(), 0.0000123456789) << "the cost goes to both";
}

TEST_F(ModifyInventoryTest, ANegativeStoredPriceIsEditedByTypingButNoMinusCanBeTyped)
{
    struct Case
    {
        const char* what;
        QVariant stored;
        // The keys start with the cursor at the end of the price and nothing selected.
        std::function<void(QLineEdit*)> keys;
        QString shown;
        double saved;
    };
    const QList<Case> cases = {
        {"digits after the minus", -5, [](QLineEdit* b) { QTest::keyClicks(b, "0.5"); }, "-50.5", -50.5},
        {"a second minus", -5,
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClicks(b, "-");
         },
         "-5", -5},
        {"the minus deleted cannot come back", -5,
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClick(b, Qt::Key_Delete);
             QTest::keyClicks(b, "-");
         },
         "5", 5},
        {"no minus in a positive price", 5,
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClicks(b, "-");
         },
         "5", 5},
    };
    for (const Case& c : cases) {
        // The price is written before each open() because the window reads it then.
        db.exec("UPDATE StockLevel3 SET SellingPrice = ? WHERE ItemCode = 'FOOD010007'", {c.stored});
        open();
        QLineEdit* price = box(3);
        // type() would select the text and replace the minus along with it. Adding at the end
        // keeps it: -5 followed by 0.5 becomes -50.5.
        clickToEnd(price);
        c.keys(price);
        EXPECT_EQ(price->text(), c.shown) << c.what;
        click("SaveBttn3");
        EXPECT_TRUE(msgs.calls().isEmpty()) << c.what << ": " << msgs.texts().join("; ").toStdString();
        EXPECT_EQ(stored("FOOD010007", "SellingPrice").toDouble(), c.saved) << c.what;
        msgs.clear();
        win.reset();
    }
}

TEST_F(ModifyInventoryTest, HoldingCtrlSDownSavesOnce)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    click("AddBttn3");
    ASSERT_TRUE(box(1)->hasFocus());
    // The new item has no name, so each attempt to save would add a message; a single message
    // means a single attempt.
    holdKey(box(1), Qt::Key_S, Qt::ControlModifier, 5);
    EXPECT_EQ(msgs.texts(), QStringList{"Enter item name to save."});
}

// "Small Label" waits while an item is added; every other print button works in every state,
// also where its panel is disabled.
TEST_F(ModifyInventoryTest, PrintButtonsStayAvailableInEveryStateButSmallLabelWhileAdding)
{
    struct Case
    {
        const char* state;
        std::function<void()> arrange;
        const char* disabledPanel; // a panel the state disables, or none
        int unavailable;           // the one print button that waits, or -1
    };
    const QList<Case> cases = {
        {"browsing", [] {}, nullptr, -1},
        {"adding a category", [this] { click("AddBttn"); }, "L2Frame", -1},
        {"adding a sub-category", [this] { click("AddBttn2"); }, "L1Frame", -1},
        {"adding an item", [this] { click("AddBttn3"); }, "L2Frame", 6},
        {"a category without sub-categories", [this] { clickRow("L1List", "ZED"); }, "L3Frame", -1},
    };
    int previews = 0;
    const auto previous = Print::PreviewDlg::setHook([&](const Print::Document&) { ++previews; });
    for (const Case& c : cases) {
        // A new window for each state, so that one state does not carry over into the next.
        open();
        c.arrange();
        if (c.disabledPanel)
            EXPECT_FALSE(get(c.disabledPanel)->isEnabled()) << c.state;
        // Qt disables the children of a disabled widget too, so this fails for a print button that
        // is made a child of such a panel.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(get(QStringLiteral("PrintBttn_%1").arg(i))->isEnabled(), i != c.unavailable)
                << c.state << ", button " << i;
        // A button of a disabled panel prints.
        previews = 0;
        QTest::mouseClick(get<QPushButton>("PrintBttn_4"), Qt::LeftButton);
        EXPECT_EQ(previews, 1) << c.state;
        win.reset();
    }
    // The hook refers to the local counter and must not outlive it.
    Print::PreviewDlg::setHook(previous);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
}

TEST_F(ModifyInventoryTest, ACategoryCodeABarCodeCannotCarryIsRefused)
{
    open();
    click("AddBttn");
    auto* code = get<QLineEdit>("CatCode");
    // The box accepts small letters; the check comes when saving. The name is filled in too, so
    // the code is the only thing to refuse.
    QTest::keyClicks(code, "tea");
    type(get<QLineEdit>("CatCodeTxt"), "Tea");
    click("SaveBttn");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text,
              "A category code can hold only capital letters A to Z, digits 0 to 9, blanks and the "
              "characters - . $ / + %, so that its items' bar codes can be printed.");
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel1 WHERE CatID = 'tea'").toInt(), 0);

    // Still adding, as typed: corrected, it is saved.
    msgs.clear();
    type(code, "TEA");
    click("SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join("; ").toStdString();
    EXPECT_EQ(db.scalar("SELECT CatName FROM StockLevel1 WHERE CatID = 'TEA'").toString(), "Tea");
}

// Codes stored before the check: the labels say why they cannot print instead of printing no bars.
TEST_F(ModifyInventoryTest, LabelsOfACodeABarCodeCannotCarrySaySoAndPrintNothing)
{
    // The helpers write to the tables directly and so get past the check in the window.
    addCategory("tea", "Old tea");
    addSubCategory("tea01", "Loose", "tea");
    addItem("tea010001", "Assam", "tea01", "tea");
    open();
    clickRow("L1List", "tea");
    ASSERT_EQ(box(0)->text(), "tea010001");
    int previews = 0;
    const auto previous = Print::PreviewDlg::setHook([&](const Print::Document&) { ++previews; });
    for (const char* button : {"PrintBttn_6", "PrintBttn_7"}) {
        msgs.clear();
        click(button);
        ASSERT_EQ(msgs.calls().size(), 1) << button;
        EXPECT_EQ(msgs.calls()[0].title, "Cannot Print");
        EXPECT_EQ(msgs.calls()[0].text,
                  "The item code tea010001 cannot be printed as a bar code. A bar code carries only capital "
                  "letters A to Z, digits 0 to 9, blanks and the characters - . $ / + %.");
    }
    // The chart still prints the category.
    click("PrintBttn_4");
    Print::PreviewDlg::setHook(previous);
    // One preview in all, from the chart: the two labels opened none.
    EXPECT_EQ(previews, 1);
}

TEST_F(ModifyInventoryTest, ATruncatedPictureIsRefusedAndTheOldOneStays)
{
    const QByteArray jpeg = detailedPicture("JPG");
    const QByteArray png = detailedPicture("PNG");
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The name is copied out before the file object is destroyed, and its destruction closes
        // the file, so the bytes are on disk when the window opens it.
        return f.fileName();
    };
    const QString own = QDir(programDir()).absoluteFilePath("Pics/FOOD010007.jpg");

    open();
    QString answer = file("good.jpg", jpeg);
    win->setPictureChooser([&](QWidget*) { return answer; });
    click("NewPic");
    ASSERT_EQ(win->shownPicture(), own);

    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.jpg", jpeg.left(jpeg.size() * 2 / 3)},
        {"no-end.jpg", jpeg.chopped(2)},
        {"junk.png", png.left(8) + QByteArray(300, 'x')},
    };
    for (const auto& c : cases) {
        msgs.clear();
        answer = file(c.name, c.bytes);
        click("NewPic");
        EXPECT_EQ(msgs.titles(), QStringList{"Invalid Picture"}) << c.name;
        QFile kept(own);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Equal to the chosen file byte for byte: a picture is copied without being encoded again,
        // and a refused one leaves the copy untouched.
        EXPECT_EQ(kept.readAll(), jpeg) << c.name;
        EXPECT_EQ(win->shownPicture(), own);
    }
}

// A stray half of a surrogate pair typed into a box is dropped, so the letter typed after it is
// stored as typed rather than merged with it.
TEST_F(ModifyInventoryTest, AStrayHalfOfASurrogatePairDoesNotSwallowTheNextLetter)
{
    open();
    QLineEdit* name = box(1);
    clickToEnd(name);
    QInputMethodEvent stray;
    // The first half of a pair, sent without its second half, as an input method could deliver it.
    stray.setCommitString(QString(QChar(0xD83D)));
    QApplication::sendEvent(name, &stray);
    QTest::keyClicks(name, " mix");
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text(), "Nuts mix");
    // Eight characters and the cursor behind the last; a stray half left in the text would make it
    // nine.
    EXPECT_EQ(name->cursorPosition(), 8);
    click("SaveBttn3");
    EXPECT_EQ(stored("FOOD010007", "ItemName").toString(), "Nuts mix");
}

TEST_F(ModifyInventoryTest, TheItemListIsWideEnoughToReadItsNames)
{
    // Longer than the other names, so it sets the width the item list needs.
    addItem("FOOD010050", "Crisps salted large family pack of 200 grams", "FOOD01", "FOOD");
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    for (const char* name : {"L1List", "L2List", "L3List"}) {
        auto* list = get<QListWidget>(name);
        // The viewport leaves out the frame and any scroll bar, and the size hint is the width the
        // list asks for to show its rows, so names are not cut off.
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << name;
    }
}

} // namespace
