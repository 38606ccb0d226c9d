#pragma once

#include "data/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace Print {

// The rows a print layout runs over: named columns, and for each row any number of named
// sets of related rows (a document and its lines, a main type and its sub types). Built from
// plain queries and joined in memory with relate().
class ReportData
{
public:
    ReportData() = default;
    ReportData(QStringList columns, QList<QVariantList> rows);
    // The rows of the recordset's current view (filter and sort applied).
    explicit ReportData(const Recordset& rs);

    // Rows too many to hold (a long ledger): read on demand, a block at a time, from readers
    // that `start` makes, each giving the rows in order from the first (fills the row, true;
    // false after the last). Rows asked for in order cost one pass; an earlier row that is no
    // longer held starts a reader again. Such rows have no related rows.
    using Reader = std::function<bool(QVariantList& row)>;
    ReportData(QStringList columns, int rowCount, std::function<Reader()> start);

    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    int rowCount() const { return m_lazy ? m_lazyCount : int(m_rows.size()); }
    bool isEmpty() const { return rowCount() == 0; }

    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;
    // Every value of a row; empty when out of range.
    QVariantList row(int row) const;
    // Related rows of a row by member name (case-insensitive); null when the row has none.
    const ReportData* children(int row, const QString& member) const;

    void appendRow(const QVariantList& values);
    void setChildren(int row, const QString& member, ReportData child);

    // Gives every row the rows of `child` whose childKey equals the row's parentKey, in
    // child's order, as the member `member`. Keys compare as text, so 110 and "110" match;
    // a null key matches nothing. Child rows keep their own related rows.
    void relate(const QString& member, const ReportData& child, const QString& parentKey,
                const QString& childKey);

private:
    struct Row
    {
        QVariantList values;
        QHash<QString, std::shared_ptr<const ReportData>> children; // lower-case member names
    };
    struct Lazy;
    const QVariantList& lazyRow(int row) const;

    QStringList m_columns;
    QList<Row> m_rows;
    std::shared_ptr<Lazy> m_lazy;
    int m_lazyCount = 0;
};

} // namespace Print
