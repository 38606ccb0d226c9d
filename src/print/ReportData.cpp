/*
 * Holds tabular rows either in memory or behind a reader that is drained in blocks, and answers
 * the same row and value lookups for both. Lookups by name resolve to a column index first, then
 * branch on whether m_lazy is set. The on-demand path goes through lazyRow(), which changes the
 * shared Lazy state even from const methods, so copies of one object share its reader position and
 * held blocks. Related sets exist for in-memory rows only; relate() builds them by indexing the
 * child rows and handing each parent its matches through setChildren().
 */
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

struct ReportData::Lazy
{
    static constexpr int BlockRows = 1024;
    static constexpr int KeptBlocks = 4;
    std::function<Reader()> start;
    Reader reader;
    int next = 0; // the row the reader gives next
    QHash<int, std::shared_ptr<QList<QVariantList>>> blocks;
    QList<int> recent; // blocks held, the most recently used last
};

// Nothing is read here: start first runs when lazyRow() needs a block. rowCount is taken as given
// and bounds later lookups.
ReportData::ReportData(QStringList columns, int rowCount, std::function<Reader()> start)
    : m_columns(std::move(columns)), m_lazy(std::make_shared<Lazy>()), m_lazyCount(rowCount)
{
    m_lazy->start = std::move(start);
}

// The reference points into a held block, which a later call may drop, so callers copy from it
// before asking for another row. Row 5000 is in block 4, which starts at row 4096, so it sits at
// index 904.
const QVariantList& ReportData::lazyRow(int row) const
{
    Lazy& l = *m_lazy;
    const int block = row / Lazy::BlockRows;
    auto held = l.blocks.constFind(block);
    if (held == l.blocks.cend()) {
        const int first = block * Lazy::BlockRows;
        // A reader only moves forward. Standing exactly at first it carries on; once past it, only
        // a new reader can get back.
        if (!l.reader || l.next > first) {
            l.reader = l.start();
            l.next = 0;
        }
        QVariantList r;
        for (; l.next < first; ++l.next) // rows of blocks nobody asked for
            if (!l.reader(r))
                break;
        auto rows = std::make_shared<QList<QVariantList>>();
        rows->reserve(Lazy::BlockRows);
        // The last block is cut short by the row count: with 2500 rows, block 2 holds 452.
        for (; l.next < first + Lazy::BlockRows && l.next < m_lazyCount; ++l.next) {
            r.clear();
            if (!l.reader(r))
                break;
            rows->append(r);
        }
        l.blocks.insert(block, rows);
        l.recent.append(block);
        // The new block is at the end of recent, so it is never the one dropped. The lookup is
        // repeated afterwards because inserting and removing invalidate the iterator.
        while (l.recent.size() > Lazy::KeptBlocks)
            l.blocks.remove(l.recent.takeFirst());
        held = l.blocks.constFind(block);
    } else if (l.recent.last() != block) { // rows are mostly asked for in order
        l.recent.removeOne(block);
        l.recent.append(block);
    }
    static const QVariantList none;
    const QList<QVariantList>& rows = **held;
    const int at = row - block * Lazy::BlockRows;
    return at < rows.size() ? rows[at] : none;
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
    if (m_lazy)
        return row < 0 || row >= m_lazyCount || column < 0 ? QVariant() : lazyRow(row).value(column);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    // QList::value() gives an invalid QVariant when the row is shorter than the column index.
    return m_rows[row].values.value(column);
}

QVariantList ReportData::row(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_lazy ? lazyRow(row) : m_rows[row].values;
}

const ReportData* ReportData::children(int row, const QString& member) const
{
    if (m_lazy || row < 0 || row >= m_rows.size())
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
    // A second set under the same name, in any case, replaces the first.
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
        // A parent without matches still gets an empty set with the child's columns, so children()
        // returns non-null for it.
        ReportData part;
        part.m_columns = child.m_columns;
        const QVariant k = pk >= 0 ? m_rows[r].values.value(pk) : QVariant();
        if (!k.isNull()) {
            // Rows are copied as they are now, so relate the child to its own children before this
            // call.
            for (int c : byKey.value(k.toString()))
                part.m_rows.append(child.m_rows[c]);
        }
        setChildren(r, member, std::move(part));
    }
}

} // namespace Print
