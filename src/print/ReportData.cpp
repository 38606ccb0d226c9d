#include "print/ReportData.h"

namespace Print {

ReportData::ReportData(QStringList columns, QList<QVariantList> rows) : m_columns(std::move(columns))
{
    m_rows.reserve(rows.size());
    for (QVariantList& r : rows)
        m_rows.append(Row{std::move(r), {}});
}

ReportData::ReportData(const Recordset& rs) : m_columns(rs.columns())
{
    m_rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        m_rows.append(Row{rs.row(r), {}});
}

int ReportData::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportData::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

QVariant ReportData::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows[row].values.value(column);
}

const ReportData* ReportData::children(int row, const QString& member) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const auto it = m_rows[row].children.constFind(member.toLower());
    return it == m_rows[row].children.cend() ? nullptr : it->get();
}

void ReportData::appendRow(const QVariantList& values)
{
    m_rows.append(Row{values, {}});
}

void ReportData::setChildren(int row, const QString& member, ReportData child)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].children.insert(member.toLower(), std::make_shared<const ReportData>(std::move(child)));
}

void ReportData::relate(const QString& member, const ReportData& child, const QString& parentKey,
                        const QString& childKey)
{
    const int pk = columnIndex(parentKey);
    const int ck = child.columnIndex(childKey);
    // Child rows by key, in child's order.
    QHash<QString, QList<int>> byKey;
    if (ck >= 0) {
        for (int r = 0; r < child.rowCount(); ++r) {
            const QVariant k = child.m_rows[r].values.value(ck);
            if (!k.isNull())
                byKey[k.toString()].append(r);
        }
    }
    for (int r = 0; r < m_rows.size(); ++r) {
        ReportData part;
        part.m_columns = child.m_columns;
        const QVariant k = pk >= 0 ? m_rows[r].values.value(pk) : QVariant();
        if (!k.isNull()) {
            for (int c : byKey.value(k.toString()))
                part.m_rows.append(child.m_rows[c]);
        }
        setChildren(r, member, std::move(part));
    }
}

} // namespace Print
