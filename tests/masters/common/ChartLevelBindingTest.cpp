/*
 * Checks that ChartLevelBinding keeps a Recordset's position and the highlighted row of a
 * ChartLevelFrame together. load() fills the list and picks a row silently; a click in the list
 * moves the row set first and then runs the bound callback, which fills the boxes through
 * showCurrent(). The remaining tests cover the control names of numbered levels, the frame's own
 * row handling, and DbGuard, which turns a DbError into a message and a false result.
 */
#include "masters/common/ChartLevelBinding.h"
#include "masters/common/DbGuard.h"

#include "data/Database.h"
#include "support/MsgRecorder.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Codes held as numbers, as the data file returns them; one name is NULL.
Recordset accounts()
{
    // The third column has no box in the frame; it is there to be read through the binding's
    // text().
    return Recordset({"AccCode", "AccName", "Default"},
                     {{10001, "Cash in Hand", 1}, {10002, QVariant(), 0}, {10003, "Petty Cash", 0}});
}

class ChartLevelBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is the frame's parent and deletes it, so the fixture holds a plain pointer.
        frame = new ChartLevelFrame(
            {"Accounts", ChartLevelNames::numbered(3, "AccCode", "AccCodeTxt"), "Code", "Name"}, &w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(frame);
        // The counter rises just here, on the user's choice. Tests that call binding.showCurrent()
        // themselves leave it unchanged.
        binding.bind(frame, &w, [this] {
            ++shown;
            binding.showCurrent();
        });
        // Shown so that the list is laid out and its item rectangles can be clicked.
        w.show();
    }
    void click(int row)
    {
        QListWidget* list = frame->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    QDialog w;
    ChartLevelFrame* frame = nullptr;
    // Declared after the window, so it is destroyed before the window and the frame it is bound
    // to.
    ChartLevelBinding binding{"AccCode", "AccName"};
    int shown = 0;
};

TEST_F(ChartLevelBindingTest, LoadListsTheRowsAndMakesTheAskedRowCurrentInBoth)
{
    struct Case
    {
        const char* what;
        QVariant select;
        int current; // row in the row set and the list; -1: none
    };
    const QList<Case> cases = {
        {"nothing asked: the first", {}, 0},
        {"a code typed in a box finds the number", QStringLiteral("10003"), 2},
        {"a number", 10002, 1},
        {"a code not there: the first", QStringLiteral("99999"), 0},
        {"an empty code: the first", QStringLiteral(""), 0},
    };
    // The same frame is loaded again for each case, so a count of 3 also shows that rows are
    // replaced, not appended. The unknown code follows a case that left row 1 current, so its row
    // 0 is a new choice and no leftover.
    for (const Case& c : cases) {
        binding.load(accounts(), c.select);
        EXPECT_EQ(frame->rowCount(), 3) << c.what;
        EXPECT_EQ(binding.rows().position(), c.current) << c.what;
        EXPECT_EQ(frame->list()->currentRow(), c.current) << c.what;
    }
    EXPECT_EQ(frame->list()->item(1)->text(), "") << "a NULL name lists as an empty text";
    EXPECT_EQ(shown, 0) << "loading is not the user's choice";

    // Without rows there is no first row to fall back on, so the asked code leaves both sides
    // without a current row.
    binding.load(Recordset({"AccCode", "AccName"}, {}), QStringLiteral("10001"));
    EXPECT_FALSE(binding.onRow());
    EXPECT_EQ(frame->list()->currentRow(), -1);
}

TEST_F(ChartLevelBindingTest, ShowCurrentFillsCodeAndNameAndEmptiesThemWithoutARow)
{
    binding.load(accounts(), 10003);
    binding.showCurrent();
    EXPECT_EQ(frame->code(), "10003");
    EXPECT_EQ(frame->name(), "Petty Cash");
    EXPECT_EQ(binding.text("Default"), "0");

    // The name box still holds "Petty Cash" here, so an empty name shows that a NULL clears it.
    binding.load(accounts(), 10002);
    binding.showCurrent();
    EXPECT_EQ(frame->name(), "");

    binding.load(Recordset({"AccCode", "AccName"}, {}));
    binding.showCurrent();
    EXPECT_EQ(frame->code(), "");
    EXPECT_EQ(frame->name(), "");
    // Without a current row the text is null, not merely empty.
    EXPECT_TRUE(binding.text("AccName").isNull());
}

