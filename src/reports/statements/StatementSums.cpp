#include "reports/statements/StatementSums.h"

#include "data/Database.h"

namespace StatementSums {

QList<MainType> byMainType(const Database& db, int fyid, const KeptBalances::Span& span)
{
    QVariantList params;
    const QString kept =
        KeptBalances::source(db, QStringLiteral("AccBalances"), fyid, span, {}, {}, {}, params);
    const Recordset r = db.query(
        QStringLiteral("SELECT t.TypeID, t.\"Type\", t.NatureID, n.FSID,"
                       " COALESCE(SUM(s.Debit), 0), COALESCE(SUM(s.Credit), 0)"
                       " FROM AccLevel1 t INNER JOIN FSNature n ON n.NatureID = t.NatureID"
                       " LEFT JOIN (SELECT a.Level1ID, SUM(k.Debit) AS Debit, SUM(k.Credit) AS Credit"
                       "  FROM %1 k INNER JOIN AccLevel3 a ON a.AccCode = k.AccCode GROUP BY a.Level1ID) s"
                       " ON s.Level1ID = t.TypeID"
                       " GROUP BY t.TypeID, t.\"Type\", t.NatureID, n.FSID ORDER BY t.TypeID")
            .arg(kept),
        params);
    QList<MainType> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        out << MainType{r.value(i, 0).toInt(), r.value(i, 1).toString(), r.value(i, 2).toInt(),
                        r.value(i, 3).toInt(), r.value(i, 4).toDouble(), r.value(i, 5).toDouble()};
    return out;
}

} // namespace StatementSums
