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

QString KeyedQuery::page(const QString& condition, int limit) const
{
    QString sql = m_select;
    if (!condition.isEmpty())
        sql += (m_hasWhere ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + condition +
               QLatin1Char(')');
    // One row more than the page tells whether another page follows.
    return sql + OrderWords + m_keys.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ") +
           QString::number(limit + 1);
}

// The rows after the last one read, from key `from` on, the keys before it equal to the last
// row's: later in this key, or equal in it and after in the next. NULL is no value a comparison
// holds for, so it is placed as the engine's order places it.
QString KeyedQuery::after(qsizetype from, QVariantList& params) const
{
    const QString& key = m_keys[from];
    const QVariant& last = m_last[from];
    const bool nullsFirst = m_db->dialect().nullsFirst();
    QString later;
    if (last.isNull()) {
        if (nullsFirst)
            later = key + QStringLiteral(" IS NOT NULL");
    } else {
        later = nullsFirst ? key + QStringLiteral(" > ?")
                           : u'(' + key + QStringLiteral(" > ? OR ") + key + QStringLiteral(" IS NULL)");
        params << last;
    }
    if (from + 1 == m_keys.size())
        return later.isEmpty() ? QStringLiteral("1 = 0") : later;
    QString equal = last.isNull() ? key + QStringLiteral(" IS NULL") : key + QStringLiteral(" = ?");
    if (!last.isNull())
        params << last;
    equal += QStringLiteral(" AND (") + after(from + 1, params) + u')';
    return later.isEmpty() ? equal : later + QStringLiteral(" OR (") + equal + u')';
}

Recordset KeyedQuery::read(const QString& condition, QVariantList params, int limit) const
{
    return m_db->query(page(condition, limit), params);
}

QList<Recordset::Row> KeyedQuery::next(int limit)
{
    if (m_atEnd || !m_db || limit <= 0)
        return {};
    QVariantList params = m_params;
    QString condition;
    // Where the first key has a value, a bound on it alone keeps the seek on the index: SQLite
    // does not take a row value or an OR to one. It leaves out the rows without that key, which
    // on the server come after every other and are read after them.
    bool nullsAfter = false;
    if (!m_last.isEmpty()) {
        if (m_last.first().isNull()) {
            condition = after(0, params);
        } else {
            params << m_last.first();
            condition = m_keys.first() + QStringLiteral(" >= ? AND (") + after(0, params) + u')';
            nullsAfter = !m_db->dialect().nullsFirst();
        }
    }
    Recordset read = this->read(condition, params, limit);
    QList<Recordset::Row> all;
    for (int r = 0; r < read.recordCount(); ++r)
        all << read.row(r);
    if (nullsAfter && all.size() <= limit) {
        const Recordset tail =
            this->read(m_keys.first() + QStringLiteral(" IS NULL"), m_params, limit - int(all.size()));
        for (int r = 0; r < tail.recordCount(); ++r)
            all << tail.row(r);
    }
    const qsizetype keys = m_keys.size();
    if (m_columns.isEmpty())
        m_columns = read.columns().mid(keys);
    QList<Recordset::Row> rows;
    const int taken = std::min(int(all.size()), limit);
    rows.reserve(taken);
    for (int r = 0; r < taken; ++r)
        rows << all[r].mid(keys);
    if (taken > 0)
        m_last = all[taken - 1].mid(0, keys);
    m_atEnd = all.size() <= limit;
    return rows;
}
