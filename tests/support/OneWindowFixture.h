#pragma once

#include "support/DbFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A window test over a book fixture that drives one window of type W: opened shown and active at
// a size, its controls found by objectName, a label's or a box's text read. The window goes
// before the book, and the context's host is let go with it.
template <class W, class Base = DbFixture> class OneWindowFixture : public Base
{
public:
    void TearDown() override
    {
        window.reset();
        this->ctx.Host = nullptr;
        Base::TearDown();
    }
    void openWindow(int width, int height)
    {
        window = std::make_unique<W>(this->ctx);
        window->resize(width, height);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    template <class T = QWidget> T* child(const char* name) const
    {
        T* w = window->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) const
    {
        if (auto* l = window->template findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        return child<QLineEdit>(name)->text();
    }

    std::unique_ptr<W> window;
};
