/*
 * Keeps a record of every page read so far (its first grid row, its last row and the carry it
 * began with) but the rows themselves for at most KeptPages of them. fetchMore() appends records
 * in order, each fetch starting after the last row of the page before. row() finds a row's record
 * and, if its rows were dropped, fetches them again from that same last row and carry. reader()
 * runs through its own copy of the source and leaves this state alone.
 */
#include "reports/common/PagedRowsModel.h"

#include "data/Database.h"

#include <algorithm>

QList<PagedRowsModel::Row> PagedRowsModel::rowsOf(const Recordset& rows)
{
    QList<Row> out;
    out.reserve(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i);
    return out;
}

PagedRowsModel::PagedRowsModel(QList<Column> columns, int pageSize, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_pageSize(qMax(1, pageSize))
{
}

void PagedRowsModel::clear()
{
    beginResetModel();
    m_source = {};
    m_pages.clear();
    m_recent.clear();
    m_fields.clear();
    m_rows = 0;
    m_atEnd = true;
    m_carry = {};
    endResetModel();
}

void PagedRowsModel::setSource(Source source)
{
    clear();
    beginResetModel();
    m_source = std::move(source);
    m_carry = m_source.carry;
    m_atEnd = false;
    // Column positions are looked up once here, so data() needs no name search per cell. A column
    // whose field the source lacks gets -1 and shows empty.
    for (const Column& c : m_columns)
        m_fields << fieldIndex(c.field);
    endResetModel();
    try {
        // Called after the reset has ended, because fetchMore() announces its rows with
        // beginInsertRows(), which must not run inside a reset.
        fetchMore({});
    } catch (...) {
        clear();
        throw;
    }
}

int PagedRowsModel::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_source.fields.size(); ++i)
        if (m_source.fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<PagedRowsModel::Row> PagedRowsModel::readPage(const Row* after, QVariant& carry) const
{
    QList<Row> rows = m_source.fetch(after, m_pageSize);
    if (m_source.step)
        for (Row& r : rows)
            m_source.step(r, carry);
    return rows;
}

const QList<PagedRowsModel::Row>& PagedRowsModel::pageRows(int page) const
{
    Page& p = m_pages[page];
    if (!p.rows) {
        // A copy, since the step changes it: carryIn has to stay as it was for the next time this
        // page is read again.
        QVariant carry = p.carryIn;
        const Row* after = page > 0 ? &m_pages[page - 1].lastRow : nullptr;
        p.rows = std::make_shared<QList<Row>>(readPage(after, carry));
    }
    m_recent.removeOne(page);
    m_recent.append(page);
    // The page just asked for was moved to the end, so it is never the one dropped here and the
    // returned reference is good. A later call may drop it, so callers should copy what they need
    // at once.
    while (m_recent.size() > KeptPages)
        m_pages[m_recent.takeFirst()].rows.reset();
    return *p.rows;
}

bool PagedRowsModel::lastPage(qsizetype rows) const
{
    // With a page size of 200, a page of 150 rows ends the run. Exactly 200 rows do not, so one
    // more fetch follows and its empty result ends it.
    return m_source.anyLength ? rows == 0 : rows < m_pageSize;
}

int PagedRowsModel::pageOf(int r) const
{
    // Finds the first page starting beyond r and steps back one. With pages starting at 0, 200 and
    // 400, row 250 stops at the third page and gives index 1. The caller has checked that r is in
    // range.
    const auto after = std::upper_bound(m_pages.cbegin(), m_pages.cend(), r,
                                        [](int r, const Page& p) { return r < p.first; });
    return int(after - m_pages.cbegin()) - 1;
}

PagedRowsModel::Row PagedRowsModel::row(int r) const
{
    if (r < 0 || r >= m_rows)
        return {};
    const int page = pageOf(r);
    if (m_pages[page].unread)
        return {};
    try {
        const QList<Row>& rows = pageRows(page);
        return rows.value(r - m_pages[page].first);
    } catch (const DbError& e) {
        // Not read again at every paint, and told once the paint is over, not inside it.
        m_pages[page].unread = true;
        auto* self = const_cast<PagedRowsModel*>(this);
        const QString text = QStringLiteral("Lines of this report could not be read again; they show \"") +
                             Unread + QStringLiteral("\" until the report is run again.\n\n") + e.text();
        // The model is also the context of the queued call, so the message is dropped if the model
        // is destroyed first.
        QMetaObject::invokeMethod(
            self, [self, text] { emit self->failed(text); }, Qt::QueuedConnection);
        return {};
    }
}

bool PagedRowsModel::isUnread(int r) const
{
    return r >= 0 && r < m_rows && m_pages[pageOf(r)].unread;
}

QVariant PagedRowsModel::value(int r, const QString& field) const
{
    return row(r).value(fieldIndex(field));
}

// The position lives in shared state, so copies of the returned function advance together. The
// source is copied, so a later setSource() does not disturb a read under way.
std::function<bool(PagedRowsModel::Row&)> PagedRowsModel::reader() const
{
    struct State
    {
        QVariant carry;
        QList<Row> page;
        int next = 0;
        bool last = false;
        bool started = false;
    };
    auto state = std::make_shared<State>();
    state->carry = m_source.carry;
    state->last = !m_source.fetch;
    Source source = m_source;
    // Long pages: a keyed page re-reads part of its first key's rows, which a long read
    // should pay for rarely.
    const int pageSize = qMax(m_pageSize, ReadPageSize);
    const bool anyLength = m_source.anyLength;
    return [state, source, pageSize, anyLength](Row& out) {
        if (state->next >= state->page.size()) {
            if (state->last)
                return false;
            const Row after = state->page.isEmpty() ? Row() : state->page.last();
            state->page = source.fetch(state->started ? &after : nullptr, pageSize);
            state->started = true;
            if (source.step)
                for (Row& r : state->page)
                    source.step(r, state->carry);
            state->next = 0;
            state->last = !anyLength && state->page.size() < pageSize;
            if (state->page.isEmpty())
                return false;
        }
        out = state->page[state->next++];
        return true;
    };
}

void PagedRowsModel::forEach(const std::function<bool(const Row&)>& visit) const
{
    const auto read = reader();
    Row r;
    while (read(r))
        if (!visit(r))
            return;
}

int PagedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int PagedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PagedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    // Alignment needs no value, so asking for it never causes a page to be read again. For
    // display, row() must run before isUnread() below, because it is the failed read that sets the
    // mark.
    const QVariant value =
        role == Qt::DisplayRole ? row(index.row()).value(m_fields.value(index.column(), -1)) : QVariant();
    // A line that could not be read shows so, not as empty figures.
    if (role == Qt::DisplayRole && isUnread(index.row()))
        return Unread;
    return RecordsetModel::cell(m_columns[index.column()], value, role);
}

