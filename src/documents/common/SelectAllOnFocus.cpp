#include "documents/common/SelectAllOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

SelectAllOnFocus::SelectAllOnFocus(QWidget* box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
    // Clicks land on the viewport of a multi-line box.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->viewport()->installEventFilter(this);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->viewport()->installEventFilter(this);
}

void SelectAllOnFocus::install(QWidget* box)
{
    // A second filter would keep a later click of its own from the box.
    if (box && !box->findChild<SelectAllOnFocus*>(QString(), Qt::FindDirectChildrenOnly))
        new SelectAllOnFocus(box);
}

void SelectAllOnFocus::install(std::initializer_list<QWidget*> boxes)
{
    for (QWidget* box : boxes)
        install(box);
}

void SelectAllOnFocus::selectAll()
{
    if (auto* line = qobject_cast<QLineEdit*>(m_box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_box))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(m_box))
        rich->selectAll();
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == m_box) {
            selectAll();
            // The focus is given before the press that brought it reaches the box.
            m_click = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? Click::Focused
                                                                                         : Click::None;
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_box)
            m_click = Click::None;
        break;
    case QEvent::MouseButtonPress:
        if (m_click == Click::Focused && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_click = Click::Held;
            return true; // it would place the cursor
        }
        m_click = Click::None;
        break;
    case QEvent::MouseMove:
        return m_click == Click::Held; // it would select from the cursor
    case QEvent::MouseButtonRelease:
        if (m_click == Click::Held) {
            m_click = Click::None;
            return true;
        }
        break;
    case QEvent::KeyPress:
        m_click = Click::None;
        break;
    default:
        break;
    }
    return false;
}
