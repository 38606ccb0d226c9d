/*
 * Runs a floating pick list driven by the line grid's signals: starting an edit in the code column
 * shows it, typing narrows m_items, and choosing puts the highlighted row on the grid's current
 * line. The widget's rows must match m_items row for row, so fill() follows each successful read,
 * and the recordset's position follows the highlight. Hiding comes from three sides: leaving the
 * code cell, the list losing the focus, or the timer finding the focus elsewhere.
 */
#include "documents/common/ItemPickList.h"

#include "data/Database.h"
#include "data/Narrowing.h"
#include "documents/common/LineGrid.h"
#include "documents/common/PickRows.h"
#include "documents/common/StockPanel.h"
#include "shell/CachedLists.h"
#include "ui/OneShotTimer.h"
#include "ui/OpenLists.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

ItemPickList::Source ItemPickList::Source::items()
{
    return {QStringLiteral("ItemCodeList"), CachedLists::invListSelect(), QStringLiteral("InvItem"),
            QStringLiteral("ItemCode")};
}

ItemPickList::ItemPickList(const Database& db, LineGrid* grid, QWidget* floatParent, StockPanel* panel,
                           Source source)
    : QListWidget(floatParent), m_db(db), m_source(std::move(source)), m_grid(grid), m_panel(panel)
{
    setObjectName(m_source.objectName);
    hide();
    OpenLists::markPickList(this);
    if (m_panel)
        m_panel->hide();
    resize(Twips::toPixels(m_source.sizeTwips.width()), Twips::toPixels(m_source.sizeTwips.height()));
    // The focus may leave the grid for a moment, or pass from it to the list, so hiding waits for
    // the timer and judges by where the focus is then.
    m_timer = new OneShotTimer(
        m_source.hideCheckMs,
        [this] {
            if (focusInside())
                m_timer->arm(); // look again later
            else
                hideList();
        },
        this);
    m_timer->setObjectName(QStringLiteral("IListTimer"));
    // Reads the full list at once, because showUnder() does not open while there are no rows.
    requery(QString());

    connect(m_grid, &LineGrid::editStarting, this, [this](const QModelIndex& cell) {
        if (cell.column() == m_grid->codeColumn())
            showUnder(cell);
    });
    connect(m_grid, &LineGrid::codeTyped, this, &ItemPickList::requery);
    connect(m_grid, &LineGrid::currentCellChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (before.isValid() && before.column() == m_grid->codeColumn() && now != before) {
                    hideList();
                    // Clears the narrowing, so the next code cell opens with the full list.
                    if (focusInside())
                        requery(QString());
                }
            });
    // The grid may outlive the list; the QPointer then makes the handler return false instead of
    // using a dead object.
    m_grid->addKeyHandler(
        [self = QPointer<ItemPickList>(this)](QKeyEvent* event) { return self && self->onGridKey(event); });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentItem() and currentCode() read the position from m_items, not from the widget, so
        // it has to move before the signal goes out.
        m_items.moveTo(row);
        emit currentItemChanged(currentCode());
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        choose();
        backToGrid();
    });
    connect(qApp, &QApplication::focusChanged, this, &ItemPickList::onFocusChanged);
}

int ItemPickList::currentItem() const
{
    return m_items.bof() || m_items.eof() ? -1 : m_items.position();
}

QString ItemPickList::currentCode() const
{
    const int row = currentItem();
    return row < 0 ? QString() : m_items.value(row, m_source.codeField).toString();
}

void ItemPickList::requery(const QString& typed)
{
    try {
        m_items = Narrowing::rowsContaining(m_db, m_source.select, {}, m_source.captionField, typed,
                                            m_source.codeField);
    } catch (const DbError&) {
        return; // the list keeps its rows
    }
    fill();
}

void ItemPickList::fill()
{
    PickRows::show(this, m_items, m_source.captionField);
    emit currentItemChanged(currentCode());
}

void ItemPickList::showUnder(const QModelIndex& cell)
{
    if (m_items.isEmpty() || !m_grid)
        return; // nothing to offer: the edit goes on without the list
    QWidget* host = parentWidget();
    const QRect rect = m_grid->visualRect(cell);
    // Counts from the row at the top of the viewport: row 12 with row 5 on top is visible row 7,
    // so an aboveFromRow of 6 opens the list above the cell.
    const int visibleRow = cell.row() - std::max(0, m_grid->rowAt(0));
    const bool above = m_source.aboveFromRow > 0 && visibleRow >= m_source.aboveFromRow;
    // The list is a child of the window, not of the grid, so the cell's position is converted;
    // mapTo() needs the host to be an ancestor of the viewport.
    const QPoint at =
        m_grid->viewport()->mapTo(host, QPoint(m_grid->columnViewportPosition(cell.column()),
                                               above ? rect.top() - height() : rect.bottom() + 1));
    move(at);
    m_items.moveFirst();
    {
        // With signals blocked, the highlight handler neither moves m_items, hence moveFirst()
        // above, nor emits; the one emit comes at the end, when list and panel are in place.
        const QSignalBlocker quiet(this);
        setCurrentRow(0);
    }
    show();
    raise();
    if (m_panel) {
        m_panel->adjustSize(); // a floating child is not laid out by its parent
        m_panel->move(at.x() + width(), at.y());
        m_panel->show();
        m_panel->raise();
    }
    emit currentItemChanged(currentCode());
}

void ItemPickList::hideList()
{
    m_timer->disarm();
    hide();
    if (m_panel)
        m_panel->hide();
}

void ItemPickList::choose()
{
    const int row = currentRow();
    if (!m_grid)
        return;
    // Without a highlighted row the line stays as it is; the callers still return the focus to the
    // grid.
    if (row < 0 || row >= m_items.recordCount())
        return;
    const QModelIndex at = m_grid->currentIndex();
    if (at.isValid())
        m_grid->putItem(at.row(), {&m_items, row});
}

void ItemPickList::backToGrid()
{
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
}

bool ItemPickList::focusInside() const
{
    const QWidget* focus = QApplication::focusWidget();
    // A cell editor is a descendant of the grid, so without the ancestor test typing a code would
    // count as being outside.
    return focus && m_grid && (focus == this || focus == m_grid || m_grid->isAncestorOf(focus));
}

bool ItemPickList::onGridKey(QKeyEvent* event)
{
    if (!isVisible() || (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up))
        return false;
    // The first Down or Up only enters the list: it keeps the current row, or takes row 0 if there
    // is none, and returns true to claim the key.
    setFocus(Qt::OtherFocusReason);
    const int row = currentItem();
    setCurrentRow(row < 0 && count() > 0 ? 0 : row);
    return true;
}

void ItemPickList::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!m_grid)
        return;
    const bool wasGrid = old && (old == m_grid || m_grid->isAncestorOf(old));
    const bool isGrid = now && (now == m_grid || m_grid->isAncestorOf(now));
    // This also arms when the focus goes to the list; the timer then finds it inside and arms
    // again.
    if (wasGrid && !isGrid)
        m_timer->arm();
}

// Tab would otherwise move the focus along the window before the list saw it.
bool ItemPickList::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            choose();
            backToGrid();
            return true;
        }
    }
    return QListWidget::event(event);
}

void ItemPickList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose();
        backToGrid();
        return;
    case Qt::Key_Escape:
        backToGrid();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void ItemPickList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // Choosing and Esc need no hiding of their own: giving the focus back to the grid ends up
    // here.
    hideList();
}
