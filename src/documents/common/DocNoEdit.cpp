/*
 * Decides key by key what the number box takes.
 */
#include "documents/common/DocNoEdit.h"

DocNoEdit::DocNoEdit(QWidget* parent, int maxChars) : RuledEdit(parent), m_maxChars(maxChars) {}

bool DocNoEdit::accepts(const QString& text, int selected, QChar key, int maxChars)
{
    // Comes before the length test, so that a number over the limit can still be shortened.
    if (key == QLatin1Char('\b'))
        return true;
    if (text.size() > maxChars)
        return false;
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    // With a limit of 8, a full box with one digit selected takes a digit (8 - 1 + 1 = 8); with
    // none selected it would reach 9 and refuses.
    return digit && text.size() - selected + 1 <= maxChars;
}

bool DocNoEdit::acceptsKey(QChar key) const
{
    return accepts(text(), hasSelectedText() ? int(selectedText().size()) : 0, key, m_maxChars);
}
