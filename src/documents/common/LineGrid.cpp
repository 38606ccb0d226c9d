/*
 * Turns keys and typed text into changes of document lines, refusing what the column or the
 * window's rules do not allow. An edit first passes refusals(); the text then reaches
 * commitTyped() through the model's setData, and is either looked up as an item code or checked
 * and stored by takeTyped(). The after-update callback runs only once a value or item has been
 * accepted. Messages raised while a cell is still open wait in m_untold until closeEditor() has
 * closed it. The window's callbacks are optional, and each is tested before it is called.
 */
#include "documents/common/LineGrid.h"

#include "data/Recordset.h"
#include "money/Amount.h"
#include "ui/GridKeys.h"
#include "ui/Msg.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <utility>

LineGrid::LineGrid(LineColumns columns, QWidget* parent)
    : QTableView(parent), m_model(new LineModel(std::move(columns), this))
{
    setModel(m_model);
    GridKeys::install(this);
    // The model hands typed text back here instead of storing it, so the checks below stand
    // between an editor and the cells.
    m_model->setCommit(
        [this](const QModelIndex& index, const QString& typed) { return commitTyped(index, typed); });
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(16);
    // A click on a row's header selects the whole line, which Delete then removes.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
        // The current cell keeps its column and moves to the pressed row, since Delete takes the
        // row to remove from the current index. With no current cell, column 0 is used.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(m_model->index(row, column));
        // This has to follow setCurrentIndex, which selects just one cell; going through the
        // selection model selects the whole row although the view itself is set to single cells.
        selectionModel()->select(m_model->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    const LineColumns& cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        // The set width, or wider where the heading would be cut.
        setColumnWidth(
            c, std::max(Twips::toPixels(cols.at(c).widthTwips), horizontalHeader()->sectionSizeHint(c)));
        setColumnHidden(c, cols.at(c).hidden);
    }
}

QSize LineGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    // Room for the vertical scroll bar is counted even while it is not shown, so its appearance
    // does not cover the last column.
    int width =
        verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    hint.setWidth(std::max(hint.width(), width));
    return hint;
}

std::optional<LineGrid::ItemRef> LineGrid::exactCode(const Recordset& items, const QString& codeField,
                                                     const QString& typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    const int row = items.indexOf(codeField, typed);
    if (row < 0)
        return std::nullopt;
    // The result points into `items` and does not copy the row, so the recordset must outlive it
    // and keep its row order while it is in use.
    return ItemRef{&items, row};
}

bool LineGrid::putItem(int line, const ItemRef& item)
{
    // The rule is asked before anything is written, so a refused item leaves the line as it was.
    if (m_itemRule) {
        if (const LineColumn::Message refused = m_itemRule(line, item); !refused.isEmpty()) {
            tell(refused);
            return false;
        }
    }
    if (m_putItem)
        m_putItem(line, item);
    // Runs after the item has filled the line, so the window's arithmetic sees the new cells; the
    // code column is named as the one that changed.
    if (m_afterUpdate)
        m_afterUpdate(line, codeColumn());
    return true;
}

void LineGrid::tell(const LineColumn::Message& message)
{
    if (message.isEmpty())
        return;
    // Only one message can wait; a later one replaces it.
    if (state() == EditingState)
        m_untold = message;
    else
        Msg::info(this, message.title, message.text);
}

void LineGrid::removeLine(int line)
{
    m_model->removeRow(line);
    // By now the rows have moved up and the blank row has been added, so the callback sees the
    // final lines.
    if (m_afterRemove)
        m_afterRemove();
}

