/*
 * Checks that a box with the helper installed selects its whole text when focus arrives by Tab or
 * by click, and that a later click places the cursor as usual. One box without the helper serves
 * as the contrast. The steps share one window, and each relies on where the step before left the
 * focus.
 */
#include "documents/common/SelectAllOnFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SelectAllOnFocusTest, TabAndClickSelectTheWholeText)
{
    QWidget w;
    // Tab follows the order in which the boxes are created, so line has to come right after first.
    auto* first = new QLineEdit(QStringLiteral("first"), &w);
    auto* line = new QLineEdit(QStringLiteral("Order 17"), &w);
    auto* lines = new QPlainTextEdit(QStringLiteral("two\nlines"), &w);
    auto* plain = new QLineEdit(QStringLiteral("not installed"), &w);
    auto* layout = new QVBoxLayout(&w);
    for (QWidget* box : {static_cast<QWidget*>(first), static_cast<QWidget*>(line),
                         static_cast<QWidget*>(lines), static_cast<QWidget*>(plain)})
        layout->addWidget(box);
    SelectAllOnFocus::install({line, lines});
    SelectAllOnFocus::install(line); // twice is once: a later click still places the cursor
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(line->hasFocus());
    EXPECT_EQ(line->selectedText(), "Order 17");
    QTest::keyClicks(line, "9");
    EXPECT_EQ(line->text(), "9") << "typing replaces the selected text";

    // The viewport of a text area receives its mouse events, so the click goes there and not to
    // the box.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    // Lets queued events run before the selection is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(lines->hasFocus());
    // A text cursor reports a line break inside a selection as U+2029, not as a newline.
    EXPECT_EQ(lines->textCursor().selectedText(),
              QStringLiteral("two") + QChar(0x2029) + QStringLiteral("lines"));

    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(line->hasFocus());
    EXPECT_EQ(line->selectedText(), "9") << "a click that brings the focus still selects";
    // The box already has the focus now, so this click must clear the selection.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(line->selectedText().isEmpty()) << "a later click places the cursor";

    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(2, plain->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(plain->selectedText().isEmpty());
}
