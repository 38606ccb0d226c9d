/*
 * Exercises ChartLevelFrame in a dialog with two levels, then the ChartChecks helpers. Clicks and
 * keys reach the tests as signals of the frame, counted by QSignalSpy, while setAdding() switches
 * the controls between browsing and adding. The edit keys are bound to the whole dialog but act on
 * the lower level, and just when the matching button is enabled. ChartChecks runs its conditions
 * in order and stops at the first that refuses.
 */
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/ChartChecks.h"

#include "support/Keys.h"
#include "support/MsgRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A two-level window: the keys belong to the lower level only.
class TwoLevels : public QDialog
{
public:
    TwoLevels()
    {
        // The names are given by position, the last two being the chart and find buttons. An empty
        // name creates no such button, so this level has a chart button and no find button, and
        // the lower one the reverse.
        upper = new ChartLevelFrame({"Upper",
                                     {"L1Frame",
                                      "L1List",
                                      "MainCode",
                                      "CatCodeTxt",
                                      "AddBttn",
                                      "SaveBttn",
                                      "CancelBttn",
                                      "DelBttn",
                                      "PrintBttn",
                                      {}},
                                     "Code",
                                     "Name"},
                                    this);
        // The closing 100 limits the length of the name box. The upper level leaves it out and
        // gets 255.
        lower = new ChartLevelFrame({"Lower",
                                     {"L2Frame",
                                      "L2List",
                                      "SubCode",
                                      "SubCatCodeTxt",
                                      "AddBttn2",
                                      "SaveBttn2",
                                      "CancelBttn2",
                                      "DelBttn2",
                                      {},
                                      "FindBttn"},
                                     "Code",
                                     "Name",
                                     100},
                                    this);
        // The dialog is passed so that the keys work wherever its focus is. The upper level is not
        // bound, so one Ctrl+N cannot ask for two additions.
        lower->bindEditKeys(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(upper);
        l->addWidget(lower);
    }
    // Both frames have the dialog as parent, which deletes them.
    ChartLevelFrame* upper;
    ChartLevelFrame* lower;
};

class ChartLevelFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.show();
        QApplication::setActiveWindow(&w);
        // A fatal failure in SetUp() skips the test body, so no key test runs in a window that
        // never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.lower->setRows({{10001, "Cash in Hand"}, {10002, "Petty Cash"}});
        w.lower->selectFirst();
    }
    TwoLevels w;
};

TEST_F(ChartLevelFrameTest, ControlsCarryTheNamesTheWindowGives)
{
    // The list mixes both levels: PrintBttn and CatCodeTxt belong to the upper one, the others to
    // the lower one.
    for (const char* name : {"L2Frame", "L2List", "SubCode", "SubCatCodeTxt", "AddBttn2", "SaveBttn2",
                             "CancelBttn2", "DelBttn2", "FindBttn", "PrintBttn", "CatCodeTxt"})
        EXPECT_TRUE(w.findChild<QWidget*>(name)) << name;
    EXPECT_FALSE(w.lower->chartButton());
    EXPECT_FALSE(w.upper->findButton());
    EXPECT_EQ(w.lower->nameBox()->maxLength(), 100);
    EXPECT_EQ(w.upper->nameBox()->maxLength(), 255);
    EXPECT_EQ(w.findChild<QPushButton*>("AddBttn2")->text(), "Add");
    EXPECT_EQ(w.findChild<QPushButton*>("DelBttn2")->text(), "Delete");
}

