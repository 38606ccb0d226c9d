/*
 * Wraps a query so that its rows can be narrowed by typed text and ordered. ASCII text is matched
 * by the database with LIKE; for other text every row is read and a filter on the recordset does
 * the matching.
 */
#include "data/Narrowing.h"

#include "data/Database.h"
#include "data/SqlLike.h"

namespace Narrowing {

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

Recordset rowsContaining(const Database& db, const QString& select, QVariantList params,
                         const QString& column, const QString& typed, const QString& orderBy)
{
    // As a subquery named n, the select may have its own WHERE or grouping; `column` and `orderBy`
    // must be among the names it returns.
    const QString outer = QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") n");
    const QString order = QStringLiteral(" ORDER BY n.") + orderBy;
    if (typed.isEmpty())
        return db.query(outer + order, params);
    // The database folds only ASCII letters; other text is compared here, folded in full.
    if (isAscii(typed)) {
        params << SqlLike::contains(typed);
        return db.query(outer + QStringLiteral(" WHERE n.") + column + QStringLiteral(" LIKE ?") +
                            SqlLike::EscapeClause + order,
                        params);
    }
    Recordset rows = db.query(outer + order, params);
    const QString folded = typed.toCaseFolded();
    // Captured by value, as the recordset keeps the filter after this call and runs it again on
    // appended rows.
    rows.setFilter([column, folded](const Recordset& rs, int sourceRow) {
        return rs.sourceValue(sourceRow, column).toString().toCaseFolded().contains(folded);
    });
    rows.moveFirst();
    return rows;
}

} // namespace Narrowing
