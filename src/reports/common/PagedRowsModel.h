#pragma once

#include "ui/RecordsetModel.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A report grid's rows, read a page at a time through the report's keyed query as the view
// scrolls (canFetchMore/fetchMore), so a year of lines never sits in memory or in a widget.
// Pages scrolled far away are let go and read again by their key when they come back.
//
// A report gives a Source: its columns, a fetch of at most `limit` rows after a given row (the
// previous page's last row, null for the first page; an index seek on the order's key), and an
// optional step run on every row in order with a value it carries from row to row (a running
// balance). The carry at each page's start is kept, so a page read again shows the same figures:
//
//     PagedRowsModel::Source s;
//     s.fields = {"TranNo", "TranDate", ..., "Balance", "Status"};
//     s.fetch = [=](const Row* after, int limit) { return MyQuery::page(db, params, after, limit); };
//     s.step = [](Row& r, QVariant& carry) { ... };  s.carry = openingBalance;
//     m_model->setSource(s); // reads the first page; throws DbError
//
// A source that reads in its own units (whole orders) sets anyLength: its pages may hold any
// number of rows and a page with none ends the run.
//
// Print and export read the same run from its start with forEach(), without the cache.
class PagedRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Row = QVariantList;
    using Column = RecordsetModel::Column;

    struct Source
    {
        QStringList fields;
        std::function<QList<Row>(const Row* after, int limit)> fetch;
        std::function<void(Row& row, QVariant& carry)> step;
        QVariant carry;
        bool anyLength = false;
    };

    // A page's rows as a query read them.
    static QList<Row> rowsOf(const Recordset& rows);

    static constexpr int DefaultPageSize = 200;
    static constexpr int KeptPages = 50;
    static constexpr int ReadPageSize = 5000; // of reader() and forEach()

    explicit PagedRowsModel(QList<Column> columns, int pageSize = DefaultPageSize, QObject* parent = nullptr);

    // Shows the source's rows in place of the current ones and reads its first page. On a
    // failure (DbError) the grid is left empty.
    void setSource(Source source);
    void clear();
    bool hasSource() const { return bool(m_source.fetch); }

    int fieldIndex(const QString& field) const; // case-insensitive, -1 when absent
    const QStringList& fields() const { return m_source.fields; }
    // A row read so far (its page is read again when it was let go); empty when out of range or
    // when its page could not be read again. Such a failure is told once through failed(), once
    // the current event is done, and the page's cells show Unread until the source is set again.
    Row row(int r) const;
    bool isUnread(int r) const;
    inline static const QString Unread = QStringLiteral("?");
    QVariant value(int r, const QString& field) const;
    // True once the last row has been read.
    bool atEnd() const { return m_atEnd; }
    // The carry after the last row read so far.
    QVariant carry() const { return m_carry; }

    // Reads the source again from its first row, with its step, one row per call: fills the
    // row and returns true, false after the last. Throws DbError. Holds one page at a time.
    std::function<bool(Row& row)> reader() const;
    // The same, handing each row over in order until `visit` returns false.
    void forEach(const std::function<bool(const Row&)>& visit) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // How many pages are held in memory now (tests of the cache).
    int heldPages() const;

signals:
    // A page could not be read while scrolling (the grid stops growing there), or a page let go
    // could not be read again (its rows show Unread).
    void failed(const QString& text);

private:
    struct Page
    {
        QVariant carryIn;
        Row lastRow;   // the key of the next page
        int first = 0; // the grid row of its first row
        int count = 0;
        std::shared_ptr<QList<Row>> rows; // null when let go
        bool unread = false;              // let go, and reading it again failed
    };
    int pageOf(int r) const;
    QList<Row> readPage(const Row* after, QVariant& carry) const;
    const QList<Row>& pageRows(int page) const;
    bool lastPage(qsizetype rows) const;

    QList<Column> m_columns;
    QList<int> m_fields;
    int m_pageSize;
    Source m_source;
    mutable QList<Page> m_pages;
    mutable QList<int> m_recent; // pages held, the most recently used last
    int m_rows = 0;
    bool m_atEnd = true;
    QVariant m_carry;
};
