#include "reports/parties/Aging.h"

#include "data/Database.h"
#include "documents/common/PendingQuery.h"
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

// Each bucket's value from a row's DaysPast and BalAmt (`row` their prefix, with its dot), in the
// order of bucketColumns(). An empty due date has no age: every test fails on NULL.
QStringList bucketsOf(const QString& row)
{
    QStringList out;
    for (const Bucket& b : Buckets) {
        QStringList tests;
        if (b.above != None)
            tests << QStringLiteral("%1DaysPast > %2").arg(row).arg(b.above);
        if (b.upTo != None)
            tests << QStringLiteral("%1DaysPast <= %2").arg(row).arg(b.upTo);
        out << QStringLiteral("CASE WHEN ") + tests.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN ") +
                   row + QStringLiteral("BalAmt END");
    }
    return out;
}

// The columns of a row before its buckets, each after `row`.
QStringList storedColumns(Aging::Side side, const QString& row)
{
    QStringList columns = Aging::columns(side);
    columns = columns.mid(0, columns.size() - Aging::bucketColumns().size());
    for (QString& c : columns)
        c = row + Database::quoted(c);
    return columns;
}

// The stored columns and the buckets, as a run lists them.
QString listed(Aging::Side side, const QString& row)
{
    QStringList columns = storedColumns(side, row);
    const QStringList buckets = bucketsOf(row);
    for (int i = 0; i < buckets.size(); ++i)
        columns << buckets[i] + QStringLiteral(" AS ") + Database::quoted(Aging::bucketColumns()[i]);
    return columns.join(QStringLiteral(", "));
}

// The run's order, each row in its own place: opening items of one number and date may stand for
// several parties under one transaction.
QStringList order(Aging::Side side)
{
    if (side == Aging::Side::Receivable)
        return {QStringLiteral("TranDate"), QStringLiteral("DocNo"), QStringLiteral("TranNo"),
                QStringLiteral("PartyCode")};
    return {QStringLiteral("TranDate"), QStringLiteral("VendorInvNo"), QStringLiteral("TranNo"),
            QStringLiteral("PartyCode"), QStringLiteral("DocNo")};
}

QString prefixed(const QString& row, QStringList columns)
{
    for (QString& c : columns)
        c = row + c;
    return columns.join(QStringLiteral(", "));
}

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

