/*
 * Judges each key before it reaches the text and rewrites the number when the focus comes and
 * goes. acceptsKey hands the box's text and selection to the static accepts, so the rule needs no
 * widget. Text that reads as no number stays as typed unless notNumberText is set.
 */
#include "documents/common/MoneyEdit.h"

#include "documents/common/SelectAllOnFocus.h"
#include "money/Amount.h"
#include "ui/Msg.h"

#include <QFocusEvent>

MoneyEdit::MoneyEdit(Options options, QWidget* parent) : RuledEdit(parent), m_options(std::move(options))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SelectAllOnFocus::install(this);
}

double MoneyEdit::value() const
{
    return Amount::value(text());
}

bool MoneyEdit::accepts(const QString& text, int selected, QChar key, const Options& options)
{
    if (key == QLatin1Char('\b'))
        return true;
    // The value before the key: the whole text when it is a number ("1,000" is a thousand),
    // else the number it begins with.
    const double before = Amount::read(text).value_or(Amount::leading(text));
    // Tested before the key is added, so the result may pass the limit: at limit 9999999, the text
    // 9999999 still takes a digit, then 99999999 takes only backspace.
    if (before > options.limit)
        return false;
    // With maxChars 14, a box of 14 characters refuses a digit (15); with 3 selected it comes to
    // 12 and goes on.
    if (options.maxChars > 0 && text.size() - selected + 1 > options.maxChars)
        return false;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return true;
    if (key == QLatin1Char('.'))
        return !text.contains(QLatin1Char('.'));
    if (key == QLatin1Char('-'))
        return options.allowMinus;
    return false;
}

bool MoneyEdit::acceptsKey(QChar key) const
{
    return accepts(text(), hasSelectedText() ? int(selectedText().size()) : 0, key, m_options);
}

void MoneyEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_options.editPattern.isEmpty()) {
        if (const auto v = Amount::read(text()))
            setText(Format::number(*v, m_options.editPattern));
    }
    RuledEdit::focusInEvent(event); // the select-all filter has already run; select again
    selectAll();
}

void MoneyEdit::focusOutEvent(QFocusEvent* event)
{
    RuledEdit::focusOutEvent(event);
    if (const auto v = Amount::read(text())) {
        if (!m_options.leavePattern.isEmpty())
            setText(Format::number(*v, m_options.leavePattern));
    } else if (!m_options.notNumberText.isEmpty()) {
        setText(QStringLiteral("0.00"));
        Msg::info(this, m_options.notNumberTitle, m_options.notNumberText);
    }
    // Emitted last, so a listener reads the reformatted text.
    emit left();
}
