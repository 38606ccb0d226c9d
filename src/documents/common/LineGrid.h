#pragma once

#include "documents/common/LineColumn.h"
#include "documents/common/LineModel.h"

#include <QTableView>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class Recordset;

// The line grid of a document window, driven by its column table. It decides what a cell takes:
// an edit that may not start says why (the column's message) and does not open; a typed value
// that its column refuses is put back silently. Enter walks the cells, Tab leaves the grid.
// The window supplies the item look-up and how an item fills a line, and its own steps after
// a cell is taken (the line's arithmetic), on Esc and after a line is removed.
class LineGrid : public QTableView
{
    Q_OBJECT
public:
    // An item: a row of a list of items (the cached list, or a pick list's own rows).
    struct ItemRef
    {
        const Recordset* items = nullptr;
        int row = -1;
    };
    using FindItem = std::function<std::optional<ItemRef>(const QString& typed)>;
    using PutItem = std::function<void(int line, const ItemRef& item)>;
    using AfterUpdate = std::function<void(int line, int column)>;
    using KeyHandler = std::function<bool(QKeyEvent* event)>;
    // Asked before a cell's value is stored, with the value as it would be stored; false refuses
    // it as a value its column refuses is (with the column's `refused` message, if any). Item
    // codes put a whole item and are not asked.
    using RowRule = std::function<bool(int line, int column, const QVariant& value)>;
    // Asked before an item, typed or picked, is put on a line; a message refuses it and is said.
    using ItemRule = std::function<LineColumn::Message(int line, const ItemRef& item)>;

    explicit LineGrid(LineColumns columns, QWidget* parent = nullptr);

    // Wide enough for every shown column, so that a window opened at its own size shows whole lines.
    QSize sizeHint() const override;

    LineModel* lines() const { return m_model; }
    int codeColumn() const { return m_model->codeColumn(); }

    void setFindItem(FindItem find) { m_findItem = std::move(find); }
    void setPutItem(PutItem put) { m_putItem = std::move(put); }
    void setAfterUpdate(AfterUpdate after) { m_afterUpdate = std::move(after); }
    void setOnEscape(std::function<void()> onEscape) { m_onEscape = std::move(onEscape); }
    void setAfterRemove(std::function<void()> afterRemove) { m_afterRemove = std::move(afterRemove); }
    // A check of the whole line a value would leave (a payment its deductions make negative).
    void setRowRule(RowRule rule) { m_rowRule = std::move(rule); }
    void setItemRule(ItemRule rule) { m_itemRule = std::move(rule); }
    // Asked first about every key pressed in the grid or in a cell being edited; true keeps it.
    void addKeyHandler(KeyHandler handler) { m_keyHandlers << std::move(handler); }

    // The item of `items` whose `codeField` equals the typed code, letter case ignored.
    static std::optional<ItemRef> exactCode(const Recordset& items, const QString& codeField,
                                            const QString& typed);

    // Puts an item on a line, as a found code does, then runs the after-update step; false when
    // the item rule refuses it.
    bool putItem(int line, const ItemRef& item);
    // Removes a line; the rows below move up.
    void removeLine(int line);

    // The editor of the cell being edited, if any.
    QLineEdit* cellEditor() const;
    // Takes what is typed in an open cell as Enter would (without moving on); a save calls it
    // first, so that the value being typed is part of the document.
    void finishEditing();

signals:
    // An edit of this cell is about to open (it passed its column's test).
    void editStarting(const QModelIndex& index);
    // The text of a code cell being edited, after each change.
    void codeTyped(const QString& text);
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Why an edit of the cell may not start, in the order told (none: it starts).
    QList<LineColumn::Message> refusals(const QModelIndex& index) const;
    bool commitTyped(const QModelIndex& index, const QString& typed);
    // Stores a typed value its column and the row rule allow; false when refused.
    bool takeTyped(const QModelIndex& index, const QString& typed);
    std::optional<double> typedNumber(const LineColumn& column, const QString& typed) const;
    bool offerKey(QKeyEvent* event);
    bool store(int line, int column, const QVariant& value);
    // Says why a value or item was refused: at once, or once the open cell has closed (a box
    // shown while the editor still has the focus would end the edit a second time).
    void tell(const LineColumn::Message& message);

    LineModel* m_model;
    FindItem m_findItem;
    PutItem m_putItem;
    AfterUpdate m_afterUpdate;
    RowRule m_rowRule;
    ItemRule m_itemRule;
    LineColumn::Message m_untold;
    std::function<void()> m_onEscape;
    std::function<void()> m_afterRemove;
    QList<KeyHandler> m_keyHandlers;
};
