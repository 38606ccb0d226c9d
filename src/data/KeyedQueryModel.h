#pragma once

#include "data/KeyedQuery.h"

#include <QAbstractTableModel>

// The rows of a KeyedQuery as a view shows them, read a page further each time the view asks
// (canFetchMore/fetchMore), as a scrollable query model would: the rows read so far stay.
class KeyedQueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    explicit KeyedQueryModel(QObject* parent = nullptr, int pageSize = PageSize);

    // Shows the query's first page in place of the current rows. Throws DbError and keeps the
    // rows shown before.
    void setQuery(KeyedQuery query);
    void clear();

    // A value as the query read it; null out of range.
    QVariant value(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The value itself, for the display role only.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // A page that cannot be read ends the list there and is told through failed().
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    void failed(const QString& text);

private:
    int m_pageSize;
    KeyedQuery m_query;
    QList<Recordset::Row> m_rows;
    bool m_failed = false;
};