TEST_F(ChartLevelBindingTest, ARowTheUserChoosesBecomesCurrentBeforeItIsShown)
{
    binding.load(accounts());
    click(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(binding.rows().position(), 2);
    EXPECT_EQ(frame->code(), "10003");

    // A list row the row set does not hold (the list was changed by hand) changes nothing.
    frame->appendRow({20001, "Not in the rows"}, false);
    // The row set holds rows 0 to 2 and the appended one is row 3. The click finds no record, so
    // the position stays at 2 and the callback is not run.
    click(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(binding.rows().position(), 2);
}

TEST(ChartLevelNames, NumberedLevelsNameTheirButtonsAfterTheLevelFromTheSecondOn)
{
    // Level 1 gives its buttons no number, though its frame and list carry one: "L1List" but
    // "AddBttn". Level 3 gives "AddBttn3". The chart and find names are used just as passed, and a
    // find name left out stays empty.
    const ChartLevelNames one = ChartLevelNames::numbered(1, "CatCode", "CatCodeTxt", "PrintBttn_0");
    const ChartLevelNames three =
        ChartLevelNames::numbered(3, "AccCode", "AccCodeTxt", "PrintBttn", "FindBttn");
    const QStringList got1 = {one.frame, one.list,   one.code, one.name,  one.add,
                              one.save,  one.cancel, one.del,  one.chart, one.find};
    const QStringList got3 = {three.frame, three.list,   three.code, three.name,  three.add,
                              three.save,  three.cancel, three.del,  three.chart, three.find};
    EXPECT_EQ(got1, QStringList({"L1Frame", "L1List", "CatCode", "CatCodeTxt", "AddBttn", "SaveBttn",
                                 "CancelBttn", "DelBttn", "PrintBttn_0", ""}));
    EXPECT_EQ(got3, QStringList({"L3Frame", "L3List", "AccCode", "AccCodeTxt", "AddBttn3", "SaveBttn3",
                                 "CancelBttn3", "DelBttn3", "PrintBttn", "FindBttn"}));
}

TEST(ChartLevelFrameRows, ShowCurrentRowShowsTheHighlightedKeyAndTextOrNothing)
{
    ChartLevelSetup setup{{}, ChartLevelNames::numbered(1, "CatCode", "CatCodeTxt"), {}, "Region"};
    // Hiding the code box does not stop it from being filled: code() still gives the key, "9" for
    // South.
    setup.codeVisible = false;
    ChartLevelFrame frame(setup);
    frame.setRows({{7, "North"}, {9, "South"}});
    frame.selectKey(9);
    frame.showCurrentRow();
    EXPECT_EQ(frame.code(), "9");
    EXPECT_EQ(frame.name(), "South");
    // An invalid key takes the highlight away, and showing the current row then empties both
    // boxes.
    frame.selectKey({});
    frame.showCurrentRow();
    EXPECT_EQ(frame.code(), "");
    EXPECT_EQ(frame.name(), "");
}

TEST(ChartLevelFrameRows, BeginAddingLeavesNoRowHighlightedAndShowsOnlyTheNewCode)
{
    ChartLevelFrame frame({{}, ChartLevelNames::numbered(2, "SubCode", "SubCatCodeTxt"), "Code", "Name"});
    QSignalSpy chosen(&frame, &ChartLevelFrame::rowChosen);
    frame.setRows({{10001, "Cash"}, {10002, "Bank"}});
    frame.selectKey(10002);
    // Fills the boxes from row 10002 first, so that the empty name after beginAdding() is a real
    // change.
    frame.showCurrentRow();
    frame.beginAdding("10003");
    EXPECT_TRUE(frame.isAdding());
    EXPECT_FALSE(frame.list()->isEnabled());
    EXPECT_FALSE(frame.currentKey().isValid());
    EXPECT_EQ(frame.code(), "10003");
    EXPECT_EQ(frame.name(), "");
    // The spy was set before the rows, so this covers setRows(), selectKey() and beginAdding():
    // none of them counts as a user's choice.
    EXPECT_EQ(chosen.size(), 0);
}

TEST(DbGuard, ADataErrorIsToldUnderTheTitleAndReportedAsAFailure)
{
    MsgRecorder msgs;
    // The exception stops inside run(), which gives its text as the message and returns false.
    EXPECT_FALSE(DbGuard::run(nullptr, "Regions", [] { throw DbError("disk I/O error"); }));
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Regions");
    EXPECT_EQ(msgs.calls()[0].text, "disk I/O error");
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);

    msgs.clear();
    int runs = 0;
    // On success the action runs once, the result is true and nothing is told.
    EXPECT_TRUE(DbGuard::run(nullptr, "Regions", [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
