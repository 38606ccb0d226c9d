#pragma once

#include "data/Recordset.h"

#include <QAbstractTableModel>
#include <QList>

// A read-only grid over a Recordset: each cell is formatted when the view asks for it, so a
// year's rows cost the recordset and nothing per cell.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption;
        QString field;
        QString format; // a print/Format pattern; empty shows the value as text
        Qt::Alignment align = Qt::AlignLeft;
    };

    explicit RecordsetModel(QList<Column> columns, QObject* parent = nullptr);

    // What a grid shows of a value in a column, and a column's heading: for other models
    // that show rows in these columns.
    static QVariant cell(const Column& column, const QVariant& value, int role);
    static QVariant heading(const QList<Column>& columns, int section, int role);

    // Shows these rows in place of the current ones (the recordset's rows are shared, not copied).
    // Rows read a page at a time as the view scrolls are PagedRowsModel's.
    void setRows(const Recordset& rows);
    const Recordset& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void bindFields();

    QList<Column> m_columns;
    QList<int> m_fields; // the recordset column of each shown column, -1 when absent
    Recordset m_rows;
};
