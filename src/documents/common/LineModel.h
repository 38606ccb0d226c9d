#pragma once

#include "documents/common/LineColumn.h"

#include <QAbstractTableModel>
#include <QVariant>
#include <QVector>

#include <functional>

class Recordset;

// The lines of a document as a grid shows them: a fixed number of rows, blank ones included,
// each row a cell per column and the id of the stored line it came from (0 for a new one).
// Cells hold values (numbers as numbers, empty as null) and show in their column's format.
// A row is a line of the document when its code cell (or a column marking lines) is set; blank
// rows are dropped at save.
class LineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Line
    {
        qint64 id = 0;
        QVector<QVariant> cells;
    };

    // Decides a typed cell: true when it was taken (the decider writes the cells itself).
    using Commit = std::function<bool(const QModelIndex& index, const QString& typed)>;

    explicit LineModel(LineColumns columns, QObject* parent = nullptr);

    const LineColumns& columns() const { return m_columns; }
    const LineColumn& column(int c) const { return m_columns.at(c); }
    // The column that makes a row a line: the item code column, else the first.
    int codeColumn() const { return m_codeColumn; }

    // Empties every row and leaves `rows` blank ones.
    void clear(int rows);
    // The stored lines (cells by the columns' fields, ids from `idField`), padded with blank
    // rows up to `padTo`.
    void load(const Recordset& lines, const QString& idField, int padTo);

    QVariant cell(int row, int column) const;
    void setCell(int row, int column, const QVariant& value);
    // The cell as a number: 0 when empty or not a number.
    double number(int row, int column) const;
    qint64 rowId(int row) const;
    void setRowId(int row, qint64 id);
    bool isBlank(int row) const;
    // The rows that are lines, in grid order.
    QVector<Line> lines() const;
    // Removes a row; the rows below move up and a blank row keeps the count.
    void removeRow(int row);

    // What an editor starts with: the value in full, not cut to the cell's format.
    QString editText(int row, int column) const;

    void setCommit(Commit commit) { m_commit = std::move(commit); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Line blankLine() const;

    LineColumns m_columns;
    int m_codeColumn = 0;
    QVector<Line> m_rows;
    Commit m_commit;
};
