/*
 * Makes a text label behave like a link. A left press is remembered until the release decides
 * whether it was a click, and restyle() sets the look at construction and again whenever the
 * enabled state changes.
 */
#include "shell/WelcomeLink.h"

#include <QMouseEvent>

WelcomeLink::WelcomeLink(const QString& text, const QString& name, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    restyle();
}

void WelcomeLink::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button clears the flag, so it cannot complete an earlier left press.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void WelcomeLink::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release over the link, as with a button.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before clicked() goes out, so the next click needs a press of its own.
    m_pressed = false;
    event->accept();
    if (click && isEnabled())
        emit clicked();
}

void WelcomeLink::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        restyle();
    QLabel::changeEvent(event);
}

void WelcomeLink::restyle()
{
    QFont f = font();
    f.setUnderline(isEnabled());
    setFont(f);
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setStyleSheet(isEnabled() ? QStringLiteral("color: #0000C0;") : QString());
}
