#include "ui/DateBox.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A date box beside another box, in the active window, as a document window holds its date.
class DateBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        box = new DateBox(&window);
        box->setLocale(QLocale::c());
        box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        box->setCalendarPopup(true);
        layout->addWidget(other);
        layout->addWidget(box);
        window.resize(600, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A click whose cursor lands before the date's character `index`; the mouse gives the focus.
    void clickAt(int index) const
    {
        auto* text = box->findChild<QLineEdit*>();
        clickAsPointer(box, text->mapTo(box, pointBefore(text, index)));
    }

    QWidget window;
    QLineEdit* other = nullptr;
    DateBox* box = nullptr;
};

} // namespace

// A click into the box, then keys at once: the digits replace the part under the pointer, the
// arrows step it. A click leaves no selection of its own, and a digit typed into a full part is
// refused, so without the part selected nothing typed would change the date.
TEST_F(DateBoxTest, AClickSelectsThePartUnderThePointerForTheKeysThatFollow)
{
    const struct
    {
        const char* what;
        int index; // the cursor before this character of "18-12-2026"
        const char* typed;
        Qt::Key key;
        const char* shown;
    } cases[] = {
        {"the day, between its digits", 1, "25", Qt::Key_unknown, "25-12-2026"},
        {"the day, at the box's left end", 0, "7", Qt::Key_unknown, "07-12-2026"},
        {"the month", 4, "03", Qt::Key_unknown, "18-03-2026"},
        {"the year, in the box past the text", 99, "2027", Qt::Key_unknown, "18-12-2027"},
        {"the day stepped up", 1, "", Qt::Key_Up, "19-12-2026"},
        {"the month stepped down", 3, "", Qt::Key_Down, "18-11-2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        other->setFocus(Qt::TabFocusReason);
        box->setDate({2026, 12, 18});
        clickAt(c.index);
        ASSERT_TRUE(box->hasFocus());
        if (*c.typed)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        else
            QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(box->text(), c.shown);
    }

    // Clicked again while it has the focus: the part now under the pointer.
    other->setFocus(Qt::TabFocusReason);
    box->setDate({2026, 12, 18});
    clickAt(1);
    clickAt(4);
    QTest::keyClicks(QApplication::focusWidget(), "07");
    EXPECT_EQ(box->text(), "18-07-2026");
}
