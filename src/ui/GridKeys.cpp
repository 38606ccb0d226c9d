/*
 * Handles Enter and Tab for a table view, whether the view or one of its cell editors has the
 * focus. One object is both the item delegate and an event filter on the view, so eventFilter
 * tells the two cases apart by the watched object. From an editor, the edit is committed and
 * closed before the cursor moves or the focus leaves.
 */
#include "ui/GridKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

GridKeys::GridKeys(QTableView* view) : QStyledItemDelegate(view), m_view(view) {}

GridKeys* GridKeys::install(QTableView* view)
{
    auto* keys = new GridKeys(view);
    // A view does not own its delegate; this one is deleted with the view because the constructor
    // made it a child.
    view->setItemDelegate(keys);
    view->setTabKeyNavigation(false);
    view->installEventFilter(keys);
    return keys;
}

QModelIndex GridKeys::nextCell(const QModelIndex& current)
{
    if (!current.isValid())
        return current;
    const QAbstractItemModel* model = current.model();
    int row = current.row();
    int column = current.column() + 1;
    // With three columns, row 0 column 2 leads to row 1 column 0.
    if (column >= model->columnCount(current.parent())) {
        column = 0;
        ++row;
    }
    if (row >= model->rowCount(current.parent()))
        return current;
    return model->index(row, column, current.parent());
}

void GridKeys::moveNext()
{
    QModelIndex next = nextCell(m_view->currentIndex());
    // Hidden columns (and rows a search hides) are passed over, as the cursor could not be seen there.
    while (next.isValid() && (m_view->isColumnHidden(next.column()) || m_view->isRowHidden(next.row()))) {
        // Getting the same cell back means the end of the grid. Without this test a hidden last
        // cell would keep the loop running; here the cursor stays where it was.
        const QModelIndex after = nextCell(next);
        if (after == next)
            return;
        next = after;
    }
    if (next.isValid())
        m_view->setCurrentIndex(next);
}

void GridKeys::leaveGrid(bool forward)
{
    // With tab navigation off the grid hands Tab to the window's focus chain.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(m_view, &tab);
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return watched == m_view ? false : QStyledItemDelegate::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (watched == m_view) {
        // A cell that holds a widget of its own keeps its Enter.
        if (enter && !m_view->indexWidget(m_view->currentIndex())) {
            moveNext();
            return true;
        }
        return false;
    }
    // A cell editor.
    if (enter || tab) {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor) {
            // The data must be committed while the editor still exists. NoHint stops the view from
            // opening another editor by itself, leaving the move to the calls below.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (enter)
                moveNext();
            else
                leaveGrid(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
