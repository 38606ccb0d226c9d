/*
 * Feeds a table view from a query read in pages. setQuery() reads the first page and swaps it in
 * within a model reset; the view then asks canFetchMore() and fetchMore(), which add further pages
 * below until the query ends or a read fails. The row count is therefore that of the rows read so
 * far, not of the whole result.
 */
#include "data/KeyedQueryModel.h"

#include "data/Database.h"

KeyedQueryModel::KeyedQueryModel(QObject* parent, int pageSize)
    : QAbstractTableModel(parent), m_pageSize(qMax(1, pageSize))
{
}

void KeyedQueryModel::setQuery(KeyedQuery query)
{
    // Read from the parameter before any member changes: a DbError thrown here leaves the old
    // query and rows in use, and the column names are known before the view is reset.
    QList<Recordset::Row> first = query.next(m_pageSize);
    beginResetModel();
    m_query = std::move(query);
    m_rows = std::move(first);
    m_failed = false;
    endResetModel();
}

void KeyedQueryModel::clear()
{
    beginResetModel();
    // A default query counts as at its end and has no columns, so the view asks for nothing more.
    m_query = KeyedQuery();
    m_rows.clear();
    m_failed = false;
    endResetModel();
}

QVariant KeyedQueryModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].value(column);
}

int KeyedQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int KeyedQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns().size());
}

QVariant KeyedQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return value(index.row(), index.column());
}

QVariant KeyedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_query.columns().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool KeyedQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_failed && !m_query.atEnd();
}

void KeyedQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QList<Recordset::Row> more;
    try {
        more = m_query.next(m_pageSize);
    } catch (const DbError& e) {
        // The view asks from inside its own painting: nothing may be thrown through it, nor asked
        // again at every paint.
        m_failed = true;
        emit failed(e.text());
        return;
    }
    // An empty range must not be announced. With 256 rows held and 256 more read, the insertion
    // runs from row 256 to 511.
    if (more.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(more.size()) - 1);
    m_rows += more;
    endInsertRows();
}
