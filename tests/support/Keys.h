#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Holds a key down in the window of `widget` as a keyboard does: one press, then `repeats`
// auto-repeated presses, then the release, each through the window system's key path so
// that shortcuts see them as a real held key.
inline void holdKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats)
{
    QWindow* window = widget->window()->windowHandle();
    for (int press = 0; press <= repeats; ++press) {
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, QString(), /*autorep*/ press > 0);
        QCoreApplication::processEvents();
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
    QCoreApplication::processEvents();
}
