#pragma once

#include "documents/common/LineGrid.h"
#include "shell/AppContext.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/Widgets.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

// A document window over a fresh data file, driven as a user drives it: clicks into boxes and
// grid cells, keys to whatever holds the focus.
template <class Window> class DocumentWindowFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        today = std::make_unique<OneShotTimer>(2000, [] {});
        ctx.TodayTimer = today.get();
        ctx.Host = &host;
    }
    void TearDown() override
    {
        w.reset();
        DbFixture::TearDown();
    }

    Window& open()
    {
        w = std::make_unique<Window>(ctx);
        w->resize(1400, 900);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }

    template <class T = QLineEdit> T* get(const QString& name) const { return namedChild<T>(w.get(), name); }
    QString box(const QString& name) const { return get(name)->text(); }
    LineGrid* grid() const { return get<LineGrid>("Grid"); }
    QVariant cell(int row, int column) const { return grid()->lines()->cell(row, column); }

    void click(const QString& name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Clicks into a box, as a user would before typing.
    void clickInto(const QString& name) const
    {
        QWidget* target = get<QWidget>(name);
        QTest::mouseClick(target, Qt::LeftButton);
        EXPECT_TRUE(target->hasFocus()) << name.toStdString();
    }
    void clickCell(int row, int column) const
    {
        LineGrid* g = grid();
        const QModelIndex at = g->lines()->index(row, column);
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    }
    // Clicks a cell, types into it and presses Enter.
    void typeCell(int row, int column, const QString& text) const
    {
        clickCell(row, column);
        type(text);
        press(Qt::Key_Return);
    }
    // Each key goes to whatever holds the focus (a cell's editor once the first key opened it).
    static void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    static void pressTimes(Qt::Key key, int n)
    {
        for (int i = 0; i < n; ++i)
            press(key);
    }

    // Presses "Find" and, in the Find window, clicks a row of its list and presses Enter on it.
    // The Find window's title; empty when none showed.
    QString openFromFind(int row) const
    {
        QString title;
        QTimer::singleShot(0, [&title, row] {
            auto* find = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!find)
                return;
            title = find->windowTitle().isEmpty() ? QStringLiteral("(untitled)") : find->windowTitle();
            auto* list = find->findChild<QTableView*>("TranGrid");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, 0)).center());
            QTest::keyClick(list, Qt::Key_Return);
        });
        click("EditBttn");
        return title;
    }

    RecordingHost host;
    std::unique_ptr<OneShotTimer> today;
    std::unique_ptr<Window> w;
};
