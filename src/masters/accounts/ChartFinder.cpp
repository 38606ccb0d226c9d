/*
 * Reads accounts joined to their sub type and main type in one query, then narrows the rows
 * already read, so a search needs no database and cannot bring in rows outside that query.
 */
#include "masters/accounts/ChartFinder.h"

#include "data/Database.h"
#include "masters/common/TextFilter.h"

namespace ChartFinder {

Recordset rows(const Database& db, int caType)
{
    // COALESCE keeps a missing name from making the whole label null: the account still shows its
    // code and two blanks.
    QString sql =
        QStringLiteral("SELECT a.AccCode AS AccCode, a.AccCode || '  ' || COALESCE(a.AccName, '') AS AccL3, "
                       "t.TypeID AS TypeID, t.TypeID || '  ' || COALESCE(t.\"Type\", '') AS AccL1, "
                       "s.Level2ID AS Level2ID, s.Level2ID || '  ' || COALESCE(s.L2AccName, '') AS AccL2 "
                       "FROM AccLevel3 a JOIN AccLevel2 s ON s.Level2ID = a.Level2ID JOIN AccLevel1 t ON "
                       "t.TypeID = s.TypeID");
    QVariantList params;
    if (caType == 110 || caType == 120 || caType == 210) {
        sql += QStringLiteral(" WHERE t.TypeID = ?");
        params << caType;
    }
    sql += QStringLiteral(" ORDER BY a.AccCode");
    return db.query(sql, params);
}

void narrow(Recordset& rows, const QString& text)
{
    // An empty text lifts the filter instead of searching for nothing.
    if (text.isEmpty()) {
        rows.clearFilter();
        return;
    }
    TextFilter::keepContaining(
        rows, {QStringLiteral("AccL3"), QStringLiteral("AccL2"), QStringLiteral("AccL1")}, text);
}

} // namespace ChartFinder
