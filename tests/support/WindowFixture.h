#pragma once

#include "print/PreviewDlg.h"
#include "support/DbFixture.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A window test over a book fixture: finds a window's controls by objectName, clicks and types
// into them as a user does, reads the last message asked, and (when asked to) keeps the print
// previews instead of showing them.
template <class Base = DbFixture> class WindowFixture : public Base
{
protected:
    void TearDown() override
    {
        if (m_recording)
            Print::PreviewDlg::setHook(m_previous);
        m_recording = false;
        Base::TearDown();
    }

    // From now to the end of the test, previews go to `shown`.
    void recordPreviews()
    {
        m_previous = Print::PreviewDlg::setHook([this](const Print::Document& d) { shown << d; });
        m_recording = true;
    }

    template <class T> T* child(QWidget& w, const char* name) const
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(QWidget& w, const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
    }
    // Clicks into the box (an editable drop-down's text), types over its text and leaves by Tab.
    void typeInto(QWidget& w, const char* name, const QString& text)
    {
        QWidget* box = child<QWidget>(w, name);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->isEditable())
            box = combo->lineEdit();
        box->setFocus();
        QCoreApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        typeKeys(text);
        pressKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // "title / text" of the last message asked; "none" when none was.
    std::string lastMessage() const
    {
        if (this->msgs.calls().isEmpty())
            return "none";
        const Msg::Call& c = this->msgs.calls().last();
        return (c.title + " / " + c.text).toStdString();
    }
    QString text(QWidget& w, const char* name) { return child<QLineEdit>(w, name)->text(); }

    // One check of a report's chain as a user meets it: what Display and then Print tell
    // ("title / text"), then the box that is set right and its value.
    struct CheckStep
    {
        const char* display;
        const char* print;
        const char* box;
        QString value;
    };
    // Presses Display and Print at each step, each refused with its words while `unchanged`
    // holds (nothing ran), then sets the step's box right and goes on to the next.
    void walkChecks(QWidget& w, const QList<CheckStep>& steps, const std::function<bool()>& unchanged)
    {
        for (const CheckStep& s : steps) {
            click(w, "ViewBttn");
            EXPECT_EQ(lastMessage(), s.display);
            click(w, "PrintBttn");
            EXPECT_EQ(lastMessage(), s.print);
            EXPECT_TRUE(unchanged()) << "nothing ran";
            typeInto(w, s.box, s.value);
        }
    }

    QList<Print::Document> shown;

private:
    Print::PreviewDlg::Hook m_previous;
    bool m_recording = false;
};
