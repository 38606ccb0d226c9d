/*
 * Builds one SQL query giving a row per party, or per vendor and employee on the purchase side,
 * and adds up the totals from its result. rows() first makes an inner select of sums named s0 to
 * s6 from one of three sources: the year's kept sums, the kept sums by period, or the document
 * rows themselves. The outer select then adds names, rounding and the balance, so each source has
 * to give the same column names. totals() works on the recordset it is handed and runs no query.
 */
#include "reports/activity/PartyActivity.h"

#include "data/Database.h"
#include "reports/common/KeptPeriods.h"

namespace {

// The first seven pair by index with RowColumns and become s0 to s6; TotBalance has no source
// column and is worked out as s0 - s6. totals() assigns by this order too.
const QStringList Amounts = {QStringLiteral("TrAmounts"),   QStringLiteral("Returns"),
                             QStringLiteral("Payments"),    QStringLiteral("WHTaxs"),
                             QStringLiteral("AdvAdjs"),     QStringLiteral("Discounts"),
                             QStringLiteral("TotPayments"), QStringLiteral("TotBalance")};

const QStringList RowColumns = {QStringLiteral("TrAmount"),  QStringLiteral("\"Return\""),
                                QStringLiteral("Payment"),   QStringLiteral("WHTax"),
                                QStringLiteral("AdvAdj"),    QStringLiteral("Discount"),
                                QStringLiteral("TotPayment")};

// " AND ..." on the kept rows `p`: a party (or, without one, the parties proper), its type, and
// on the purchase side the document employee.
QString conditions(const ActivityFilter& filter, bool sale, QVariantList& params)
{
    QString sql;
    if (!filter.party)
        sql += QStringLiteral(" AND p.PartyCode > 0");
    sql += ActivitySql::partyConditions(filter, QStringLiteral("p.PartyCode"), params);
    // A sale run filters the employee in the outer query instead, since there it is the one on the
    // party's account.
    if (!sale && filter.employee) {
        sql += QStringLiteral(" AND p.EmpID = ?");
        params << *filter.employee;
    }
    return sql;
}

} // namespace

PartyActivity::PartyActivity(const Database& db, int fyid, TradeSide side)
    : m_db(db), m_fyid(fyid), m_side(side)
{
}

QStringList PartyActivity::fields(TradeSide side)
{
    const QStringList who{QStringLiteral("AccName"), QStringLiteral("EmpID"), QStringLiteral("EmpName")};
    if (side == TradeSide::Sale)
        return QStringList{QStringLiteral("PartyCode")} + who + Amounts;
    return QStringList{QStringLiteral("PartyCode")} + Amounts + who;
}

