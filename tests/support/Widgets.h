#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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

// Clicks a list's row with the mouse (rows may share a text).
inline void clickListRow(QListWidget* list, int row)
{
    ASSERT_TRUE(list && list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Saves rows of a one-level list window (list LocList, name box LocName, hidden id box LID,
// SaveBttn): each step clicks a row, checks the id it shows, retypes the name or not, saves.
struct ListSaveStep
{
    int listRow;
    const char* typed; // nothing: a plain save
    qint64 id;
};

inline void saveListRows(QWidget* window, const QList<ListSaveStep>& steps)
{
    auto* list = namedChild<QListWidget>(window, QStringLiteral("LocList"));
    auto* name = namedChild<QLineEdit>(window, QStringLiteral("LocName"));
    auto* id = namedChild<QLineEdit>(window, QStringLiteral("LID"));
    auto* save = namedChild<QAbstractButton>(window, QStringLiteral("SaveBttn"));
    ASSERT_TRUE(list && name && id && save);
    for (const ListSaveStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "list row " << step.listRow);
        clickListRow(list, step.listRow);
        EXPECT_EQ(id->text().toLongLong(), step.id);
        if (step.typed) {
            name->setFocus();
            QCoreApplication::processEvents(); // the box's own select-on-focus first
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, step.typed);
        }
        save->click();
        EXPECT_EQ(id->text().toLongLong(), step.id) << "the saved row stays current";
    }
}

// How a user picks a row of a drop-down list: the box is clicked into first, then its list is
// opened and the row clicked, or highlighted with Down (Up) and taken with Return.
enum class PickBy { Mouse, Keys };

inline const char* pickName(PickBy by)
{
    return by == PickBy::Mouse ? "mouse" : "Down and Return";
}

// The row whose id (item data) is `id`; -1 when none.
inline int comboRowOf(const QComboBox* combo, const QVariant& id)
{
    for (int i = 0; combo && i < combo->count(); ++i)
        if (combo->itemData(i).toString() == id.toString())
            return i;
    return -1;
}

// Picks the row that `rowOf` finds once the box has been entered (entering may read the
// rows again).
inline void pickRowWhere(QComboBox* combo, PickBy by, const std::function<int(const QComboBox*)>& rowOf)
{
    ASSERT_TRUE(combo);
    QTest::mouseClick(combo->isEditable() ? static_cast<QWidget*>(combo->lineEdit()) : combo, Qt::LeftButton);
    ASSERT_TRUE(combo->hasFocus()) << combo->objectName().toStdString();
    const int row = rowOf(combo);
    ASSERT_GE(row, 0) << "no such row in " << combo->objectName().toStdString();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    if (by == PickBy::Mouse) {
        const QRect at = view->visualRect(view->model()->index(row, combo->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    } else {
        // Down from the top or from the shown row; Up when the row stands above it.
        for (int step = 0; view->currentIndex().row() != row && step <= view->model()->rowCount(); ++step)
            QTest::keyClick(view, view->currentIndex().row() > row ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(view->currentIndex().row(), row);
        QTest::keyClick(view, Qt::Key_Return);
    }
    EXPECT_FALSE(view->isVisible()) << "the list closes on the choice";
}

inline void pickRow(QComboBox* combo, int row, PickBy by)
{
    pickRowWhere(combo, by, [row](const QComboBox*) { return row; });
}

inline void pickId(QComboBox* combo, const QVariant& id, PickBy by)
{
    pickRowWhere(combo, by, [&id](const QComboBox* c) { return comboRowOf(c, id); });
}

inline void pickText(QComboBox* combo, const QString& text, PickBy by)
{
    pickRowWhere(combo, by, [&text](const QComboBox* c) { return c->findText(text); });
}

// Clicks as the pointer does: the press and release go to the innermost control under the point
// (the text of a date box or a drop-down, not the box around it), in the window that is active.
inline void clickAsPointer(QWidget* widget, const QPoint& at)
{
    ASSERT_TRUE(widget);
    QWidget* target = widget->childAt(at);
    if (!target)
        target = widget;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, at));
}

// Where a click in a one-line box leaves the cursor before the character `index` (0 = the left
// end); the box's right end for an index past its text.
inline QPoint pointBefore(QLineEdit* box, int index)
{
    const int y = box->height() / 2;
    for (int x = 0; x < box->width(); ++x)
        if (box->cursorPositionAt(QPoint(x, y)) >= index)
            return QPoint(x, y);
    return QPoint(box->width() - 2, y);
}
