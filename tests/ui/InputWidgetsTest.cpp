/*
 * Checks three input helpers at the level of what a box holds after an edit: matching a typed name
 * to a row's id, refusing keystrokes that would break a number, and dropping broken characters.
 * Most checks are tables of cases, and where a case edits a line box it gets a fresh one, so no
 * text or cursor carries over. The helper is put in place before the text, which is then edited by
 * key presses, an insert or an input method event.
 */
#include "data/Recordset.h"
#include "ui/MatchCombo.h"
#include "ui/NumberFilter.h"
#include "ui/TypedText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

TEST(MatchComboTest, MatchesOnlyAWholeName)
{
    MatchCombo combo;
    combo.setRows(Recordset({"ID", "Name"}, {{1, "North"}, {2, "North East"}, {3, "O'Hara"}}), "ID", "Name");
    combo.setCurrentId(2);
    EXPECT_EQ(combo.currentText(), "North East");
    EXPECT_EQ(combo.matchedId().toInt(), 2);

    const struct
    {
        const char* text;
        // Letter case is ignored, but a mere beginning ("Nor") or a trailing space is no match. A
        // null id converts to 0, so 0 can stand for "no match" as long as no row here has that id.
        int id;
    } cases[] = {{"North", 1}, {"north", 1}, {"o'hara", 3}, {"Nor", 0}, {"", 0}, {"North East ", 0}};
    for (const auto& c : cases) {
        combo.setEditText(c.text);
        EXPECT_EQ(combo.matchedId().toInt(), c.id) << c.text;
        EXPECT_EQ(combo.matches(), c.id != 0) << c.text;
    }
    combo.setCurrentId(99);
    EXPECT_TRUE(combo.currentText().isEmpty()) << "an unknown id shows nothing";
}

TEST(NumberFilterTest, TypedKeysFollowTheRules)
{
    QLineEdit money;
    NumberFilter::install(&money, {true, 9999999});
    // Key by key: 12, the letter refused, 123, 123., 123.4, the second point refused, 123.45, the
    // sign refused.
    QTest::keyClicks(&money, "12a3.4.5-");
    EXPECT_EQ(money.text(), "123.45") << "letters, a second point and a sign are refused";

    // Text set by code may exceed the limit of 9999999, as a stored value might. The box must
    // still let the user shorten it: one Backspace gives 1000000, which is within the limit again.
    money.setText("10000000");
    money.setCursorPosition(8);
    QTest::keyClicks(&money, "1");
    EXPECT_EQ(money.text(), "10000000") << "past the limit only deleting works";
    QTest::keyClick(&money, Qt::Key_Backspace);
    EXPECT_EQ(money.text(), "1000000");

    QLineEdit days;
    // With false the point is refused, so the keys 3, point, 0 leave 30. That 30 gets in also
    // shows that a limit of 0 does not act as a maximum of zero.
    NumberFilter::install(&days, {false, 0});
    QTest::keyClicks(&days, "3.0");
    EXPECT_EQ(days.text(), "30");
}

// A stored negative number keeps its minus while the rest is edited; no minus comes in otherwise,
// neither typed nor pasted.
TEST(NumberFilterTest, AMinusThatIsThereStaysButNoneComesIn)
{
    struct Case
    {
        const char* what;
        QString shown;
        std::function<void(QLineEdit&)> edit;
        QString after;
    };
    // setText() leaves the cursor at the end, so a case that does not move it appends: -5 becomes
    // -50.25. The rule looks at the text as it is now: once the minus is deleted, the box holds a
    // plain 5 and a new minus is refused.
    const QList<Case> cases = {
        {"digits typed after the minus", "-5", [](QLineEdit& b) { QTest::keyClicks(&b, "0.25"); }, "-50.25"},
        {"digits typed between minus and digits", "-5",
         [](QLineEdit& b) {
             b.setCursorPosition(1);
             QTest::keyClicks(&b, "1");
         },
         "-15"},
        {"a second minus", "-5",
         [](QLineEdit& b) {
             b.setCursorPosition(0);
             QTest::keyClicks(&b, "-");
         },
         "-5"},
        {"a minus after a deleted one", "-5",
         [](QLineEdit& b) {
             b.setCursorPosition(0);
             QTest::keyClick(&b, Qt::Key_Delete);
             QTest::keyClicks(&b, "-");
         },
         "5"},
        {"a minus typed into a positive number", "5",
         [](QLineEdit& b) {
             b.setCursorPosition(0);
             QTest::keyClicks(&b, "-");
         },
         "5"},
        {"a pasted minus", "5",
         [](QLineEdit& b) {
             // The insert would replace the selected 5. Refusing it has to bring the old text
             // back, not leave the box empty.
             b.selectAll();
             b.insert("-7");
         },
         "5"},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        NumberFilter::install(&box);
        box.setText(c.shown);
        c.edit(box);
        EXPECT_EQ(box.text(), c.after) << c.what;
        EXPECT_TRUE(box.hasAcceptableInput()) << c.what;
    }
}

TEST(NumberFilterTest, AStoredNumberShowsInTheBoxsOwnFormat)
{
    // The length passed below is 14 characters in all, counting sign, point and leading zeros, so
    // the negative twin of a number keeps one digit less. Rounding can carry: 9.99999999999999
    // becomes 10, with the zeros after the point dropped.
    const struct
    {
        QVariant stored;
        QString shown;
    } cases[] = {
        {12.5, "12.5"},
        {0.0000123456789, "0.000012345679"}, // 15 characters: rounded to 14
        {-0.0000123456789, "-0.00001234568"},
        {1e-20, "0"},
        {9.99999999999999, "10"},
        {123456789.123456789, "123456789.1235"},
        {-5, "-5"},
        {QVariant(), ""},
        {QString("42.50"), "42.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFilter::boxText(c.stored, 14), c.shown) << c.stored.toString().toStdString();
}

// A stray half of a surrogate pair would swallow the next character when the text is stored:
// every box of the program drops it once the edit that brought it is done.
TEST(TypedTextTest, StrayHalvesOfSurrogatePairsAreDroppedWhereTheyAreTyped)
{
    TypedText::cleanEveryBox(); // as at start-up; a second call changes nothing
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two halves
    struct Case
    {
        const char* what;
        QString before;
        int cursor;
        QString committed;
        QString after;
        // Counted in UTF-16 units, so a whole pair moves the cursor by two, from 4 to 6.
        int cursorAfter;
    };
    const QList<Case> cases = {
        {"a high half at the end", "tea", 3, QString(QChar(0xD83D)), "tea", 3},
        {"a low half in the middle", "tea", 1, QString(QChar(0xDE00)), "tea", 1},
        {"a high half before a letter", "", 0, QString(QChar(0xD83D)) + "a", "a", 1},
        {"a whole pair stays", "tea ", 4, smile, "tea " + smile, 6},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.show();
        box.setText(c.before);
        box.setCursorPosition(c.cursor);
        QInputMethodEvent typed;
        typed.setCommitString(c.committed);
        QApplication::sendEvent(&box, &typed);
        // Lets work queued by the edit run before the text is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(box.text(), c.after) << c.what;
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter) << c.what;
        // setText() clears this flag, so a cleanup that simply set the text anew would make the
        // box look untouched.
        EXPECT_TRUE(box.isModified()) << c.what << ": still the user's edit";
    }
}
