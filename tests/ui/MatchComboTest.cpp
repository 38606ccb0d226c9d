/*
 * Checks which row a drop-down holds when names repeat, so that the text alone cannot tell the id.
 * The combo keeps a held row beside its text, and the tests follow that row through picking,
 * typing, leaving the box and reading the rows again. The window fixture reloads the rows on each
 * entry and counts the entries, which shows whether a reload comes at the wrong moment or loses
 * the choice. The later tests use a combo without a window and drive it by calls alone.
 */
#include "ui/MatchCombo.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Rows = QList<QPair<QVariant, QString>>;

// Readable in a failure message: the id, or "none".
std::string idText(const QVariant& id)
{
    return id.isNull() ? "none" : id.toString().toStdString();
}

// Two regions named "North", as the books may hold them.
const Rows Regions = {{1, "North"}, {3, "North"}, {2, "South"}};

// A window with one other box and the list, which reads its rows again each time it is
// entered, as the editors do.
class MatchComboWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        other = new QLineEdit(&window);
        combo = new MatchCombo(&window);
        layout->addWidget(other);
        layout->addWidget(combo);
        combo->setRows(Regions);
        // Connected after the first setRows(), so the count covers entries alone. The reload
        // happens while the box is being entered, before the user's pick or typing.
        QObject::connect(combo, &MatchCombo::entered, combo, [this] {
            ++entries;
            combo->setRows(Regions);
        });
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus changes reach the boxes only in an active window, and the tests depend on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Entering reloads the rows first, then the old text is emptied and the new one typed. The
    // match is to be read after this returns, when the focus has left.
    void typeAndLeave(const QString& text)
    {
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), text);
        other->setFocus(Qt::TabFocusReason); // the edit is finished
    }

    QWidget window;
    QLineEdit* other = nullptr;
    MatchCombo* combo = nullptr;
    int entries = 0;
};

TEST_F(MatchComboWindow, APickedRowStaysChosenThoughTheRowsAreReadOnEntry)
{
    for (const PickBy by : {PickBy::Mouse, PickBy::Keys}) {
        for (const int row : {1, 2, 0}) {
            SCOPED_TRACE(testing::Message() << pickName(by) << ", row " << row);
            // Leaves the box and drops the held row, so that each pick starts with a real entry
            // and cannot pass on the choice of the round before. The count is reset last, since
            // only the pick itself is measured.
            other->setFocus();
            combo->setCurrentId({});
            entries = 0;
            pickRow(combo, row, by);
            EXPECT_EQ(combo->currentText().toStdString(), Regions[row].second.toStdString());
            EXPECT_EQ(idText(combo->matchedId()), idText(Regions[row].first));
            EXPECT_EQ(entries, 1) << "read on entering, not again when its own list closes";
            other->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(idText(combo->matchedId()), idText(Regions[row].first)) << "leaving keeps it";
        }
    }
}

TEST_F(MatchComboWindow, DownAndReturnInTheClosedBoxChooseTheNextRow)
{
    combo->setCurrentId(1);
    combo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entries, 1);
    // The reload on entry must keep id 1 current, or Down would start from another row. From row 0
    // it leads to row 1, which has the same text but id 3.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(combo->currentText().toStdString(), "North");
    EXPECT_EQ(idText(combo->matchedId()), idText(3)) << "the second North, not the first by its name";
}

TEST_F(MatchComboWindow, ClosingItsListWithoutAChoiceIsNoEntry)
{
    combo->setFocus(Qt::TabFocusReason);
    combo->setCurrentId(3);
    // Reset after the focus was given, so that a count above zero can only come from the list
    // opening or closing.
    entries = 0;
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(idText(combo->matchedId()), idText(3));
}

TEST_F(MatchComboWindow, TypedTextKeepsTheHeldNamesakeElseTakesTheFirst)
{
    combo->setCurrentId(3);
    // The steps share one combo and their order matters: each starts from the row the last match
    // left held. Id 3 survives "Nox" and is found again by "NORTH"; "South" moves the hold to 2,
    // and the next "North" then gives 1.
    const struct
    {
        const char* typed;
        QVariant id; // null: no match
        const char* shown;
    } steps[] = {
        {"north", 3, "North"}, // the loaded namesake, whatever the letter case
        {"Nox", {}, "Nox"},    // names nothing: no value, and the held row stays
        {"NORTH", 3, "North"}, {"South", 2, "South"},
        {"North", 1, "North"}, // now South is held, so the first North
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        typeAndLeave(s.typed);
        EXPECT_EQ(idText(combo->matchedId()), idText(s.id));
        EXPECT_EQ(combo->matches(), !s.id.isNull());
        // A match also takes over the row's own spelling: "north" is shown as "North".
        EXPECT_EQ(combo->currentText().toStdString(), QString(s.shown).toStdString());
    }
}

TEST(MatchComboTest, ReadingTheRowsAgainKeepsTheHeldRow)
{
    // Each case starts with id 3 held. The id is looked for first, so a renamed row brings its new
    // text along; if the id is gone, the text decides and "North" falls to id 1. Text that was
    // typed but names no row stays as it is.
    const struct
    {
        const char* name;
        Rows rows;
        std::function<void(MatchCombo&)> before; // what the user did first
        QString text;
        QVariant id;
    } cases[] = {
        {"rows added and reordered",
         {{5, "Alpha"}, {1, "North"}, {3, "North"}, {2, "South"}},
         {},
         "North",
         3},
        {"held row renamed", {{1, "North"}, {3, "North East"}}, {}, "North East", 3},
        {"held row gone", {{1, "North"}, {2, "South"}}, {}, "North", 1},
        {"other text typed", Regions, [](MatchCombo& c) { c.setEditText("Sou"); }, "Sou", {}},
        {"no row held", Regions, [](MatchCombo& c) { c.setCurrentId({}); }, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchCombo combo;
        combo.setRows(Regions);
        combo.setCurrentId(3);
        // Cases with {} have an empty function here, and calling one would throw.
        if (c.before)
            c.before(combo);
        combo.setRows(c.rows);
        EXPECT_EQ(combo.currentText().toStdString(), QString(c.text).toStdString());
        EXPECT_EQ(idText(combo.matchedId()), idText(c.id));
    }

    // Typed text that did not name the held row does not lose it.
    MatchCombo combo;
    combo.setRows(Regions);
    combo.setCurrentId(3);
    combo.setEditText("Sou");
    combo.setRows(Regions);
    // The reload came while the text was "Sou", yet id 3 must still be held behind it, or "North"
    // would now give the first namesake, 1.
    combo.setEditText("North");
    EXPECT_EQ(idText(combo.matchedId()), idText(3));
}

TEST(MatchComboTest, ShownTextHoldsTheRowItNames)
{
    MatchCombo combo;
    combo.setRows(Regions);
    combo.setCurrentId(3);
    // The order matters here too. Unlike typed text, shown text that names no row lets the held
    // one go: after "Nowhere" the second "North" gives 1, no longer 3. The text also stays as
    // passed, so "south" finds id 2 without changing its spelling.
    const struct
    {
        const char* text;
        QVariant id;
    } cases[] = {{"North", 3}, {"Nowhere", {}}, {"North", 1}, {"south", 2}, {"", {}}};
    for (const auto& c : cases) {
        combo.showText(c.text);
        EXPECT_EQ(combo.currentText().toStdString(), QString(c.text).toStdString());
        EXPECT_EQ(idText(combo.matchedId()), idText(c.id)) << c.text;
    }
}

} // namespace
