#include "ui/DateBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

DateBox::DateBox(QWidget* parent) : DateBox(QDate(2000, 1, 1), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    // The click lands on the box's text, not on the box.
    lineEdit()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !m_releasing &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The text handles its release first: a click into a selection would drop it there.
        m_releasing = true;
        QCoreApplication::sendEvent(watched, event);
        m_releasing = false;
        if (!lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}
