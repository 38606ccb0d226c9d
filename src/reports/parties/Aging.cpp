#include "reports/parties/Aging.h"

#include "data/Database.h"
#include "documents/cash/PendingQuery.h"
#include "money/Amount.h"
#include "print/Format.h"

namespace {

struct Bucket
{
    const char* column;
    int above; // d > above; none for the first of a set
    int upTo;  // d <= upTo; none for the last
};

constexpr int None = -1;
const Bucket Buckets[] = {{"010Days", None, 10},     {"1120Days", 10, 20},     {"2130Days", 20, 30},
                          {"Above30Days", 30, None}, {"030Days", None, 30},    {"3160Days", 30, 60},
                          {"6190Days", 60, 90},      {"Above90Days", 90, None}};

} // namespace

const QStringList& Aging::bucketColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const Bucket& b : Buckets)
            out << QLatin1String(b.column);
        return out;
    }();
    return columns;
}

Aging::Aging(const Database& db, Side side, int fyid) : m_db(db), m_side(side), m_fyid(fyid) {}

Recordset Aging::build(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId) const
{
    const bool receivable = m_side == Side::Receivable;
    QVariantList params;
    // One reference day for every row of the run.
    params << today.toString(Qt::ISODate);
    const QString pending = PendingQuery::sql(
        receivable ? PendingQuery::Side::Receivable : PendingQuery::Side::Payable, m_fyid, params);

    QString buckets;
    for (const Bucket& b : Buckets) {
        QStringList tests;
        if (b.above != None)
            tests << QStringLiteral("d.DaysPast > %1").arg(b.above);
        if (b.upTo != None)
            tests << QStringLiteral("d.DaysPast <= %1").arg(b.upTo);
        // An empty due date has no age: every test fails on NULL.
        buckets += QStringLiteral(", CASE WHEN ") + tests.join(QStringLiteral(" AND ")) +
                   QStringLiteral(" THEN d.BalAmt END AS \"") + QLatin1String(b.column) + '"';
    }

    QString sql = QStringLiteral("SELECT d.TranNo, d.DocNo, ") +
                  (receivable ? QString() : QStringLiteral("d.VendorInvNo, ")) +
                  QStringLiteral("d.TranDate, d.PartyCode, d.AccName, ") +
                  (receivable ? QStringLiteral("d.EmpID, ") : QString()) +
                  QStringLiteral("d.DueDate, d.\"Cancel\", d.TrAmounts, d.Payments, d.BalAmt, d.DaysPast") +
                  buckets +
                  QStringLiteral(
                      " FROM (SELECT p.TranNo, p.DocNo, p.VendorInvNo, p.TranDate, p.PartyCode, acc.AccName, "
                      "acc.EmpID, t.DueDate, COALESCE(t.\"Cancel\", 0) AS \"Cancel\", p.TrAmounts, "
                      "p.TotPayments AS Payments, p.BalAmt, "
                      "CAST(julianday(?) - julianday(t.DueDate) AS INTEGER) AS DaysPast FROM (") +
                  pending +
                  QStringLiteral(") p JOIN Transactions t ON t.TranNo = p.TranNo "
                                 "LEFT JOIN AccLevel3 acc ON acc.AccCode = p.PartyCode WHERE 1");
    if (partyCode) {
        sql += QStringLiteral(" AND p.PartyCode = ?");
        params << *partyCode;
    }
    if (empId && receivable) {
        sql += QStringLiteral(" AND acc.EmpID = ?");
        params << *empId;
    }
    sql += QStringLiteral(") d ORDER BY d.TranDate, ") +
           (receivable ? QStringLiteral("d.DocNo") : QStringLiteral("d.VendorInvNo")) +
           QStringLiteral(", d.TranNo");
    return m_db.query(sql, params);
}

Aging::Totals Aging::Totals::of(const Recordset& rows)
{
    Totals t;
    QStringList columns = bucketColumns();
    columns << QStringLiteral("BalAmt");
    for (int c = 0; c < columns.size(); ++c) {
        const int index = rows.columnIndex(columns[c]);
        for (int r = 0; r < rows.recordCount(); ++r)
            t.cents[c] += Amount::cents(rows.value(r, index).toDouble());
    }
    return t;
}

QString Aging::Totals::text(int box) const
{
    return Format::number(Amount::fromCents(cents.at(box - 1)), Format::TwoPlaces);
}
