#pragma once

#include "documents/common/RuledEdit.h"
#include "print/Format.h"

// A money box: digits, backspace, one decimal point and, where allowed, the minus sign, while
// the value before the key is at most the limit; above the limit only backspace. It selects its
// text when it gets the focus and shows its value in its own format when it is left.
class MoneyEdit : public RuledEdit
{
    Q_OBJECT
public:
    struct Options
    {
        double limit = 9999999;
        bool allowMinus = false;
        int maxChars = 14;
        // Shown when the box is left holding a number; empty keeps the text as typed.
        QString leavePattern = Format::Entry;
        // Shown when the box is entered (the trade offer: "#0.00"); empty keeps the text.
        QString editPattern;
        // When set, a box left holding no number becomes "0.00" and says so.
        QString notNumberTitle;
        QString notNumberText;
    };

    explicit MoneyEdit(QWidget* parent = nullptr) : MoneyEdit(Options{}, parent) {}
    explicit MoneyEdit(Options options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }

    // The value of the box (0 when it holds no number).
    double value() const;

    // The key rule: `text` is the whole text before the key, `selected` how many characters the
    // key replaces (counted only against the length).
    static bool accepts(const QString& text, int selected, QChar key, const Options& options);

signals:
    // The box has been left, after it formatted its text (or refused it and said so).
    void left();

protected:
    bool acceptsKey(QChar key) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Options m_options;
};
