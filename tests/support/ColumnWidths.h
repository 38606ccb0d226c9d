#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

// The width a grid column needs to show its heading and each of its cells read so far whole:
// the texts' widths by the font metrics, with the style's margins around them.
inline int textWidthNeeded(const QTableView* grid, int column)
{
    const QAbstractItemModel* m = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    const int headerMargin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need =
        QFontMetrics(header->font()).horizontalAdvance(m->headerData(column, Qt::Horizontal).toString()) +
        2 * headerMargin;
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics fm(grid->font());
    for (int r = 0; r < m->rowCount(); ++r)
        need = qMax(need, fm.horizontalAdvance(m->index(r, column).data().toString()) + 2 * cellMargin);
    return need;
}

// The widths of a grid's shown columns, by column.
inline int shownColumnsWidth(const QTableView* grid)
{
    int sum = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            sum += grid->columnWidth(c);
    return sum;
}
