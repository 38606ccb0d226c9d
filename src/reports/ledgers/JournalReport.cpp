#include "reports/ledgers/JournalReport.h"

#include "data/Database.h"
#include "data/KeptBalances.h"

namespace JournalReport {

namespace {

const QString Lines = QStringLiteral("FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                     "JOIN TranType tt ON tt.TranType = t.TranType "
                                     "WHERE t.FYID = ? AND t.TranDate >= ? AND t.TranDate <= ? "
                                     "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");

// The order within a date; debits and credits negated so that every part ascends, as a row
// value compares.
const QString DayOrder = QStringLiteral("(COALESCE(tt.\"Short\", '') || ' ' || COALESCE(t.DocNo, ''), "
                                        "-COALESCE(s.Debit, 0), -COALESCE(s.Credit, 0), s.Serial)");

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

enum Field { TranDate = 1, TranRefShort = 4, Debit = 8, Credit = 9, Serial = 12 };

} // namespace

const QStringList& fields()
{
    static const QStringList f{"TranNo",  "TranDate", "TranType", "TranRefLong", "TranRefShort",
                               "AccCode", "AccName",  "Desc",     "Debit",       "Credit",
                               "FYID",    "Cancel",   "Serial"};
    return f;
}

QList<Row> page(const Database& db, int fyid, const QDate& from, const QDate& to, const Row* after, int limit)
{
    QList<Row> out;
    if (!from.isValid() || !to.isValid() || from > to || limit <= 0)
        return out;
    QString day = after ? after->value(TranDate).toString() : QString();
    bool within = after != nullptr; // the page goes on inside the date of `after`
    if (!after)
        day = db.scalar(
                    QStringLiteral("SELECT MIN(TranDate) FROM Transactions WHERE FYID = ? AND TranDate >= ? "
                                   "AND TranDate <= ?"),
                    {fyid, iso(from), iso(to)})
                  .toString();
    while (!day.isEmpty() && out.size() < limit) {
        QVariantList params{fyid, day, day};
        QString sql =
            QStringLiteral("SELECT t.TranNo, t.TranDate, t.TranType, "
                           "COALESCE(tt.\"Name\", '') || ' No. ' || COALESCE(t.DocNo, '') AS TranRefLong, "
                           "COALESCE(tt.\"Short\", '') || ' ' || COALESCE(t.DocNo, '') AS TranRefShort, "
                           "s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit, t.FYID, t.\"Cancel\", "
                           "s.Serial ") +
            Lines;
        if (within) {
            sql += QStringLiteral(" AND ") + DayOrder + QStringLiteral(" > (?, ?, ?, ?)");
            params << after->value(TranRefShort).toString() << -after->value(Debit).toDouble()
                   << -after->value(Credit).toDouble() << after->value(Serial).toLongLong();
        }
        sql +=
            QStringLiteral(" ORDER BY ") + DayOrder.mid(1, DayOrder.size() - 2) + QStringLiteral(" LIMIT ?");
        params << limit - out.size();
        const Recordset rs = db.query(sql, params);
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.row(i);
        if (out.size() >= limit)
            break;
        within = false;
        day =
            db.scalar(QStringLiteral("SELECT MIN(TranDate) FROM Transactions WHERE FYID = ? AND TranDate > ? "
                                     "AND TranDate <= ?"),
                      {fyid, day, iso(to)})
                .toString();
    }
    return out;
}

QList<Row> rows(const Database& db, int fyid, const QDate& from, const QDate& to)
{
    QList<Row> out;
    constexpr int Chunk = 2000;
    for (;;) {
        const QList<Row> more = page(db, fyid, from, to, out.isEmpty() ? nullptr : &out.last(), Chunk);
        out += more;
        if (more.size() < Chunk)
            return out;
    }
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
        db.query(QStringLiteral("SELECT COALESCE(SUM(s.Debit), 0), COALESCE(SUM(s.Credit), 0) ") + Lines +
                     QStringLiteral(" AND t.\"Cancel\" = 1"),
                 {fyid, iso(from), iso(to)});
    out.debit = live.value(0, 0).toDouble() + cancelled.value(0, 0).toDouble();
    out.credit = live.value(0, 1).toDouble() + cancelled.value(0, 1).toDouble();
    return out;
}

QString cancelMark(const QVariant& cancel)
{
    return cancel.toInt() != 0 ? CancelledMark : QString();
}

} // namespace JournalReport
