#include "reports/ledgers/JournalReport.h"

#include "data/Database.h"
#include "data/KeptBalances.h"

namespace JournalReport {

namespace {

const QString Lines = QStringLiteral("FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                     "JOIN TranType tt ON tt.TranType = t.TranType "
                                     "WHERE t.FYID = ? AND t.TranDate >= ? AND t.TranDate <= ? "
                                     "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");

QVariantList params(int fyid, const QDate& from, const QDate& to)
{
    return {fyid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
}

} // namespace

Query query(int fyid, const QDate& from, const QDate& to)
{
    // Serial last: a stable order for a grid that reads the rows page by page.
    return {QStringLiteral("SELECT t.TranNo, t.TranDate, t.TranType, "
                           "tt.\"Name\" || ' No. ' || t.DocNo AS TranRefLong, "
                           "tt.\"Short\" || ' ' || t.DocNo AS TranRefShort, "
                           "s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit, t.FYID, t.\"Cancel\" ") +
                Lines +
                QStringLiteral(" ORDER BY t.TranDate, TranRefShort, COALESCE(s.Debit, 0) DESC, "
                               "COALESCE(s.Credit, 0) DESC, s.Serial"),
            params(fyid, from, to)};
}

Recordset rows(const Database& db, int fyid, const QDate& from, const QDate& to)
{
    const Query q = query(fyid, from, to);
    return db.query(q.sql, q.params);
}

Totals totals(const Database& db, int fyid, const QDate& from, const QDate& to)
{
    Totals out;
    if (!from.isValid() || !to.isValid() || from > to)
        return out;
    // Only the types the report names; an empty list would mean every type.
    const Recordset types = db.query(QStringLiteral("SELECT TranType FROM TranType"));
    QList<int> named;
    for (int i = 0; i < types.recordCount(); ++i)
        named << types.value(i, 0).toInt();
    if (named.isEmpty())
        return out;
    QVariantList keptParams;
    const QString kept =
        KeptBalances::source(db, QStringLiteral("AccBalances"), fyid, {from, to}, named, {}, {}, keptParams);
    const Recordset live =
        db.query(QStringLiteral("SELECT COALESCE(SUM(Debit), 0), COALESCE(SUM(Credit), 0) FROM ") + kept +
                     QStringLiteral(" k"),
                 keptParams);
    // The kept balances leave cancelled documents out; the journal lists them.
    const Recordset cancelled =
        db.query(QStringLiteral("SELECT COALESCE(SUM(s.Debit), 0), COALESCE(SUM(s.Credit), 0), COUNT(*) ") +
                     Lines + QStringLiteral(" AND t.\"Cancel\" = 1"),
                 params(fyid, from, to));
    out.debit = live.value(0, 0).toDouble() + cancelled.value(0, 0).toDouble();
    out.credit = live.value(0, 1).toDouble() + cancelled.value(0, 1).toDouble();
    out.cancelledLines = cancelled.value(0, 2).toInt();
    return out;
}

QString cancelMark(const QVariant& cancel)
{
    return cancel.toInt() != 0 ? CancelledMark : QString();
}

} // namespace JournalReport
