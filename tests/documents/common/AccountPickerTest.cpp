/*
 * Drives an AccountPicker with real key, mouse and focus events on a small window where two boxes
 * share one suggestion list. SetUp inserts three accounts, reloads the cached chart, registers
 * both boxes and waits for the window to be active, because focus cannot move as the tests expect
 * without that. Each look-up runs the callback made by showsName, which records the result in
 * looks and fills or blanks the paired name box, so a test can check either. The delay before the
 * list hides is fired by hand through hideTimer, so no test waits on the clock.
 */
#include "documents/common/AccountPicker.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"

#include "shell/CachedLists.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using Result = AccountPicker::Lookup::Result;

class AccountPickerTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        const struct
        {
            qint64 code;
            const char* name;
            int type;
        } accounts[] = {
            {12001002, "O'Brien Traders", 120}, {12001003, "50% Mart", 120}, {21001002, "Vendor Co", 210}};
        for (const auto& a : accounts)
            db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address) VALUES (?, ?, ?, "
                    "?, 'Main Road')",
                    {a.code, QString::fromLatin1(a.name), a.type, a.type * 100 + 1});
        // This has to follow the inserts: look-ups give row numbers in ctx.AccListRst, so an
        // account added later would not be found. The income accounts and the walk-in customer
        // used below are not inserted here; they come with the base fixture's data.
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));

        w.resize(1000, 600);
        customer = box("PartyCodeTxt", 10);
        name = box("PartyNameTxt", 40);
        income = box("IncomeCode", 70);
        incomeName = box("IncomeAcc", 100);
        other = box("Other", 130);
        picker = new AccountPicker(ctx, &w);
        // The name box plays two parts here: it is the control that gets the focus after a pick
        // with Enter, and the target that the look-up callback fills.
        picker->addBox({customer, {120}, name, QRect(8160, 1800, 6480, 2000), true, showsName(name)});
        picker->addBox(
            {income, {400}, incomeName, QRect(2040, 3480, 6000, 2000), false, showsName(incomeName)});
        list = picker->list();
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // What a window does with a look-up: the account's name, or nothing.
    std::function<void(const AccountPicker::Lookup&)> showsName(QLineEdit* target)
    {
        // The row is read only when the result is Found; for the other results the target is
        // blanked, so a name from an earlier look-up never stays beside a new code.
        return [this, target](const AccountPicker::Lookup& l) {
            looks << l.result;
            target->setText(l.result == Result::Found ? ctx.AccListRst.value(l.row, "AccName").toString()
                                                      : QString());
        };
    }

    QLineEdit* box(const QString& objectName, int top)
    {
        auto* b = new QLineEdit(&w);
        b->setObjectName(objectName);
        b->setGeometry(10, top, 200, 24);
        return b;
    }

    // The window owns the boxes and the picker as child objects, so the pointers below are never
    // deleted by hand.
    QWidget w;
    QLineEdit* customer;
    QLineEdit* name;
    QLineEdit* income;
    QLineEdit* incomeName;
    QLineEdit* other;
    AccountPicker* picker;
    QListWidget* list;
    QList<Result> looks;
};

