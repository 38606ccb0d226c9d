/*
 * Exercises a picker made of a code box and a name box, or of two such pairs served by one
 * drop-down list, as its user types, moves and picks. A test builds the form it needs in a bare
 * window that also holds a plain line edit, where the focus can go when a box is to be left.
 * Leaving matters because that is when a half-typed code is thrown away. Accounts come from a
 * cached list, so a test that adds one must reload the list before it types.
 */
#include "reports/common/AccountPickBox.h"

#include "documents/common/AccountPicker.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "ui/OneShotTimer.h"

#include <gtest/gtest.h>

namespace {

class AccountPickBoxTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        CachedLists::reloadAccList(ctx);
        window = std::make_unique<QWidget>();
        window->resize(700, 400);
        auto* layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        other->setObjectName("Other");
        layout->addWidget(other);
    }
    // Builds the picker into the window made by SetUp and shows it; call it before using pick. An
    // empty list of types offers the whole chart.
    void build(AccountPickBox::Form form, const QList<int>& types = {})
    {
        pick = new AccountPickBox(ctx, window.get(), form, types);
        for (const auto box : {AccountPickBox::From, AccountPickBox::To}) {
            // A box that the form does not have comes back null and is passed over.
            if (pick->codeBox(box)) {
                window->layout()->addWidget(pick->codeBox(box));
                window->layout()->addWidget(pick->nameBox(box));
            }
        }
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // Lets the work that follows a focus change finish before the first key arrives.
        QCoreApplication::processEvents();
        typeKeys(text);
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window through its Qt parent, so it must not be deleted here.
    QLineEdit* other = nullptr;
    AccountPickBox* pick = nullptr;
};

TEST_F(AccountPickBoxTest, AFullCodeIsNamedAndKeptAnythingElseIsEmptiedOnLeaving)
{
    build(AccountPickBox::Single, {120});
    // The last three fail in different ways: a piece of a name, a code one digit short of
    // 10001001, and a full-length code that no account has.
    const struct
    {
        const char* typed;
        const char* code; // after Tab
        const char* name;
    } cases[] = {
        {"10001001", "10001001", "Cash in Hand"}, // not a customer: named all the same
        {"cash", "", ""},
        {"1000100", "", ""},
        {"99999999", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first case leaves 10001001 in the box, and the next text must not be added to it.
        pick->codeBox()->clear();
        typeInto(pick->codeBox(), c.typed);
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(pick->code(), c.code);
        EXPECT_EQ(pick->name(), c.name);
        EXPECT_EQ(pick->hasAccount(), *c.name != 0);
    }
    // The timer is fired by hand, so the test does not wait; the list may go because the focus is
    // in the other box by now.
    pick->picker()->hideTimer()->fire(); // 200 ms after leaving
    EXPECT_FALSE(pick->list()->isVisible());
    pick->setCode("10001001");
    EXPECT_EQ(pick->name(), "Cash in Hand");
    EXPECT_FALSE(pick->list()->isVisible()) << "a code set by the program leaves the list alone";
}

TEST_F(AccountPickBoxTest, TheListNarrowsOnTheTypedTextAndTheToBoxTakesItsPick)
{
    build(AccountPickBox::Range);
    typeInto(pick->codeBox(AccountPickBox::To), "cash in");
    QListWidget* list = pick->list();
    ASSERT_TRUE(list->isVisible());
    const QStringList shown = listTexts(list);
    // Without this the loop below would pass on an empty list without checking a row.
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& row : shown)
        EXPECT_TRUE(row.contains("Cash in", Qt::CaseInsensitive)) << row.toStdString();
    // Down moves from the box into the list and Return takes the highlighted row.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(pick->code(AccountPickBox::To), "10001001");
    EXPECT_EQ(pick->name(AccountPickBox::To), "Cash in Hand");
    EXPECT_TRUE(pick->code(AccountPickBox::From).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), pick->nameBox(AccountPickBox::To));

    // Every account of the chart, when the form names no types.
    pick->codeBox(AccountPickBox::From)->setFocus();
    QCoreApplication::processEvents();
    pressKey(Qt::Key_1);
    // The query builds the same text as a list row, code, two spaces and name, so a 1 in either
    // part counts on both sides.
    EXPECT_EQ(
        list->count(),
        db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE CAST(AccCode AS TEXT) || '  ' || AccName LIKE '%1%'")
            .toInt());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(pick->code(AccountPickBox::From).isEmpty());
}

// In the range form the name box typed into is the one served: its pick, by click or keys,
// fills its own code and name and leaves the other pair alone; the list offers the form's types.
TEST_F(AccountPickBoxTest, ANameTypedIntoANameBoxIsPickedIntoItsOwnPair)
{
    // A second customer with Cash in the name makes the pick of row 1 differ from that of the
    // first row.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES"
            " (12001002, 'Cash Corner Stores', 120, 12001)");
    CachedLists::reloadAccList(ctx);
    build(AccountPickBox::Range, {120});
    QListWidget* list = pick->list();
    const struct
    {
        AccountPickBox::Box box;
        bool click;
    } cases[] = {{AccountPickBox::To, true}, {AccountPickBox::From, false}};
    // The second pass fills From while To already holds 12001002, so it also proves that a filled
    // pair is left alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // This is a box of the picker and hides the fixture's line edit of the same name.
        const AccountPickBox::Box other =
            c.box == AccountPickBox::To ? AccountPickBox::From : AccountPickBox::To;
        const QString otherCode = pick->code(other);
        QTest::mouseClick(pick->nameBox(c.box), Qt::LeftButton);
        typeKeys("cash");
        ASSERT_TRUE(list->isVisible());
        // Cash in Hand holds the typed text too but is not of type 120, so it must be missing.
        EXPECT_EQ(listTexts(list).join('|').toStdString(),
                  "12001001  Walk-in (Cash) Customer|12001002  Cash Corner Stores")
            << "customers only";
        if (c.click) {
            // One click is enough to pick here. By keys the first Down enters the list at row 0
            // and the second reaches row 1, the same account.
            clickListRow(list, 1);
        } else {
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Return);
        }
        EXPECT_EQ(pick->code(c.box).toStdString(), "12001002");
        EXPECT_EQ(pick->name(c.box).toStdString(), "Cash Corner Stores");
        EXPECT_EQ(pick->nameBox(c.box)->text().toStdString(), "Cash Corner Stores");
        EXPECT_TRUE(pick->hasAccount(c.box));
        EXPECT_EQ(pick->code(other), otherCode);
        EXPECT_FALSE(list->isVisible());
    }
}

} // namespace