QVariant PagedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return RecordsetModel::heading(m_columns, section, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool PagedRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd && m_source.fetch;
}

void PagedRowsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int page = int(m_pages.size());
    Page p;
    p.carryIn = m_carry;
    QVariant carry = m_carry;
    QList<Row> rows;
    try {
        rows = readPage(page > 0 ? &m_pages[page - 1].lastRow : nullptr, carry);
    } catch (const DbError& e) {
        // Stops the view from trying the same failing page again at each scroll.
        m_atEnd = true;
        if (page == 0)
            throw; // the run itself failed: its caller reports it
        emit failed(e.text());
        return;
    }
    m_atEnd = lastPage(rows.size());
    if (rows.isEmpty())
        return;
    m_carry = carry;
    p.first = m_rows;
    p.count = int(rows.size());
    p.lastRow = rows.last();
    p.rows = std::make_shared<QList<Row>>(std::move(rows));
    beginInsertRows({}, m_rows, m_rows + p.count - 1);
    // The record and the row count are in place before endInsertRows(), since views may ask for
    // the new rows from inside it.
    m_pages.append(p);
    m_rows += p.count;
    endInsertRows();
    m_recent.append(page);
    while (m_recent.size() > KeptPages)
        m_pages[m_recent.takeFirst()].rows.reset();
}

int PagedRowsModel::heldPages() const
{
    int held = 0;
    for (const Page& p : m_pages)
        held += p.rows ? 1 : 0;
    return held;
}