TEST_F(AccountPickerTest, OneListServesBothBoxesEachWithItsOwnAccounts)
{
    customer->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(list->isVisible());
    // The text is found inside the name and without regard to case: "brien" matches "O'Brien
    // Traders". The vendor and income accounts stay out because this box takes type 120 only.
    typeKeys("brien");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), QStringList{"12001002  O'Brien Traders"});
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(customer->text(), "12001002");
    EXPECT_EQ(name->text(), "O'Brien Traders");
    EXPECT_TRUE(name->hasFocus()) << "Enter in the list goes on to the box's next control";
    EXPECT_FALSE(list->isVisible());

    income->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(income->selectedText(), income->text());
    typeKeys("SALE");
    EXPECT_EQ(listTexts(list), (QStringList{"40001001  Sales", "40001002  Sale Returns"}));
    // The first Down moves from the box to the top row, the second to the next one, so Tab picks
    // 40001002 and not 40001001.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(income->text(), "40001002");
    EXPECT_EQ(incomeName->text(), "Sale Returns");
    EXPECT_TRUE(incomeName->hasFocus());
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(AccountPickerTest, ABoxTakesOnlyTheAccountsOfItsTypes)
{
    // Each case types a text and leaves the box; a code survives only if it exists and its type is
    // among those the box was registered with. 12001002 therefore stays in the customer box but is
    // emptied from the income box.
    const struct
    {
        bool incomeBox;
        const char* typed;
        const char* kept; // the box's text after leaving it
    } cases[] = {
        {false, "12001002", "12001002"},
        {false, "12001001", "12001001"}, // the walk-in customer
        {false, "21001002", ""},         // a vendor
        {false, "40001001", ""},         // an income account
        {false, "99999999", ""},         // no account
        {false, "abc", ""},
        {true, "40001003", "40001003"},
        {true, "12001002", ""},
        {true, "60001001", ""}, // an expense
    };
    for (const auto& c : cases) {
        QLineEdit* b = c.incomeBox ? income : customer;
        b->setFocus(Qt::TabFocusReason);
        typeKeys(QString::fromLatin1(c.typed));
        // Focus has to go to a control that is not a picker box, so that only the leaving of the
        // tested box acts on the text.
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(b->text(), QString::fromLatin1(c.kept)) << b->objectName().toStdString() << " " << c.typed;
        b->clear();
    }
    // Text set from code, without focus or typing, is looked up as well.
    customer->setText("21001002");
    EXPECT_EQ(looks.last(), Result::NoAccount) << "a vendor code fills no customer details";
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(AccountPickerTest, KeysInTheBoxAndTheList)
{
    customer->setFocus(Qt::TabFocusReason);
    typeKeys("1200");
    ASSERT_TRUE(list->isVisible());
    // Escape clears the text and hides the list whether the focus is in the box or, as further
    // down, in the list; both times the box ends up with the focus.
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(customer->text().isEmpty());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(customer->hasFocus());

    pressKey(Qt::Key_Down);
    EXPECT_TRUE(customer->hasFocus()) << "Down with the list hidden does nothing";

    typeKeys("mart");
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(customer->text().isEmpty());
    EXPECT_TRUE(customer->hasFocus());
    EXPECT_FALSE(list->isVisible());

    typeKeys("50%");
    EXPECT_EQ(listTexts(list), QStringList{"12001003  50% Mart"}) << "the typed text is found as itself";
    // The box now holds "50%_". If the text were used as a LIKE pattern, the underscore would
    // stand for any character and "50% Mart" would still match; taken literally, nothing does.
    typeKeys("_");
    EXPECT_TRUE(listTexts(list).isEmpty());
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(customer->text().isEmpty()) << "leaving emptied a text that names no account";

    // A double-click on a list that found nothing empties the box.
    customer->setFocus(Qt::TabFocusReason);
    typeKeys("zzz");
    // A search without matches still shows the list, only empty, so a double-click can land where
    // there is no item.
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(customer->text().isEmpty());
}

TEST_F(AccountPickerTest, TheListHidesATickAfterTheFocusHasLeftIt)
{
    customer->setFocus(Qt::TabFocusReason);
    typeKeys("o'b");
    ASSERT_TRUE(list->isVisible());
    QListWidgetItem* first = list->item(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
    ASSERT_TRUE(list->hasFocus());
    // Clicking into the list takes the focus from the box, which arms the timer. When it fires the
    // list has the focus, so it stays.
    ASSERT_TRUE(picker->hideTimer()->isArmed());
    picker->hideTimer()->fire();
    EXPECT_TRUE(list->isVisible()) << "a click into the list keeps it";
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
    EXPECT_EQ(customer->text(), "12001002");
    EXPECT_TRUE(customer->hasFocus());

    // The pick left 12001002 in the box; without clearing, the next keys would not be a fresh
    // search.
    customer->clear();
    typeKeys("1200");
    ASSERT_TRUE(list->isVisible());
    income->setFocus(Qt::TabFocusReason); // the income box does not keep the customer's list up
    EXPECT_TRUE(list->isVisible());
    picker->hideTimer()->fire();
    EXPECT_FALSE(list->isVisible());
}

// With no chart to check against, a code of digits may well be valid, so it is reported as
// ChartNotRead and kept on leaving. "abc" can be no code whatever the chart holds, so it is
// NoAccount even then.
TEST_F(AccountPickerTest, BeforeTheChartIsReadACodeIsLeftAlone)
{
    ctx.AccListRst.close();
    name->setText("kept");
    customer->setFocus(Qt::TabFocusReason);
    typeKeys("12001002");
    EXPECT_EQ(looks.last(), Result::ChartNotRead);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(customer->text(), "12001002");
    customer->setText("abc");
    EXPECT_EQ(looks.last(), Result::NoAccount);
}
