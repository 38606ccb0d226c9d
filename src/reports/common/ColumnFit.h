#pragma once

#include <QList>
#include <QObject>

class QTableView;

// Sizes a report grid's columns to their texts: each column as wide as its heading and the
// widest of its cells read so far, and the name column takes whatever width the grid has to
// spare. A name too long for the room the other columns leave is cut there, never beside empty
// space. Refits when the rows are replaced or more arrive, and when the grid changes size; more
// rows only ever widen a column, so scrolling does not make the columns jump.
class ColumnFit : public QObject
{
    Q_OBJECT
public:
    // nameColumn < 0: no column takes the spare width.
    static ColumnFit* attach(QTableView* grid, int nameColumn = -1);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColumnFit(QTableView* grid, int nameColumn);
    void measure(bool fresh);
    int need(int column) const;
    void spread();

    QTableView* m_grid;
    QWidget* m_viewport; // kept: a grid being destroyed can no longer be asked for it
    int m_name;
    QList<int> m_wanted; // by column: the width its texts need
    bool m_spreading = false;
};
