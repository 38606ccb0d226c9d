#include "ui/NumberFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace {
class NumberValidator : public QValidator
{
public:
    NumberValidator(NumberFilter::Rules rules, QObject* parent) : QValidator(parent), m_rules(rules) {}
    State validate(QString& input, int&) const override
    {
        static const QRegularExpression shape(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
        if (!shape.match(input).hasMatch())
            return Invalid;
        if (!m_rules.decimals && input.contains('.'))
            return Invalid;
        return Acceptable;
    }

private:
    NumberFilter::Rules m_rules;
};
} // namespace

NumberFilter::NumberFilter(QLineEdit* edit, Rules rules) : QObject(edit), m_edit(edit), m_rules(rules)
{
    edit->installEventFilter(this);
    edit->setValidator(new NumberValidator(rules, edit));
}

NumberFilter* NumberFilter::install(QLineEdit* edit, Rules rules)
{
    return new NumberFilter(edit, rules);
}

bool NumberFilter::acceptable(const QString& text, const Rules& rules)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    if (!shape.match(text).hasMatch())
        return false;
    if (!rules.decimals && text.contains('.'))
        return false;
    return true;
}

bool NumberFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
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
    if (m_rules.maxValue > 0 && m_edit->text().toDouble() > m_rules.maxValue)
        return true; // past the limit only deleting is allowed
    QString next = m_edit->text();
    if (m_edit->hasSelectedText())
        next.remove(m_edit->selectionStart(), m_edit->selectedText().size());
    next.insert(m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition(), typed);
    return !acceptable(next, m_rules);
}
