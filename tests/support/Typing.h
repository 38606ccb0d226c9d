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
