/*
 * Turns the kept totals per account into one debit and one credit per main type. A first pass over
 * the chart adds each account's totals to its type in a hash; a second reads the types with their
 * nature and statement and looks their sums up there.
 */
#include "reports/statements/StatementSums.h"

#include "data/Database.h"

namespace StatementSums {

QList<MainType> byMainType(const Database& db, int fyid, const KeptBalances::Span& span)
{
    // Summed per account from the kept rows, then per main type through the chart.
    const QHash<qint64, KeptBalances::AccountTotals> accounts = KeptBalances::accounts(db, fyid, span);
    const Recordset chart =
        db.query(QStringLiteral("SELECT AccCode, Level1ID FROM AccLevel3 WHERE Level1ID IS NOT NULL"));
    QHash<int, KeptBalances::AccountTotals> types;
    for (int i = 0; i < chart.recordCount(); ++i) {
        const auto found = accounts.constFind(chart.value(i, 0).toLongLong());
        // An account without totals in the span adds nothing, so its type may have no entry in the
        // hash.
        if (found == accounts.cend())
            continue;
        KeptBalances::AccountTotals& t = types[chart.value(i, 1).toInt()];
        t.debit += found->debit;
        t.credit += found->credit;
    }
    const Recordset r =
        db.query(QStringLiteral("SELECT t.TypeID, t.\"Type\", t.NatureID, n.FSID"
                                " FROM AccLevel1 t INNER JOIN FSNature n ON n.NatureID = t.NatureID"
                                " ORDER BY t.TypeID"));
    QList<MainType> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i) {
        // value() returns default totals for a type missing from the hash, which is how a type
        // without lines still gets its row.
        const KeptBalances::AccountTotals t = types.value(r.value(i, 0).toInt());
        out << MainType{r.value(i, 0).toInt(),
                        r.value(i, 1).toString(),
                        r.value(i, 2).toInt(),
                        r.value(i, 3).toInt(),
                        t.debit,
                        t.credit};
    }
    return out;
}

} // namespace StatementSums
