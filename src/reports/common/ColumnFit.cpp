#include "reports/common/ColumnFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

ColumnFit* ColumnFit::attach(QTableView* grid, int nameColumn)
{
    return new ColumnFit(grid, nameColumn);
}

ColumnFit::ColumnFit(QTableView* grid, int nameColumn)
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()), m_name(nameColumn)
{
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_viewport->installEventFilter(this);
    if (QAbstractItemModel* model = m_grid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
            measure(false);
            spread();
        });
    }
    fit();
}

void ColumnFit::fit()
{
    measure(true);
    spread();
}

// What each column's texts need: its heading, and the cells the view measures (those in sight
// and up to its precision around them).
void ColumnFit::measure(bool fresh)
{
    const QAbstractItemModel* model = m_grid->model();
    const int columns = model ? model->columnCount() : 0;
    if (fresh || m_wanted.size() != columns)
        m_wanted = QList<int>(columns, 0);
    for (int c = 0; c < columns; ++c)
        if (!m_grid->isColumnHidden(c))
            m_wanted[c] = qMax(m_wanted[c], need(c));
}

int ColumnFit::need(int column) const
{
    const QAbstractItemView* view = m_grid; // the table's own column hint is protected
    return qMax(m_grid->horizontalHeader()->sectionSizeHint(column), view->sizeHintForColumn(column));
}

void ColumnFit::spread()
{
    if (m_spreading)
        return;
    m_spreading = true;
    QHeaderView* header = m_grid->horizontalHeader();
    const int room = m_grid->viewport()->width();
    int others = 0;
    for (int c = 0; c < m_wanted.size(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        if (m_wanted[c] <= 0) // hidden when last measured
            m_wanted[c] = need(c);
        if (c != m_name) {
            header->resizeSection(c, m_wanted[c]);
            others += m_wanted[c];
        }
    }
    if (m_name >= 0 && m_name < m_wanted.size() && !m_grid->isColumnHidden(m_name)) {
        // The spare width, or as much of its texts as the room left holds (never less than its
        // heading).
        const int left = room - others;
        const int width = left >= m_wanted[m_name] ? left : qMax(left, header->sectionSizeHint(m_name));
        header->resizeSection(m_name, width);
    }
    m_spreading = false;
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_viewport)
        spread();
    return false;
}
