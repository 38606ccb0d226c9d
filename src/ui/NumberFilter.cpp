/*
 * Keeps a line edit to digits and a decimal point, and formats stored numbers for such a box.
 * Typed keys and other edits, such as a paste, meet the same test in acceptable(): the event
 * filter swallows a key whose resulting text would fail, and the validator refuses a failing
 * change. Both also pass the text before the change, since a leading minus may stay but not be
 * added.
 */
#include "ui/NumberFilter.h"

#include "money/Amount.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>

#include <cmath>

namespace {

class NumberValidator : public QValidator
{
public:
    NumberValidator(NumberFilter::Rules rules, QObject* parent) : QValidator(parent), m_rules(rules) {}
    State validate(QString& input, int&) const override
    {
        // Never Intermediate: the line edit drops an Invalid change at once, so half-typed forms
        // must count as Acceptable.
        return NumberFilter::acceptable(input, m_rules, before) ? Acceptable : Invalid;
    }

    QString before; // the box's text before the change being validated

private:
    NumberFilter::Rules m_rules;
};

bool startsWithMinus(const QString& text)
{
    return text.startsWith(QLatin1Char('-'));
}

} // namespace

NumberFilter::NumberFilter(QLineEdit* edit, Rules rules) : QObject(edit), m_edit(edit), m_rules(rules)
{
    edit->installEventFilter(this);
    auto* validator = new NumberValidator(rules, edit);
    // Seeded by hand because textChanged has not fired yet; a box already showing -5 would
    // otherwise lose its right to the minus on the first edit.
    validator->before = edit->text();
    edit->setValidator(validator);
    // The validator runs before textChanged, so it still sees the text the change replaces.
    connect(edit, &QLineEdit::textChanged, validator,
            [validator](const QString& text) { validator->before = text; });
}

NumberFilter* NumberFilter::install(QLineEdit* edit, Rules rules)
{
    return new NumberFilter(edit, rules);
}

bool NumberFilter::acceptable(const QString& text, const Rules& rules, const QString& before)
{
    // Matches the empty text, "5." and a lone "." too, which occur while a number is being typed.
    static const QRegularExpression shape(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    // A minus cannot be typed, but one that is there already may stay.
    const QString digits = startsWithMinus(text) && startsWithMinus(before) ? text.mid(1) : text;
    if (!shape.match(digits).hasMatch())
        return false;
    if (!rules.decimals && digits.contains('.'))
        return false;
    return true;
}

QString NumberFilter::boxText(const QVariant& stored, int maxLength)
{
    if (stored.isNull())
        return {};
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // Stored text that is no finite number is shown unchanged.
    if (!ok || !std::isfinite(value))
        return stored.toString();
    // The shortest form that reads back as the same double, so 0.1 does not turn into a long tail
    // of digits.
    const QString whole = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (whole.size() <= maxLength)
        return whole;
    // Too long for the box: as many decimals as fit, rounded as everywhere else.
    const int point = whole.indexOf(QLatin1Char('.'));
    // For 1234.5678 in 7 characters the point is at 4, so 7 - 4 - 1 = 2 places are tried, giving
    // 1234.57. A number without a point is already too long here, so places starts below zero and
    // the loop is skipped.
    for (int places = maxLength - (point < 0 ? whole.size() : point) - 1; places >= 0; --places) {
        QString text = QString::number(Amount::round(value, places), 'f', places);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        // A small negative number can round to zero and keep its sign.
        if (text == QStringLiteral("-0"))
            text = QStringLiteral("0");
        if (text.size() <= maxLength)
            return text;
    }
    // Not even the whole part fits.
    return QString::number(value, 'f', 0);
}

bool NumberFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    // Some of these keys carry a control character as their text, Backspace for one, which the
    // pattern would refuse.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // shortcuts (copy, paste through the validator, window keys)
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    // Tests the value before this key: with a limit of 100, 99 can still become 999, and the next
    // digit is refused.
    if (m_rules.maxValue > 0 && m_edit->text().toDouble() > m_rules.maxValue)
        return true; // past the limit only deleting is allowed
    const QString before = m_edit->text();
    QString next = before;
    if (m_edit->hasSelectedText())
        next.remove(m_edit->selectionStart(), m_edit->selectedText().size());
    // Typing 7 over the selected 23 in 1234 gives 174. The edit itself is unchanged so far, so its
    // selection start still holds.
    next.insert(m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition(), typed);
    return !acceptable(next, m_rules, before);
}
