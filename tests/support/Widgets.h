#pragma once

#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Finds a window's control by its objectName; a missing control fails the test (not fatally)
// and gives null.
template <class T = QWidget> T* namedChild(const QObject* scope, const QString& name)
{
    T* found = scope ? scope->findChild<T*>(name) : nullptr;
    EXPECT_TRUE(found) << "no control " << name.toStdString();
    return found;
}

// The texts a list shows, top to bottom.
inline QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