QString Aging::sql(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                   const QVariantList* after, const QString& listing, QVariantList& params,
                   bool several) const
{
    const bool receivable = m_side == Side::Receivable;
    // One reference day for every row of the run.
    params << today.toString(Qt::ISODate);
    const PendingQuery::Side side = receivable ? PendingQuery::Side::Receivable : PendingQuery::Side::Payable;
    const QString pending = several ? PendingQuery::severalSql(m_db.dialect(), side, m_fyid, params)
                                    : PendingQuery::sql(m_db.dialect(), side, m_fyid, params, true);

    QString text =
        QStringLiteral("SELECT ") + listing +
        QStringLiteral(
            " FROM (SELECT p.TranNo, p.DocNo, p.VendorInvNo, p.TranDate, p.PartyCode, acc.AccName, "
            "acc.EmpID, t.DueDate, COALESCE(t.\"Cancel\", 0) AS \"Cancel\", p.TrAmounts, "
            "p.TotPayments AS Payments, p.BalAmt, ") +
        m_db.dialect().daysBetween(QStringLiteral("?"), QStringLiteral("NULLIF(t.DueDate, '')")) +
        QStringLiteral(" AS DaysPast FROM (") + pending +
        // The due dates from their narrow index: the documents' own rows are far wider.
        QStringLiteral(") p JOIN Transactions t") +
        m_db.dialect().indexedBy(QStringLiteral("ixTransactionsDue")) +
        QStringLiteral(" ON t.TranNo = p.TranNo "
                       "LEFT JOIN AccLevel3 acc ON acc.AccCode = p.PartyCode WHERE 1 = 1");
    if (partyCode) {
        text += QStringLiteral(" AND p.PartyCode = ?");
        params << *partyCode;
    }
    if (empId && receivable) {
        text += QStringLiteral(" AND acc.EmpID = ?");
        params << *empId;
    }
    if (after) {
        // Goes down to the open items' date index as a seek on its leading columns.
        const QStringList key = order(m_side);
        const QStringList all = columns(m_side);
        text += QStringLiteral(" AND (") + prefixed(QStringLiteral("p."), key) + QStringLiteral(") > (") +
                QStringList(key.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + ')';
        for (const QString& c : key)
            params << after->value(all.indexOf(c));
    }
    return text + QStringLiteral(") d");
}

Recordset Aging::build(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId) const
{
    QVariantList params;
    const QString select =
        sql(today, partyCode, empId, nullptr, listed(m_side, QStringLiteral("d.")), params);
    return m_db.query(select + QStringLiteral(" ORDER BY ") + prefixed(QStringLiteral("d."), order(m_side)),
                      params);
}

Aging::Summary Aging::summary(const QDate& today, std::optional<qint64> partyCode,
                              std::optional<qint64> empId) const
{
    if (partyCode || (empId && m_side == Side::Receivable))
        return summed(today, partyCode, empId, false);
    // Every party's: the open items with one own row from their counts per due date, those with
    // several (rare) aged one by one through each of them.
    Summary out = summed(today, {}, {}, true);
    const QStringList buckets = bucketsOf({});
    QString sums = QStringLiteral("SELECT COALESCE(SUM(Items), 0)");
    for (const QString& b : buckets + QStringList{QStringLiteral("BalAmt")})
        sums += QStringLiteral(", COALESCE(SUM(%1), 0)").arg(b);
    const Recordset r = m_db.query(
        sums +
            QStringLiteral(" FROM (SELECT Items, Cents AS BalAmt, %2 AS DaysPast FROM %1 WHERE FYID = ?) k")
                .arg(m_side == Side::Receivable ? QStringLiteral("OpenItemsDueDr")
                                                : QStringLiteral("OpenItemsDueCr"),
                     m_db.dialect().daysBetween(QStringLiteral("?"), QStringLiteral("NULLIF(DueDate, '')"))),
        {today.toString(Qt::ISODate), m_fyid});
    out.rows += r.value(0, 0).toInt();
    for (int c = 0; c <= buckets.size(); ++c)
        out.totals.cents[c] += r.value(0, c + 1).toLongLong();
    return out;
}

Aging::Summary Aging::summed(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                             bool several) const
{
    // Only each row's age and balance, worked out once as the rows stream past; the party's name
    // is not looked up for rows that are only summed. The limit keeps the listing a stream: folded
    // into the aggregate, the open items would first be copied aside whole, and the age worked
    // out again for every bucket. A limit no book reaches, as both engines take no "no limit" word alike.
    QVariantList params;
    const QString select = sql(today, partyCode, empId, nullptr,
                               QStringLiteral("d.DaysPast AS DaysPast, d.BalAmt AS BalAmt"), params, several);
    // Summed in cents, exactly.
    const QStringList summed = bucketsOf({}) + QStringList{QStringLiteral("BalAmt")};
    QString sums = QStringLiteral("SELECT COUNT(*)");
    for (const QString& c : summed)
        sums += QStringLiteral(", COALESCE(SUM(%1), 0)")
                    .arg(m_db.dialect().wholePart(QStringLiteral("ROUND((%1) * 100, 0)").arg(c)));
    const Recordset r = m_db.query(
        sums + QStringLiteral(" FROM (") + select + QStringLiteral(" LIMIT 9223372036854775807) s"), params);
    Summary out;
    out.rows = r.value(0, 0).toInt();
    for (int c = 0; c < summed.size(); ++c)
        out.totals.cents[c] = r.value(0, c + 1).toLongLong();
    return out;
}

QList<QVariantList> Aging::page(const QDate& today, std::optional<qint64> partyCode,
                                std::optional<qint64> empId, const QVariantList* after, int limit) const
{
    QVariantList params;
    const QString select = sql(today, partyCode, empId, after, listed(m_side, QStringLiteral("d.")), params);
    params << limit;
    const Recordset r =
        m_db.query(select + QStringLiteral(" ORDER BY ") + prefixed(QStringLiteral("d."), order(m_side)) +
                       QStringLiteral(" LIMIT ?"),
                   params);
    QList<QVariantList> rows;
    rows.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        rows << r.row(i);
    return rows;
}

QStringList Aging::columns(Side side)
{
    QStringList columns{QStringLiteral("TranNo"), QStringLiteral("DocNo")};
    if (side == Side::Payable)
        columns << QStringLiteral("VendorInvNo");
    columns << QStringLiteral("TranDate") << QStringLiteral("PartyCode") << QStringLiteral("AccName");
    if (side == Side::Receivable)
        columns << QStringLiteral("EmpID");
    columns << QStringLiteral("DueDate") << QStringLiteral("Cancel") << QStringLiteral("TrAmounts")
            << QStringLiteral("Payments") << QStringLiteral("BalAmt") << QStringLiteral("DaysPast");
    return columns + bucketColumns();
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
