#include "documents/common/SelectAllOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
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
    if (box)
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
            m_clickPending = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_clickPending) {
            // After the box has taken the click, which places its cursor.
            m_clickPending = false;
            QMetaObject::invokeMethod(this, &SelectAllOnFocus::selectAll, Qt::QueuedConnection);
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_box)
            m_clickPending = false;
        break;
    default:
        break;
    }
    return false;
}
