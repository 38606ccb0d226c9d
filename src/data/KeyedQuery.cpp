#include "data/KeyedQuery.h"

#include "data/Database.h"

#include <algorithm>
#include <stdexcept>

namespace {
const QString SelectWord = QStringLiteral("SELECT ");
const QString OrderWords = QStringLiteral(" ORDER BY ");
} // namespace

KeyedQuery::KeyedQuery(const Database& db, const QString& sql, QVariantList params, QStringList keys)
    : m_db(&db), m_params(std::move(params)), m_keys(std::move(keys)), m_atEnd(false)
{
    const QString order = OrderWords + m_keys.join(QStringLiteral(", "));
    if (m_keys.isEmpty() || !sql.startsWith(SelectWord, Qt::CaseInsensitive) ||
        !sql.endsWith(order, Qt::CaseInsensitive))
        throw std::logic_error("a keyed query is SELECT … ORDER BY its keys: " + sql.toStdString());
    // The keys are selected first, where the next page's statement finds them whatever else the
    // statement selects.
    const QString body = sql.chopped(order.size());
    m_select =
        SelectWord + m_keys.join(QStringLiteral(", ")) + QStringLiteral(", ") + body.mid(SelectWord.size());
    m_hasWhere = body.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive);
}

QString KeyedQuery::page(bool after, int limit) const
{
    QString sql = m_select;
    if (after) {
        // The bound on the first key alone keeps SQLite's seek on the index: it does not take a row
        // value to one. The row value then steps past the rows of that first key already read.
        sql += (m_hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + m_keys.first() +
               QStringLiteral(" >= ? AND (") + m_keys.join(QStringLiteral(", ")) + QStringLiteral(") > (") +
               Database::marks(m_keys.size()) + QLatin1Char(')');
    }
    // One row more than the page tells whether another page follows.
    return sql + OrderWords + m_keys.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ") +
           QString::number(limit + 1);
}

QList<Recordset::Row> KeyedQuery::next(int limit)
{
    if (m_atEnd || !m_db || limit <= 0)
        return {};
    const bool after = !m_last.isEmpty();
    QVariantList params = m_params;
    if (after)
        params << m_last.first() << m_last;
    const Recordset read = m_db->query(page(after, limit), params);
    const qsizetype keys = m_keys.size();
    if (m_columns.isEmpty())
        m_columns = read.columns().mid(keys);
    QList<Recordset::Row> rows;
    const int taken = std::min(read.recordCount(), limit);
    rows.reserve(taken);
    for (int r = 0; r < taken; ++r)
        rows << read.row(r).mid(keys);
    if (taken > 0)
        m_last = read.row(taken - 1).mid(0, keys);
    m_atEnd = read.recordCount() <= limit;
    return rows;
}