QLineEdit* LineGrid::cellEditor() const
{
    // Null when no cell is open, or when the open editor is not a line edit.
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void LineGrid::finishEditing()
{
    if (QLineEdit* editor = cellEditor()) {
        // The text must be committed while the editor still exists. Closing afterwards also shows
        // a refusal held back during the commit, and NoHint leaves the current cell where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QList<LineColumn::Message> LineGrid::refusals(const QModelIndex& index) const
{
    const LineColumn& column = m_model->column(index.column());
    // An empty message still makes the list non-empty, and a non-empty list is what refuses the
    // edit; the empty text only makes the refusal silent.
    if (column.kind == LineColumn::Kind::ReadOnly)
        return {column.readOnly};
    QList<LineColumn::Message> refused;
    // isBlank() also looks at the columns that mark a line, so a row without a code passes when
    // one of those is filled.
    if (!column.needsCode.isEmpty() && m_model->isBlank(index.row()))
        refused << column.needsCode;
    // The needed column is tested after the code, so a line lacking both tells both.
    if (column.neededColumn >= 0 && m_model->cell(index.row(), column.neededColumn).toString().isEmpty())
        refused << column.neededEmpty;
    if (!refused.isEmpty())
        return refused;
    // Reached only when the code and the needed column raise no objection, so this message is told
    // alone. The test is on text: a stored 0 reads as "0" and counts as filled, while a rate that
    // was cleared is null and does not.
    if (column.otherColumn >= 0 && !m_model->cell(index.row(), column.otherColumn).toString().isEmpty())
        return {column.otherGiven};
    return {};
}

bool LineGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view also calls edit() for events that open nothing, such as a plain click or a trigger
    // that is not enabled. Those go to the base class untested; otherwise merely clicking a
    // read-only cell would bring up its message.
    const bool opens = index.isValid() && state() != EditingState && !indexWidget(index) &&
                       (trigger == AllEditTriggers || (trigger & editTriggers()));
    if (!opens)
        return QTableView::edit(index, trigger, event);
    if (const QList<LineColumn::Message> refused = refusals(index); !refused.isEmpty()) {
        for (const LineColumn::Message& message : refused)
            if (!message.isEmpty())
                Msg::info(this, message.title, message.text);
        return false;
    }
    // Listeners run before the editor exists, and the base class may still decline to open one.
    emit editStarting(index);
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
        // Qt runs the filter installed last first, so the key handlers see Enter, Tab and Esc
        // before the delegate's own filter acts on them.
        editor->installEventFilter(this);
        // An edit gets here only if the cell had no editor before, so the signal is connected once
        // per editor. textEdited reports the user's changes, not text set by code.
        if (index.column() == codeColumn()) {
            connect(editor, &QLineEdit::textEdited, this, &LineGrid::codeTyped);
            // The key that opened the editor is already in it.
            if (trigger == AnyKeyPressed)
                emit codeTyped(editor->text());
        }
    }
    return true;
}

bool LineGrid::offerKey(QKeyEvent* event)
{
    // Handlers are asked in the order they were added, and the first to return true ends the
    // search.
    for (const KeyHandler& handler : m_keyHandlers)
        if (handler(event))
            return true;
    return false;
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    if (offerKey(event))
        return;
    // Esc pressed with no cell open; it stops here even when no callback is set.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_onEscape)
            m_onEscape();
        return;
    }
    // Delete removes a line only when its whole row is selected, as after a click on its header;
    // with a single cell selected the key goes on to the base class.
    if (event->key() == Qt::Key_Delete && currentIndex().isValid() &&
        selectionModel()->isRowSelected(currentIndex().row(), {})) {
        removeLine(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Typing starts an edit; it never jumps to a row that begins with the key.
void LineGrid::keyboardSearch(const QString&) {}

void LineGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class goes first, so the editor is closed and the grid has left its editing state
    // before a box opens.
    QTableView::closeEditor(editor, hint);
    if (!m_untold.isEmpty()) {
        // The message is taken out before it is shown, so another close while the box is up cannot
        // tell it again.
        const LineColumn::Message untold = std::exchange(m_untold, {});
        Msg::info(this, untold.title, untold.text);
    }
    if (hint == QAbstractItemDelegate::RevertModelCache && m_onEscape)
        m_onEscape(); // Esc in a cell: the cell is undone, then the same as Esc in the grid
}

void LineGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    emit currentCellChanged(current, previous);
}

bool LineGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a handled key from both the editor and the delegate.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        offerKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QTableView::eventFilter(watched, event);
}

std::optional<double> LineGrid::typedNumber(const LineColumn& column, const QString& typed) const
{
    // Characters are counted as typed, separators included: "1,000" is five.
    if (column.maxChars > 0 && typed.size() > column.maxChars)
        return std::nullopt;
    const auto value = Amount::read(typed); // whole: "1,000" is a thousand, not 1
    // Beyond the range its cents are not exact, so no total could be trusted.
    if (!value || !Amount::inRange(*value) || (column.limit > 0 && *value > column.limit) ||
        (column.notNegative && *value < 0))
        return std::nullopt;
    // The tests above saw the value before rounding: with a limit of 100, a typed 100.004 is
    // refused and not rounded down to 100.00.
    return column.cents ? Amount::round2(*value) : *value;
}

bool LineGrid::store(int line, int column, const QVariant& value)
{
    // The rule gets the new value while the model still holds the old one, so a refusal has
    // nothing to undo.
    if (m_rowRule && !m_rowRule(line, column, value))
        return false;
    m_model->setCell(line, column, value);
    return true;
}

bool LineGrid::commitTyped(const QModelIndex& index, const QString& typed)
{
    const LineColumn& column = m_model->column(index.column());
    if (column.kind == LineColumn::Kind::ItemCode) {
        // An emptied code is refused too: a line loses its item only by being removed.
        const auto item = m_findItem && !typed.trimmed().isEmpty() ? m_findItem(typed) : std::nullopt;
        // The typed code is not stored here; filling the line is left to putItem(), which also
        // runs the after-update step. A code that is not found is refused without a message.
        return item && putItem(index.row(), *item);
    }
    if (!takeTyped(index, typed)) {
        // The editor is normally still open at this point, so tell() keeps the message until it
        // closes.
        tell(column.refused);
        return false;
    }
    if (m_afterUpdate)
        m_afterUpdate(index.row(), index.column());
    return true;
}

bool LineGrid::takeTyped(const QModelIndex& index, const QString& typed)
{
    const int row = index.row();
    const int c = index.column();
    const LineColumn& column = m_model->column(c);
    switch (column.kind) {
    // commitTyped() settles item codes before it calls this method.
    case LineColumn::Kind::ItemCode:
        return false;
    case LineColumn::Kind::Text:
        if (column.limit > 0 && typed.size() > column.limit)
            return false;
        if (!store(row, c, typed))
            return false;
        break;
    case LineColumn::Kind::Rate:
        if (typed.trimmed().isEmpty()) {
            // A cleared rate is stored as null, not 0, so a column that requires the rate to be
            // empty can be edited again.
            if (!store(row, c, QVariant()))
                return false;
            break;
        }
        // A rate that is not empty is checked like any number.
        [[fallthrough]];
    case LineColumn::Kind::Number:
    case LineColumn::Kind::Discount: {
        const auto value = typedNumber(column, typed);
        if (!value)
            return false;
        // Both sides are compared in cents, so tiny floating-point differences do not decide: on a
        // gross of 250.00 a discount of 250.00 is taken and 250.01 refused. An empty gross counts
        // as 0.
        if (column.kind == LineColumn::Kind::Discount && column.grossColumn >= 0 &&
            Amount::cents(*value) > Amount::cents(m_model->number(row, column.grossColumn)))
            return false;
        if (!store(row, c, *value))
            return false;
        break;
    }
    case LineColumn::Kind::ReadOnly:
        return false;
    }
    return true;
}
