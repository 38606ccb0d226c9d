/*
 * Checks the money box at two levels: the rule that accepts or refuses a single key, and the live
 * box in a window. Keys pass through the rule as they are typed or pasted, and leaving the box
 * rewrites its text in the leave pattern. Three sets of options drive the cases: a plain amount, a
 * rate limited to 100 and a trade offer that may be negative. The window tests need an active
 * window, because selecting and formatting hang on focus changes.
 */
#include "documents/common/MoneyEdit.h"
#include "support/MsgRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

MoneyEdit::Options amount()
{
    return {};
}

MoneyEdit::Options rate()
{
    MoneyEdit::Options o;
    // The limit is compared with the text before the key. At 100 a further 0 still goes in and
    // gives 1000; above the limit digits are refused and Backspace remains.
    o.limit = 100;
    return o;
}

MoneyEdit::Options tradeOffer()
{
    MoneyEdit::Options o;
    // A minus lets text such as 5-5 into the box, so this box needs a title and text for the
    // message shown when what was typed is no number.
    o.allowMinus = true;
    o.leavePattern = Format::EntryShort;
    o.editPattern = QStringLiteral("#0.00");
    o.notNumberTitle = QStringLiteral("Numeric Carriage");
    o.notNumberText = QStringLiteral("Carriage must be a numeric figure.");
    return o;
}

} // namespace

TEST(MoneyEditTest, KeyRule)
{
    const struct
    {
        const char* box;
        MoneyEdit::Options options;
        const char* text;
        // Count of selected characters. They make room under the length cap, so 14 zeros with 2
        // selected take another digit, but they do not lift the limit or the one-point rule.
        int selected;
        char key;
        bool accepted;
    } cases[] = {
        {"amount", amount(), "", 0, '5', true},
        {"amount", amount(), "12", 0, '.', true},
        {"amount", amount(), "12.5", 0, '.', false}, // one decimal point
        {"amount", amount(), "12.5", 4, '.', false}, // ...counted on the whole text, selected or not
        {"amount", amount(), "12", 0, 'a', false},
        {"amount", amount(), "12", 0, '-', false},
        {"amount", amount(), "12", 0, '/', false},
        {"amount", amount(), "12", 0, ',', false},
        {"amount", amount(), "9999999", 0, '9', true}, // at the limit a digit still goes in
        {"amount", amount(), "99999999", 0, '1', false},
        {"amount", amount(), "99999999", 8, '1', false}, // even replacing all of it
        {"amount", amount(), "99999999", 0, '\b', true},
        {"amount", amount(), "10,000,000", 0, '1', false}, // read whole, not as 10
        {"amount", amount(), "1,000", 0, '1', true},
        {"amount", amount(), "(50.00)", 0, '1', true},
        {"amount", amount(), "0000000000000", 0, '1', true}, // 14 characters at most
        {"amount", amount(), "00000000000000", 0, '1', false},
        {"amount", amount(), "00000000000000", 2, '1', true},
        {"rate", rate(), "100", 0, '0', true},
        {"rate", rate(), "1000", 0, '0', false},
        {"rate", rate(), "1000", 0, '\b', true},
        {"rate", rate(), "10", 0, 'x', false},
        {"trade offer", tradeOffer(), "", 0, '-', true},
        {"trade offer", tradeOffer(), "5-", 0, '-', true}, // anywhere, any number of times
        {"trade offer", tradeOffer(), "5", 0, '+', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyEdit::accepts(QString::fromLatin1(c.text), c.selected, QLatin1Char(c.key), c.options),
                  c.accepted)
            << c.box << ": \"" << c.text << "\" + '" << c.key << "'";
}

class MoneyEditWindow : public ::testing::Test
{
protected:
    // Focus events arrive only in an active window. The fatal assertion here keeps the test body
    // from running without one.
    void SetUp() override
    {
        discount = new MoneyEdit(amount(), &w);
        carriage = new MoneyEdit(tradeOffer(), &w);
        other = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(discount);
        layout->addWidget(carriage);
        layout->addWidget(other);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    void typeInto(QLineEdit* box, const QString& keys)
    {
        // Tab focus selects the present text, so the keys that follow replace it instead of being
        // added to it.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, keys);
    }

    QWidget w;
    MoneyEdit* discount;
    MoneyEdit* carriage;
    QLineEdit* other;
    MsgRecorder msgs;
};

TEST_F(MoneyEditWindow, TypedKeysFollowTheRuleAndLeavingFormats)
{
    // The letter, the minus, the second point and the slash are refused one by one, while the keys
    // around them go in: 12, then 3.4, then 5 gives 123.45.
    typeInto(discount, "12a-3.4.5/");
    EXPECT_EQ(discount->text(), "123.45");
    other->setFocus();
    EXPECT_EQ(discount->text(), "123.45");
    typeInto(discount, "7.125");
    other->setFocus();
    EXPECT_EQ(discount->text(), "7.13") << "halves away from zero on the decimal value";

    discount->setText("99999999");
    discount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(discount->selectedText(), "99999999");
    QTest::keyClicks(discount, "5");
    EXPECT_EQ(discount->text(), "99999999") << "above the limit a selected text is not replaced";
    // Backspace is accepted above the limit and removes the selected text, which leaves an empty
    // box for the paste below.
    QTest::keyClick(discount, Qt::Key_Backspace);
    EXPECT_EQ(discount->text(), "");

    QApplication::clipboard()->setText("1x2.5");
    QTest::keySequence(discount, QKeySequence::Paste);
    EXPECT_EQ(discount->text(), "12.5") << "pasted text passes the same rule";
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(MoneyEditWindow, TradeOfferTakesTheMinusAndRefusesANonNumberOnLeaving)
{
    // The leave pattern puts a negative in brackets with a space before it. Coming back switches
    // to the edit pattern, and value() still reads -50.
    typeInto(carriage, "-50");
    other->setFocus();
    EXPECT_EQ(carriage->text(), " (50.00)");
    carriage->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(carriage->text(), "-50.00") << "shown with its sign while edited";
    EXPECT_EQ(carriage->selectedText(), "-50.00");
    EXPECT_DOUBLE_EQ(carriage->value(), -50);

    // The selected -50.00 is replaced by 5-5, since this box takes a minus in any place. That is
    // no number, so leaving sets 0.00 and shows one message.
    QTest::keyClicks(carriage, "5-5");
    other->setFocus();
    EXPECT_EQ(carriage->text(), "0.00");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.titles().first(), "Numeric Carriage");
    EXPECT_EQ(msgs.texts().first(), "Carriage must be a numeric figure.");

    discount->setFocus();
    // The amount box refuses the minus itself, so 55 is left and the message count stays at the
    // one from the carriage box.
    QTest::keyClicks(discount, "5-5");
    other->setFocus();
    EXPECT_EQ(discount->text(), "55.00");
    EXPECT_EQ(msgs.calls().size(), 1) << "the other boxes never say it";
}
