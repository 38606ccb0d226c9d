#pragma once

#include "data/Recordset.h"

#include <QListWidget>
#include <QModelIndex>
#include <QPointer>
#include <QSize>

class Database;
class LineGrid;
class OneShotTimer;
class StockPanel;

// The pick list that floats under the code cell of a line grid while a code is typed, with an
// optional panel beside it. By default it is the item list (`ItemCodeList`): the active items
// whose caption (code, name and brand) contains the typed text, in code order; a Source makes
// it another list of codes (the journal's accounts). Down or Up in the code cell
// goes into the list; Enter, Tab or a double-click puts the highlighted item on the line; Esc
// goes back to the grid. The list goes away when the code column is left, when it loses the
// focus, or when neither the grid nor the list has held the focus for a tick of its timer.
class ItemPickList : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int HideCheckMs = 200;

    // What the list offers: rows of `select` (no ORDER BY), narrowed on `captionField`, shown by
    // it, ordered and identified by `codeField`. Names from code only.
    struct Source
    {
        QString objectName;
        QString select;
        QString captionField;
        QString codeField;
        QSize sizeTwips{6300, 3300};
        // From this visible row of the grid on (counted from 0), the list opens above the cell
        // instead of under it, so that it stays inside the grid; 0: always under.
        int aboveFromRow = 0;
        // How long the list stays once neither the grid nor the list has the focus.
        int hideCheckMs = HideCheckMs;
        static Source items();
    };

    // Floats over `floatParent` (the window); the panel, when given, goes along with it.
    ItemPickList(const Database& db, LineGrid* grid, QWidget* floatParent, StockPanel* panel = nullptr,
                 Source source = Source::items());

    // The list's rows (item columns as the cached item list has them) and its current row.
    const Recordset& items() const { return m_items; }
    int currentItem() const;
    QString currentCode() const;

    // Reads the rows again: narrowed by `typed`, or every active item when it is empty.
    // A failing query keeps the rows shown.
    void requery(const QString& typed);
    void hideList();
    OneShotTimer* hideTimer() const { return m_timer; }

signals:
    // The highlighted item changed (also to none): the stock panel shows it.
    void currentItemChanged(const QString& code);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showUnder(const QModelIndex& cell);
    void fill();
    void choose();
    void backToGrid();
    bool focusInside() const;
    bool onGridKey(QKeyEvent* event);
    void onFocusChanged(QWidget* old, QWidget* now);

    const Database& m_db;
    Source m_source;
    QPointer<LineGrid> m_grid; // the window may destroy the grid first
    StockPanel* m_panel;
    OneShotTimer* m_timer;
    Recordset m_items;
};
