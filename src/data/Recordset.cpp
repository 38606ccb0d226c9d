/*
 * Keeps a query's rows in m_rows and, in m_view, the indexes of those shown, in their shown order.
 * Filtering and sorting change only m_view, so positions and row numbers refer to the view, while
 * filters are given indexes into m_rows. Setting a filter or sorting puts the current row back on
 * the first, or at -1 when nothing is shown.
 */
#include "data/Recordset.h"

#include <algorithm>

Recordset::Recordset(QStringList columns, QList<Row> rows)
    : m_open(true), m_columns(std::move(columns)), m_rows(std::move(rows))
{
    rebuildView();
    m_pos = m_view.isEmpty() ? -1 : 0;
}

void Recordset::close()
{
    *this = Recordset();
}

int Recordset::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(const QString& column) const
{
    if (bof() || eof())
        return {};
    return value(m_pos, column);
}

QVariant Recordset::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

QVariant Recordset::value(int row, int column) const
{
    if (row < 0 || row >= m_view.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[m_view[row]].value(column);
}

// Unlike value(), this has no answer for a row out of range: `r` must lie between 0 and
// recordCount() - 1.
const Recordset::Row& Recordset::row(int r) const
{
    return m_rows[m_view.at(r)];
}

void Recordset::setValue(const QString& column, const QVariant& v)
{
    const int c = columnIndex(column);
    if (c < 0 || bof() || eof())
        return;
    // The view is not rebuilt, so the row keeps its place even if its new value no longer suits
    // the filter or the sort.
    m_rows[m_view[m_pos]][c] = v;
}

// Null equals only null. When either side is text both are compared as text, so the number 12
// matches "12".
static bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

bool Recordset::find(const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    // The search includes the current row, so to find the next match the caller must move on
    // first, or the same row is found again.
    if (m_pos < 0)
        m_pos = 0;
    for (; c >= 0 && m_pos < m_view.size(); ++m_pos)
        if (sameValue(m_rows[m_view[m_pos]].value(c), value))
            return true;
    m_pos = int(m_view.size());
    return false;
}

int Recordset::indexOf(const QString& column, const QVariant& value) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return -1;
    for (int i = 0; i < m_view.size(); ++i)
        if (sameValue(m_rows[m_view[i]].value(c), value))
            return i;
    return -1;
}

void Recordset::append(const Recordset& more)
{
    if (!m_open)
        *this = Recordset(more.m_columns, {});
    for (int r = 0; r < more.recordCount(); ++r) {
        m_rows.append(more.row(r));
        // The row is already in m_rows here, because the filter reads it through its source index.
        if (!m_filter || m_filter(*this, int(m_rows.size()) - 1))
            m_view.append(int(m_rows.size()) - 1);
    }
    if (m_pos < 0 && !m_view.isEmpty())
        m_pos = 0;
}

void Recordset::setFilter(std::function<bool(const Recordset&, int)> keep)
{
    m_filter = std::move(keep);
    // The view is built again in source order, so an earlier sort is lost and must be repeated
    // after filtering.
    rebuildView();
    m_pos = m_view.isEmpty() ? -1 : 0;
}

void Recordset::clearFilter()
{
    setFilter({});
}

// Nulls come first. Two values that are not text compare as numbers, 9 before 10; if either is
// text, both compare as text, "10" before "9".
static bool lessThan(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const bool numeric = a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString;
    if (numeric)
        return a.toDouble() < b.toDouble();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
}

void Recordset::sort(const QString& column, bool ascending)
{
    const int c = columnIndex(column);
    if (c < 0)
        return;
    // Descending swaps the operands instead of negating the result, which keeps the ordering
    // strict: equal rows stay in their earlier order both ways, and nulls go last.
    std::stable_sort(m_view.begin(), m_view.end(), [&](int x, int y) {
        return ascending ? lessThan(m_rows[x].value(c), m_rows[y].value(c))
                         : lessThan(m_rows[y].value(c), m_rows[x].value(c));
    });
    m_pos = m_view.isEmpty() ? -1 : 0;
}

QVariant Recordset::sourceValue(int sourceRow, const QString& column) const
{
    const int c = columnIndex(column);
    if (sourceRow < 0 || sourceRow >= m_rows.size() || c < 0)
        return {};
    return m_rows[sourceRow].value(c);
}

void Recordset::rebuildView()
{
    m_view.clear();
    // While this runs the view is only partly filled, so a filter should read through
    // sourceValue(), not through value() or row().
    for (int i = 0; i < m_rows.size(); ++i)
        if (!m_filter || m_filter(*this, i))
            m_view.append(i);
}