TEST_F(ChartLevelFrameTest, CodeBoxTakesNoTypingAndTabPassesIt)
{
    QLineEdit* code = w.lower->codeBox();
    // The program can still set the code; it is just typing that the box refuses, so "99" leaves
    // "10001" as it was.
    w.lower->setCode("10001");
    code->setFocus();
    QTest::keyClicks(code, "99");
    EXPECT_EQ(code->text(), "10001");
    // Starting in the list, one Tab must land in the name box and pass over the code box.
    w.lower->list()->setFocus();
    QTest::keyClick(w.lower->list(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.lower->nameBox());
}

TEST_F(ChartLevelFrameTest, AddingLocksTheListAndAddDeleteFind)
{
    w.lower->setAdding(true);
    EXPECT_TRUE(w.lower->isAdding());
    EXPECT_FALSE(w.lower->list()->isEnabled());
    EXPECT_FALSE(w.lower->addButton()->isEnabled());
    EXPECT_FALSE(w.lower->deleteButton()->isEnabled());
    EXPECT_FALSE(w.lower->findButton()->isEnabled());
    // Save and Cancel stay enabled because they are the ways to end adding.
    EXPECT_TRUE(w.lower->saveButton()->isEnabled());
    EXPECT_TRUE(w.lower->cancelButton()->isEnabled());
    w.lower->setAdding(false);
    EXPECT_TRUE(w.lower->list()->isEnabled());
    EXPECT_TRUE(w.lower->addButton()->isEnabled());
    EXPECT_TRUE(w.lower->findButton()->isEnabled());
}

TEST_F(ChartLevelFrameTest, KeysPressTheLowerLevelsButtonsOnlyWhenTheyCouldBeClicked)
{
    QSignalSpy add(w.lower, &ChartLevelFrame::addRequested);
    QSignalSpy save(w.lower, &ChartLevelFrame::saveRequested);
    QSignalSpy cancel(w.lower, &ChartLevelFrame::cancelRequested);
    QSignalSpy upperAdd(w.upper, &ChartLevelFrame::addRequested);

    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        int key;
        Qt::KeyboardModifiers mods;
        // The number of signals of each kind that one key press must give.
        int adds, saves, cancels;
    };
    const QList<Case> cases = {
        {"Ctrl+N adds", [] {}, Qt::Key_N, Qt::ControlModifier, 1, 0, 0},
        {"Ctrl+S saves", [] {}, Qt::Key_S, Qt::ControlModifier, 0, 1, 0},
        {"Esc cancels", [] {}, Qt::Key_Escape, Qt::NoModifier, 0, 0, 1},
        {"N alone types", [] {}, Qt::Key_N, Qt::NoModifier, 0, 0, 0},
        {"Ctrl+Shift+N is another key", [] {}, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, 0},
        {"Ctrl+N while Add is disabled", [this] { w.lower->setAdding(true); }, Qt::Key_N, Qt::ControlModifier,
         0, 0, 0},
        {"Ctrl+S while adding", [this] { w.lower->setAdding(true); }, Qt::Key_S, Qt::ControlModifier, 0, 1,
         0},
        {"Esc while the frame is disabled", [this] { w.lower->setEnabled(false); }, Qt::Key_Escape,
         Qt::NoModifier, 0, 0, 0},
        {"Ctrl+S while the frame is disabled", [this] { w.lower->setEnabled(false); }, Qt::Key_S,
         Qt::ControlModifier, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case arranged, since a frame left disabled or adding would
        // swallow the next key.
        w.lower->setEnabled(true);
        w.lower->setAdding(false);
        c.arrange();
        // Cleared after arranging, so that the counts hold nothing but the key press. With adding
        // on, Ctrl+N must then leave all three at 0, while Ctrl+S gives one save.
        add.clear();
        save.clear();
        cancel.clear();
        // The upper box takes the focus because the lower frame is disabled in some cases, and a
        // disabled widget cannot hold it.
        w.upper->nameBox()->setFocus(); // keys work wherever the focus is in the window
        QTest::keyClick(w.upper->nameBox(), Qt::Key(c.key), c.mods);
        EXPECT_EQ(add.size(), c.adds) << c.what;
        EXPECT_EQ(save.size(), c.saves) << c.what;
        EXPECT_EQ(cancel.size(), c.cancels) << c.what;
    }
    EXPECT_EQ(upperAdd.size(), 0);
    // QDialog closes on Esc by default. The cases include Esc with the lower frame disabled, so
    // the key is held back even when it cancels nothing.
    EXPECT_TRUE(w.isVisible()) << "Esc does not close the window";
}

TEST_F(ChartLevelFrameTest, AHeldKeyActsOncePerPress)
{
    QSignalSpy add(w.lower, &ChartLevelFrame::addRequested);
    QSignalSpy save(w.lower, &ChartLevelFrame::saveRequested);
    QSignalSpy cancel(w.lower, &ChartLevelFrame::cancelRequested);
    struct Case
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QSignalSpy* spy;
    };
    const Case cases[] = {
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, &add},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, &save},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, &cancel},
    };
    w.upper->nameBox()->setFocus();
    for (const Case& c : cases) {
        for (int presses = 1; presses <= 2; ++presses) {
            // The spy must stand at 1 after the first hold and at 2 after the second: repeats add
            // nothing, and releasing the key makes the next press count again.
            holdKey(w.upper->nameBox(), c.key, c.mods, 4);
            EXPECT_EQ(c.spy->size(), presses) << c.what << ": repeats of a held key do nothing";
        }
    }
    // Three keys pressed twice give 6. A larger sum would mean that a later key also set off the
    // signal of an earlier one.
    EXPECT_EQ(add.size() + save.size() + cancel.size(), 6);
}

