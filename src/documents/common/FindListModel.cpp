/*
 * Feeds the Find grid from a keyed query: load() swaps in a new statement, data() formats the
 * cells of the configured columns, and columnCount() keeps the rest out of the grid. The unshown
 * columns at the end of a row are reached through extra(), which works only while the select order
 * in FindQuery::build() matches the Extra enum.
 */
#include "documents/common/FindListModel.h"

#include "data/Database.h"
#include "print/Format.h"

FindListModel::FindListModel(const FindConfig& config, QObject* parent)
    : KeyedQueryModel(parent), m_config(config)
{
}

void FindListModel::load(const Database& db, const FindQuery::Statement& statement)
{
    setQuery(KeyedQuery(db, statement.sql, statement.params, statement.keys));
}

// With six configured columns, TimeAdded (2) is read from query column 8.
QVariant FindListModel::extra(int row, FindQuery::Extra which) const
{
    // Past the shown columns: the base model reads any column of the query.
    return value(row, int(m_config.columns.size()) + which);
}

int FindListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || KeyedQueryModel::columnCount() == 0 ? 0 : int(m_config.columns.size());
}

QVariant FindListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_config.columns.size())
        return {};
    const FindColumn& c = m_config.columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QVariant v = value(index.row(), index.column());
    // A null or zero flag leaves the cell blank; any other number reads as cancelled.
    if (c.cancelMark)
        return !v.isNull() && v.toInt() != 0 ? QStringLiteral("Cancelled") : QString();
    return Format::value(v, c.format);
}

QVariant FindListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_config.columns.size()) {
        if (role == Qt::DisplayRole)
            return m_config.columns[section].head;
        return {};
    }
    return KeyedQueryModel::headerData(section, orientation, role);
}
