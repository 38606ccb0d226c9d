#include "documents/common/PendingQuery.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <cmath>

namespace {

// An invoice's standing, as the kept open items sum its rows of documents that are not cancelled.
const QString Sums = QStringLiteral(
    "ROUND(k.TrAmounts, 2) AS TrAmounts, ROUND(k.Returns, 2) AS Returns, ROUND(k.Payments, 2) AS Payments, "
    "ROUND(k.WHTaxs, 2) AS WHTaxs, ROUND(k.AdvAdjs, 2) AS AdvAdjs, ROUND(k.Discounts, 2) AS Discounts, "
    "ROUND(k.TotPayments, 2) AS TotPayments, ROUND(k.TrAmounts - k.TotPayments, 2) AS BalAmt ");

// The open ones as their partial index has them (the wording must match the index's). The index
// and the join order are fixed: read any other way, a busy party's whole year comes back.
const QString Open =
    QStringLiteral("k.FYID = ? AND k.Invoices > 0 AND ROUND(k.TrAmounts - k.TotPayments, 2) > 0 ");

// The open invoices with more than one own row (an opening item and an invoice of the same
// number, date and party), through each of them. %1 the party filter, %2 the sums, %3 the open
// ones, %4 the index they are read by. The CROSS JOINs' terms stand in WHERE, as a server takes
// no ON after CROSS JOIN.
const QString ReceivableSeveralSql = QStringLiteral(
    "SELECT a.TranNo, a.DocNo, NULL AS VendorInvNo, a.TranDate, a.PartyCode, %2"
    "FROM OpenItemsDr k%4 CROSS JOIN AgingDr a CROSS JOIN Transactions t "
    "WHERE %3%1 AND a.PartyCode = k.PartyCode AND a.DocNo = k.DocNo AND a.TranDate = k.TranDate "
    "AND t.TranNo = a.TranNo AND k.Invoices > 1 AND a.FYID = k.FYID AND a.TranType IN (11, 31, 32) "
    "AND COALESCE(t.\"Cancel\", 0) = 0 ");

// Every open invoice of the year through its own rows: an invoice with one own row straight from
// its kept row, one with more through each of them. Identifiers only from this fixed text; %1 the
// party filter, %2 the sums, %3 the open ones, %4 the index the first ones are read by.
const QString ReceivableSql =
    QStringLiteral("SELECT k.TranNo, k.DocNo, NULL AS VendorInvNo, k.TranDate, k.PartyCode, %2"
                   "FROM OpenItemsDr k%4 WHERE %3%1 AND k.Invoices = 1 "
                   "UNION ALL ") +
    ReceivableSeveralSql.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"),
                             QStringLiteral("%4")) +
    QStringLiteral("ORDER BY 4, 2, 1");

// A bill is its own number, the vendor's number and its date together: two bills may carry the
// same vendor number. A bill without one is listed with ''.
const QString PayableSeveralSql = QStringLiteral(
    "SELECT a.TranNo, a.DocNo, a.VendorInvNo, a.TranDate, a.PartyCode, %2"
    "FROM OpenItemsCr k%4 CROSS JOIN AgingCr a CROSS JOIN Transactions t "
    "WHERE %3%1 AND a.PartyCode = k.PartyCode AND a.DocNo = k.DocNo AND a.TranDate = k.TranDate "
    "AND TRIM(COALESCE(a.VendorInvNo, '')) = k.VendorInvNo AND t.TranNo = a.TranNo "
    "AND k.Invoices > 1 AND a.FYID = k.FYID AND a.TranType IN (11, 21, 22) "
    "AND COALESCE(t.\"Cancel\", 0) = 0 ");

const QString PayableSql =
    QStringLiteral("SELECT k.TranNo, k.DocNo, k.VendorInvNo, k.TranDate, k.PartyCode, %2"
                   "FROM OpenItemsCr k%4 WHERE %3%1 AND k.Invoices = 1 "
                   "UNION ALL ") +
    PayableSeveralSql.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"),
                          QStringLiteral("%4")) +
    QStringLiteral("ORDER BY 4, 3, 2, 1");

