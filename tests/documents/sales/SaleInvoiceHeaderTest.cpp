#include "documents/sales/SaleInvoiceWindowFixture.h"

#include <QPlainTextEdit>

namespace {

class SaleInvoiceHeaderTest : public SaleInvoiceWindowFixture
{
protected:
    // The box's text, one-line or multi-line.
    QString textOf(const QString& name) const
    {
        QWidget* w = get<QWidget>(name);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->toPlainText();
        return static_cast<QLineEdit*>(w)->text();
    }
    QString selectedOf(const QString& name) const
    {
        QWidget* w = get<QWidget>(name);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->textCursor().selectedText();
        return static_cast<QLineEdit*>(w)->selectedText();
    }
    // A click where a user clicks: into the box's own area, a multi-line box's viewport.
    void clickAt(const QString& name, int x) const
    {
        QWidget* w = get<QWidget>(name);
        QWidget* target = w;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            target = plain->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(x < 0 ? target->width() + x : x, target->height() / 2));
    }
};

// Whichever way the focus comes, by a click anywhere in the box or by Tab, the box's whole text is
// selected at once, so that what is typed next replaces it ("100" into "0.00" is 100, not 1000).
TEST_F(SaleInvoiceHeaderTest, EveryTypedBoxSelectsItsWholeTextWhenEntered)
{
    open();
    const struct
    {
        const char* box;
        const char* first; // typed into the empty box beforehand; null: what a new invoice shows
        const char* typed;
    } cases[] = {
        {"DocNo", nullptr, "7"},
        {"D1", "PO-17", "PO-9"},
        {"D1Dt", "01/02/2024", "3/4"},
        {"D2", "DC-4", "DC-5"},
        {"D2Dt", "05/02/2024", "6/7"},
        {"IncomeCode", nullptr, "40001002"},
        {"PartyCodeTxt", "12001002", "12001001"}, // the customer fills the next three
        {"PartyAddress", nullptr, "3 Lake"},
        {"PartyTel", nullptr, "555-2"},
        {"Terms", nullptr, "45"},
        {"Desc", "Deliver on Monday", "Urgent"},
        {"Discount", nullptr, "15"},
        {"Carriage", nullptr, "20"},
        {"Received", nullptr, "100"},
        {"DiscRate", nullptr, "5"},
    };
    enum Way { ClickLeft, ClickRight, Tab };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.box);
        SCOPED_TRACE(name.toStdString());
        if (c.first) {
            clickAt(name, 2);
            type(QString::fromLatin1(c.first));
            ASSERT_EQ(textOf(name), c.first);
        }
        // Clicked at its left end or its right end (money boxes are right-aligned) and at once
        // typed into, as a quick hand does; or reached with Tab.
        for (const Way way : {ClickLeft, ClickRight, Tab}) {
            SCOPED_TRACE(way == ClickLeft    ? "click at the left"
                         : way == ClickRight ? "click at the right"
                                             : "Tab");
            // Away first: by Shift+Tab to come back with Tab, else by a click into the date box.
            if (way == Tab)
                press(Qt::Key_Backtab);
            else
                clickAt("TrDate", 2);
            ASSERT_FALSE(get<QWidget>(name)->hasFocus());
            const QString before = textOf(name);
            ASSERT_FALSE(before.isEmpty());
            if (way == Tab)
                press(Qt::Key_Tab);
            else
                clickAt(name, way == ClickLeft ? 2 : -3);
            ASSERT_TRUE(get<QWidget>(name)->hasFocus());
            EXPECT_EQ(selectedOf(name), textOf(name));
            type(QString::fromLatin1(c.typed));
            EXPECT_EQ(textOf(name), c.typed) << "typed into \"" << before.toStdString() << '"';
            // Back to what it held, for the next way in.
            press(Qt::Key_A, Qt::ControlModifier);
            type(before);
        }
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

} // namespace
