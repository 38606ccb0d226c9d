#pragma once

#include <QStyledItemDelegate>

class QTableView;

// The keys of an editable grid: Enter keeps what was typed in the cell and moves on as Tab
// would in a form, to the next cell, wrapping from the last column to the first column of the
// next row; Tab leaves the grid. Installed as the grid's item delegate.
class GridKeys : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static GridKeys* install(QTableView* view);

    // The cell after the current one: the next column, else the first column of the next row.
    // The current cell itself when it is the last.
    static QModelIndex nextCell(const QModelIndex& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridKeys(QTableView* view);
    void moveNext();
    void leaveGrid(bool forward);

    QTableView* m_view;
};