Recordset PartyActivity::rows(const ActivityFilter& filter, bool kept) const
{
    const bool sale = m_side == TradeSide::Sale;
    QVariantList params{m_fyid};
    // The sums per party (purchase: and the writing document's employee) first, then the names.
    QString inner;
    if (kept && !filter.hasPeriod()) {
        // The year's sums per customer (per vendor and document employee) are kept: a row each
        // instead of the year's rows.
        QStringList parts;
        for (int i = 0; i < RowColumns.size(); ++i)
            parts << QStringLiteral("p.%1 AS s%2").arg(Amounts[i]).arg(i);
        // An EmpID of -1 in the kept rows is turned back into null, so such a group gets an empty
        // name and sorts as it would from the documents.
        inner = QStringLiteral("SELECT p.PartyCode AS PartyCode, ") +
                (sale ? QString()
                      : QStringLiteral("CASE WHEN p.EmpID = -1 THEN NULL ELSE p.EmpID END AS EmpID, ")) +
                parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                (sale ? ActivitySql::keptByParty(m_side) : QStringLiteral("OpenItemsEmpCr")) +
                QStringLiteral(" p WHERE p.FYID = ? AND p.Entries > 0");
        inner += conditions(filter, sale, params);
    } else if (kept) {
        // A row is dated as its document (a year-opening row as its invoice): the sums per party
        // of the months the period covers and of the days of the months it cuts.
        params.clear();
        // Each piece repeats the conditions and appends its own values, grain, year and bounds
        // first, in the order of its marks; that is why the starting year was cleared.
        QStringList pieces;
        for (const KeptPeriods::Piece& p : KeptPeriods::of(filter.from, filter.to, false)) {
            params << p.grain << m_fyid << p.from << p.to;
            pieces << QStringLiteral("SELECT * FROM ") + ActivitySql::keptByPeriod(m_side) +
                          QStringLiteral(
                              " p WHERE p.Grain = ? AND p.FYID = ? AND p.\"Period\" BETWEEN ? AND ?"
                              " AND p.Entries > 0") +
                          conditions(filter, sale, params);
        }
        // A period with no pieces still needs a valid source: this one has the columns and no
        // rows.
        if (pieces.isEmpty())
            pieces << QStringLiteral("SELECT * FROM ") + ActivitySql::keptByPeriod(m_side) +
                          QStringLiteral(" p WHERE 1 = 0");
        // A party can have a row in several pieces, say for 15 to 31 January, all of February and
        // 1 to 10 March, so these are summed again into one.
        QStringList sums;
        for (int i = 0; i < RowColumns.size(); ++i)
            sums << QStringLiteral("SUM(p.%1) AS s%2").arg(Amounts[i]).arg(i);
        inner = QStringLiteral("SELECT p.PartyCode AS PartyCode, ") +
                (sale ? QString()
                      : QStringLiteral("CASE WHEN p.EmpID = -1 THEN NULL ELSE p.EmpID END AS EmpID, ")) +
                sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                pieces.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") p") +
                (sale ? QStringLiteral(" GROUP BY p.PartyCode")
                      : QStringLiteral(" GROUP BY p.PartyCode, p.EmpID"));
    } else {
        // Adds up the documents' rows directly, cancelled ones left out. COALESCE keeps a column
        // that is null in the whole group at 0; a null there would make the balance null too.
        QStringList sums;
        for (int i = 0; i < RowColumns.size(); ++i)
            sums << QStringLiteral("SUM(COALESCE(r.%1, 0)) AS s%2").arg(RowColumns[i]).arg(i);
        inner =
            QStringLiteral("SELECT r.PartyCode AS PartyCode, ") +
            (sale ? QString() : QStringLiteral("t.EmpID AS EmpID, ")) + sums.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM Transactions t INNER JOIN ") + ActivitySql::rows(m_side) +
            QStringLiteral(" r ON r.TranNo = t.TranNo WHERE r.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0");
        inner += ActivitySql::periodCondition(filter, QStringLiteral("r.TranDate2"), params);
        if (!filter.party)
            inner += QStringLiteral(" AND r.PartyCode > 0");
        inner += ActivitySql::partyConditions(filter, QStringLiteral("r.PartyCode"), params);
        if (!sale && filter.employee) {
            inner += QStringLiteral(" AND t.EmpID = ?");
            params << *filter.employee;
        }
        inner +=
            sale ? QStringLiteral(" GROUP BY r.PartyCode") : QStringLiteral(" GROUP BY r.PartyCode, t.EmpID");
    }

    QStringList amounts;
    for (int i = 0; i < RowColumns.size(); ++i)
        amounts << QStringLiteral("ROUND(g.s%1, 2) AS %2").arg(i).arg(Amounts[i]);
    // The difference is taken before rounding: 10.004 less 5.006 gives 5.00, though the amounts
    // beside it show 10.00 and 5.01.
    amounts << QStringLiteral("ROUND(g.s0 - g.s6, 2) AS TotBalance");
    // A customer has the one employee of its account; a vendor's rows are split by the employee of
    // each document, so one vendor can fill several lines.
    const QString employee = sale ? QStringLiteral("a.EmpID") : QStringLiteral("g.EmpID");
    const QString who =
        QStringLiteral("a.AccName AS AccName, %1 AS EmpID, COALESCE(e.EmpName, '') AS EmpName").arg(employee);
    QString sql = QStringLiteral("SELECT g.PartyCode AS PartyCode, ") +
                  (sale ? who + QStringLiteral(", ") + amounts.join(QStringLiteral(", "))
                        : amounts.join(QStringLiteral(", ")) + QStringLiteral(", ") + who) +
                  QStringLiteral(" FROM (") + inner +
                  QStringLiteral(") g INNER JOIN AccLevel3 a ON a.AccCode = g.PartyCode"
                                 " LEFT JOIN Employees e ON e.EmpID = ") +
                  employee;
    if (sale && filter.employee) {
        sql += QStringLiteral(" WHERE a.EmpID = ?");
        params << *filter.employee;
    }
    // Absent values first, as SQLite sorts them unasked and a server does only when told.
    sql += QStringLiteral(" ORDER BY a.AccName NULLS FIRST, g.PartyCode") +
           (sale ? QString() : QStringLiteral(", g.EmpID NULLS FIRST"));
    return m_db.query(sql, params);
}

// Adds the values as rows() rounded them, so the totals match the lines shown; no rows give zeros.
// Adding doubles can drift, as 0.1 + 0.2 does in binary, so each total goes through cents() once
// the additions are done.
PartyActivity::Totals PartyActivity::totals(const Recordset& rows)
{
    Totals t;
    double* values[] = {&t.amounts,  &t.returns,   &t.payments,    &t.whTaxes,
                        &t.advances, &t.discounts, &t.totPayments, &t.balance};
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int i = 0; i < Amounts.size(); ++i)
            *values[i] += rows.value(r, Amounts[i]).toDouble();
    for (double* v : values)
        *v = ActivitySql::cents(*v);
    return t;
}