TEST_F(ChartLevelFrameTest, OnlyTheUsersChoiceOfARowIsReported)
{
    QSignalSpy chosen(w.lower, &ChartLevelFrame::rowChosen);
    w.lower->setRows({{1, "A"}, {2, "B"}, {3, "C"}});
    // Selecting from code moves the highlight but sends no signal; the click below is the first to
    // be counted.
    w.lower->selectKey(3);
    EXPECT_EQ(w.lower->currentKey().toInt(), 3);
    EXPECT_EQ(chosen.size(), 0);
    QListWidget* list = w.lower->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the row's key, not its index: the item at index 1 has key 2.
    EXPECT_EQ(chosen[0][0].toInt(), 2);
    EXPECT_EQ(w.lower->currentText(), "B");
    // A key that is not found returns false and also takes the highlight off "B", so no old row
    // stays current by mistake.
    EXPECT_FALSE(w.lower->selectKey(99));
    EXPECT_FALSE(w.lower->currentKey().isValid());
    // Codes from a box (text) find rows keyed by numbers.
    EXPECT_TRUE(w.lower->selectKey(QStringLiteral("1")));
}

TEST(ChartChecks, FirstRefusalStopsWithItsMessageAndFocusAndLaterChecksAreNotRun)
{
    MsgRecorder msgs;
    QLineEdit box;
    int laterRuns = 0;
    // A condition that returns true refuses. The message may be plain text or a function that
    // computes it, as in the second check.
    const QList<ChartCheck> checks = {
        {[] { return false; }, "Cannot Save", "first"},
        {[] { return true; }, "Cannot Save", [] { return QStringLiteral("second, computed"); }, &box},
        {[&] { return ++laterRuns > 0; }, "Cannot Save", "third"},
    };
    // Gives the index of the refusing check and tells nothing. The single recorded message comes
    // from pass() below.
    EXPECT_EQ(ChartChecks::firstRefusal(checks), 1);
    EXPECT_FALSE(ChartChecks::pass(nullptr, checks));
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].text, "second, computed");
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    // Still 0 after both calls, so neither went on to the third condition once the second had
    // refused.
    EXPECT_EQ(laterRuns, 0);

    msgs.clear();
    msgs.answer(Msg::Answer::No);
    // The check does not refuse, so the question is asked and the answer No makes the result
    // false. With no checks at all, as in the next call, the question is still asked.
    EXPECT_FALSE(ChartChecks::confirmDelete(nullptr, {{[] { return false; }, "t", "x"}}, "Sure?"));
    msgs.answer(Msg::Answer::Yes);
    EXPECT_TRUE(ChartChecks::confirmDelete(nullptr, {}, "Sure?"));
    ASSERT_EQ(msgs.calls().size(), 2);
    EXPECT_EQ(msgs.calls()[1].title, "Delete Confirmation");
    EXPECT_EQ(msgs.calls()[1].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(msgs.calls()[1].icon, Msg::Icon::None);
}

} // namespace
