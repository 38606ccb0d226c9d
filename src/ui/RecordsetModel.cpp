/*
 * Shows a recordset as a flat, read-only table. Each shown column is matched to a recordset column
 * by field name when rows are set, and later reads go through that stored position, so no name is
 * looked up per cell. data and headerData check the request, then hand it to the static cell and
 * heading functions, which other models can use for the same look.
 */
#include "ui/RecordsetModel.h"

#include "print/Format.h"

RecordsetModel::RecordsetModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_fields(m_columns.size(), -1)
{
}

void RecordsetModel::setRows(const Recordset& rows)
{
    // The binding has to happen inside the reset: another recordset may hold its columns in
    // another order, and no view may read with the old positions.
    beginResetModel();
    m_rows = rows;
    bindFields();
    endResetModel();
}

void RecordsetModel::bindFields()
{
    for (int c = 0; c < m_columns.size(); ++c)
        m_fields[c] = m_rows.columnIndex(m_columns[c].field);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_rows.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetModel::cell(const Column& column, const QVariant& value, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return Format::value(value, column.format);
    case Qt::TextAlignmentRole:
        return int(column.align | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecordsetModel::heading(const QList<Column>& columns, int section, int role)
{
    if (role == Qt::DisplayRole && section >= 0 && section < columns.size())
        return QStringLiteral("  ") + columns[section].caption;
    return {};
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.recordCount() || index.column() >= m_columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    return cell(m_columns[index.column()], m_rows.value(index.row(), m_fields[index.column()]), role);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings, other roles and sections out of range get Qt's default, which numbers sections
    // from 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return heading(m_columns, section, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}
