#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A query's rows read into memory. Windows navigate, find, filter and sort this copy;
// writes go back through Database's explicit statements, never through the recordset.
class Recordset
{
public:
    using Row = QList<QVariant>;

    Recordset() = default;
    Recordset(QStringList columns, QList<Row> rows);

    bool isOpen() const { return m_open; }
    void close();

    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.isEmpty(); }

    // Current row; -1 is before the first (BOF), recordCount() is past the last (EOF).
    int position() const { return m_pos; }
    bool bof() const { return m_view.isEmpty() || m_pos < 0; }
    bool eof() const { return m_view.isEmpty() || m_pos >= m_view.size(); }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = int(m_view.size()) - 1; }
    void moveNext()
    {
        if (m_pos < m_view.size())
            ++m_pos;
    }
    void movePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }
    void moveTo(int pos) { m_pos = pos; }

    QVariant value(const QString& column) const;          // current row
    QVariant value(int row, const QString& column) const; // row of the current view
    QVariant value(int row, int column) const;
    const Row& row(int r) const;
    void setValue(const QString& column, const QVariant& v); // in memory only

    // Moves to the first row at or after the current one whose column equals the value;
    // text is compared without regard to case. Returns false (and sits at EOF) when none.
    bool find(const QString& column, const QVariant& value);
    // Looks up from the first row, leaving the current row there; -1 when absent.
    int indexOf(const QString& column, const QVariant& value) const;

    // Adds the rows of `more` (same columns) after the last, through the filter; a sort made
    // before is not applied to them.
    void append(const Recordset& more);

    void setFilter(std::function<bool(const Recordset&, int sourceRow)> keep);
    void clearFilter();
    void sort(const QString& column, bool ascending = true);

    // Used by filters: a value of a row of the unfiltered rows.
    QVariant sourceValue(int sourceRow, const QString& column) const;
    int sourceCount() const { return int(m_rows.size()); }

private:
    void rebuildView();

    bool m_open = false;
    QStringList m_columns;
    QList<Row> m_rows;
    QList<int> m_view; // indexes into m_rows, after filter and sort
    int m_pos = -1;
    std::function<bool(const Recordset&, int)> m_filter;
};