// The year's open items from the index holding only what an aging reads, in one pass: an invoice
// with one own row as it stands there, one with more through each of them. One pass, so that a
// statement starting after a given date and number seeks its place in the index and reads on only
// as far as it needs (no row of an invoice with one own row read). The statement around it gives
// the order, which the index's is: an order of its own here would have the server sort the whole
// year's items before that statement's limit. The party is no key for an invoice with one own
// row: its rows are never looked up. %1 the sums, %2 the open ones, %3 the index.
const QString ReceivableDatedSql = QStringLiteral(
    "SELECT COALESCE(a.TranNo, k.TranNo) AS TranNo, k.DocNo, NULL AS VendorInvNo, k.TranDate, k.PartyCode, %1"
    "FROM OpenItemsDr k%3 "
    "LEFT JOIN AgingDr a ON a.PartyCode = CASE WHEN k.Invoices > 1 THEN k.PartyCode END AND a.DocNo = "
    "k.DocNo "
    "AND a.TranDate = k.TranDate AND a.FYID = k.FYID AND a.TranType IN (11, 31, 32) "
    "AND (SELECT COALESCE(t.\"Cancel\", 0) FROM Transactions t WHERE t.TranNo = a.TranNo) = 0 "
    "WHERE %2AND (k.Invoices = 1 OR a.TranNo IS NOT NULL)");

const QString PayableDatedSql = QStringLiteral(
    "SELECT COALESCE(a.TranNo, k.TranNo) AS TranNo, k.DocNo, "
    "CASE WHEN a.TranNo IS NULL THEN k.VendorInvNo ELSE a.VendorInvNo END AS VendorInvNo, k.TranDate, "
    "k.PartyCode, %1"
    "FROM OpenItemsCr k%3 "
    "LEFT JOIN AgingCr a ON a.PartyCode = CASE WHEN k.Invoices > 1 THEN k.PartyCode END AND a.DocNo = "
    "k.DocNo "
    "AND a.TranDate = k.TranDate AND TRIM(COALESCE(a.VendorInvNo, '')) = k.VendorInvNo AND a.FYID = k.FYID "
    "AND a.TranType IN (11, 21, 22) "
    "AND (SELECT COALESCE(t.\"Cancel\", 0) FROM Transactions t WHERE t.TranNo = a.TranNo) = 0 "
    "WHERE %2AND (k.Invoices = 1 OR a.TranNo IS NOT NULL)");

QString text(const Dialect& dialect, PendingQuery::Side side, bool oneParty)
{
    const bool receivable = side == PendingQuery::Side::Receivable;
    return (receivable ? ReceivableSql : PayableSql)
        .arg(oneParty ? QStringLiteral("AND k.PartyCode = ?") : QString(), Sums, Open,
             dialect.indexedBy(receivable ? QStringLiteral("ixOpenItemsDrOpen") : QStringLiteral("ixOpenItemsCrOpen")));
}

} // namespace

PendingQuery::PendingQuery(const Database& db, Side side, int fyid) : m_db(db), m_side(side), m_fyid(fyid) {}

Recordset PendingQuery::run(bool oneParty, const QVariantList& params) const
{
    return m_db.query(text(m_db.dialect(), m_side, oneParty), params);
}

QString PendingQuery::sql(const Dialect& dialect, Side side, int fyid, QVariantList& params, bool byDate)
{
    const bool receivable = side == Side::Receivable;
    if (byDate) {
        params << fyid;
        return (receivable ? ReceivableDatedSql : PayableDatedSql)
            .arg(Sums, Open,
                 dialect.indexedBy(receivable ? QStringLiteral("ixOpenItemsDrDated") : QStringLiteral("ixOpenItemsCrDated")));
    }
    params << fyid << fyid;
    return text(dialect, side, false);
}

QString PendingQuery::severalSql(const Dialect& dialect, Side side, int fyid, QVariantList& params)
{
    params << fyid;
    const bool receivable = side == Side::Receivable;
    return (receivable ? ReceivableSeveralSql : PayableSeveralSql)
        .arg(QString(), Sums, Open,
             dialect.indexedBy(receivable ? QStringLiteral("ixOpenItemsDrSeveral") : QStringLiteral("ixOpenItemsCrSeveral")));
}

Recordset PendingQuery::open(std::optional<qint64> partyCode) const
{
    if (!partyCode)
        return run(false, {m_fyid, m_fyid});
    return run(true, {m_fyid, *partyCode, m_fyid, *partyCode});
}

Recordset PendingQuery::empty() const
{
    // No year has a negative id: the same columns, no rows.
    return run(false, {-1, -1});
}

int PendingQuery::find(Side side, const Recordset& list, const QString& typed)
{
    if (side == Side::Receivable) {
        const std::optional<qint64> number = [&typed]() -> std::optional<qint64> {
            const std::optional<double> v = Amount::read(typed);
            if (!v || *v != std::floor(*v) || !Amount::inRange(*v))
                return std::nullopt;
            return qint64(*v);
        }();
        if (!number)
            return -1;
        for (int r = 0; r < list.recordCount(); ++r)
            if (!list.value(r, QStringLiteral("DocNo")).isNull() &&
                list.value(r, QStringLiteral("DocNo")).toLongLong() == *number)
                return r;
        return -1;
    }
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.value(r, QStringLiteral("VendorInvNo"))
                .toString()
                .trimmed()
                .compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}
