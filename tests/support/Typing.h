#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// Types as a user does: each key goes to whatever holds the focus at that moment, so the editor
// that a grid cell opens on the first key receives the rest.
inline void typeKeys(const QString& keys)
{
    for (const QChar c : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Presses a key where the keyboard sends it: into the open popup (a drop-down's list, a
// completer, a calendar) while one is open, else to the focus.
inline void pressAsKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup && popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(target ? target : QApplication::focusWidget(), key, modifiers);
}
