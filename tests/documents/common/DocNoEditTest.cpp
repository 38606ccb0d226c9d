/*
 * Tests the eight-digit limit of the number box twice: as a plain function of text, selection
 * length and key, then on a real widget with typing, loading and pasting.
 */
#include "documents/common/DocNoEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

TEST(DocNoEditTest, KeyRule)
{
    // The selected characters count as already gone: eight digits with all eight selected leave
    // room for a ninth key, with none selected they do not.
    const struct
    {
        const char* text;
        int selected;
        char key;
        bool accepted;
    } cases[] = {
        {"", 0, '1', true},           {"1234567", 0, '8', true},
        {"12345678", 0, '9', false}, // a ninth digit
        {"12345678", 8, '9', true},  // replacing the whole number
        {"12", 0, 'a', false},        {"12", 0, '-', false},
        {"12", 0, '.', false},        {"12", 0, '/', false},
        {"123456789", 0, '\b', true}, // a longer loaded number: backspace only
        {"123456789", 9, '1', false}, // ...even with all of it selected
        {"", 0, '\b', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocNoEdit::accepts(QString::fromLatin1(c.text), c.selected, QLatin1Char(c.key)), c.accepted)
            << c.text << " + '" << c.key << "'";
}

TEST(DocNoEditTest, TypedAndPastedTextKeepsTheRule)
{
    DocNoEdit box;
    // The letter and the dash are dropped and typing goes on; after 12345678 the box is full, so 9
    // and 0 are dropped too.
    QTest::keyClicks(&box, "12a3-4567890");
    EXPECT_EQ(box.text(), "12345678");

    box.setText("1234567890"); // a loaded number is shown whole
    EXPECT_EQ(box.text(), "1234567890");
    box.end(false);
    QTest::keyClicks(&box, "5");
    EXPECT_EQ(box.text(), "1234567890");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "123456789");

    box.clear();
    QApplication::clipboard()->setText("4x5 6");
    // A paste is filtered, not refused: the digits are kept and the rest is left out.
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), "456");
}
