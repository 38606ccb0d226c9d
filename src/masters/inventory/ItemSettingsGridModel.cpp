/*
 * Adapts the in-memory rows to Qt's table interface and holds no values itself. Reads go straight
 * to the rows, typed text goes through setData() to their setText(), and changes made behind the
 * model's back must be announced with resetRows() or rowsChanged().
 */
#include "masters/inventory/ItemSettingsGridModel.h"

#include "masters/inventory/ItemSettingsGridRows.h"
#include "print/Format.h"

// Keeps a reference, so the rows must outlive any view use of this model.
ItemSettingsGridModel::ItemSettingsGridModel(ItemSettingsGridRows& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

// The rows have already been replaced when this runs; the empty pair makes the views fetch
// everything again.
void ItemSettingsGridModel::resetRows()
{
    beginResetModel();
    endResetModel();
}

// With no rows the last index would be row -1, so nothing is sent. Three price rows of five
// columns announce (0,0) to (2,4).
void ItemSettingsGridModel::rowsChanged()
{
    if (m_rows.rowCount() > 0)
        emit dataChanged(index(0, 0), index(m_rows.rowCount() - 1, m_rows.columnCount() - 1));
}

// A valid parent means a cell, and cells of a table have no children.
int ItemSettingsGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ItemSettingsGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant ItemSettingsGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto& column = m_rows.config().columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.display(index.row(), index.column());
    case Qt::EditRole:
        // The plain number, so the editor is a text box holding what the user would type.
        return Format::value(m_rows.value(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        if (column.type == ItemSettingsGridConfig::Type::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ItemSettingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_rows.columnCount())
        return m_rows.config().columns[section].heading;
    // Row headers come from the base class, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ItemSettingsGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_rows.config().columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

// A refused text returns false and sends no signal, so the view keeps the earlier value.
bool ItemSettingsGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (!m_rows.setText(index.row(), index.column(), value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}
