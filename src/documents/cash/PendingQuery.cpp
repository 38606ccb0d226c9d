/*
 * Lists the invoices or bills of a year that still have a positive balance, and finds a typed
 * number in such a list. The SQL sums the aging rows of each document in a subquery and joins the
 * sums back to the document's own row, which supplies its TranNo. open() and empty() execute
 * through run(), while sql() only hands out the text for all parties with its parameters. The
 * placeholders are positional, so values must be given in the order they stand in the text.
 */
#include "documents/cash/PendingQuery.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <cmath>

namespace {

// An invoice's standing: the sums over its rows of documents that are not cancelled.
const QString Sums = QStringLiteral(
    "ROUND(SUM(COALESCE(s.TrAmount, 0)), 2) AS TrAmounts, ROUND(SUM(COALESCE(s.\"Return\", 0)), 2) AS "
    "Returns, "
    "ROUND(SUM(COALESCE(s.Payment, 0)), 2) AS Payments, ROUND(SUM(COALESCE(s.WHTax, 0)), 2) AS WHTaxs, "
    "ROUND(SUM(COALESCE(s.AdvAdj, 0)), 2) AS AdvAdjs, ROUND(SUM(COALESCE(s.Discount, 0)), 2) AS Discounts, "
    "ROUND(SUM(COALESCE(s.TotPayment, 0)), 2) AS TotPayments, "
    "ROUND(SUM(COALESCE(s.TrAmount, 0)) - SUM(COALESCE(s.TotPayment, 0)), 2) AS BalAmt ");

// Every open invoice of the year through its own row. Identifiers only from this fixed text;
// %1 and %2 the party filters, %3 the sums.
const QString ReceivableSql = QStringLiteral(
    "SELECT a.TranNo, a.DocNo, NULL AS VendorInvNo, a.TranDate, a.PartyCode, g.TrAmounts, g.Returns, "
    "g.Payments, g.WHTaxs, g.AdvAdjs, g.Discounts, g.TotPayments, g.BalAmt "
    "FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo "
    "JOIN (SELECT s.DocNo, s.TranDate, s.PartyCode, %3"
    "FROM AgingDr s JOIN Transactions st ON st.TranNo = s.TranNo "
    "WHERE s.FYID = ? AND COALESCE(st.\"Cancel\", 0) = 0 %1 "
    "GROUP BY s.DocNo, s.TranDate, s.PartyCode) g "
    "ON g.PartyCode = a.PartyCode AND g.TranDate = a.TranDate AND g.DocNo = a.DocNo "
    "WHERE a.TranType IN (11, 31, 32) AND a.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND g.BalAmt > 0 %2 "
    "ORDER BY a.TranDate, a.DocNo, a.TranNo");

// A bill is its own number, the vendor's number and its date together: two bills may carry the
// same vendor number.
const QString PayableSql = QStringLiteral(
    "SELECT a.TranNo, a.DocNo, a.VendorInvNo, a.TranDate, a.PartyCode, g.TrAmounts, g.Returns, "
    "g.Payments, g.WHTaxs, g.AdvAdjs, g.Discounts, g.TotPayments, g.BalAmt "
    "FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo "
    "JOIN (SELECT s.DocNo, COALESCE(s.VendorInvNo, '') AS VendorInvNo, s.TranDate, s.PartyCode, %3"
    "FROM AgingCr s JOIN Transactions st ON st.TranNo = s.TranNo "
    "WHERE s.FYID = ? AND COALESCE(st.\"Cancel\", 0) = 0 %1 "
    "GROUP BY s.DocNo, COALESCE(s.VendorInvNo, ''), s.TranDate, s.PartyCode) g "
    "ON g.PartyCode = a.PartyCode AND g.TranDate = a.TranDate AND g.DocNo = a.DocNo "
    "AND g.VendorInvNo = COALESCE(a.VendorInvNo, '') "
    "WHERE a.TranType IN (11, 21, 22) AND a.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND g.BalAmt > 0 %2 "
    "ORDER BY a.TranDate, a.VendorInvNo, a.DocNo, a.TranNo");

} // namespace

PendingQuery::PendingQuery(const Database& db, Side side, int fyid) : m_db(db), m_side(side), m_fyid(fyid) {}

// An item of 1000.00 with 600.00 settled is listed with a balance of 400.00; once 1000.00 is
// settled the balance is 0 and the row drops out. params must hold two values without a party and
// four with one.
Recordset PendingQuery::run(bool oneParty, const QVariantList& params) const
{
    const QString sql = (m_side == Side::Receivable ? ReceivableSql : PayableSql);
    // The party is filtered twice: here before the rows are summed, which spares grouping other
    // parties, and below on the documents' own rows.
    const QString inner = oneParty ? QStringLiteral("AND s.PartyCode = ?") : QString();
    const QString outer = oneParty ? QStringLiteral("AND a.PartyCode = ?") : QString();
    // The three texts go in with one call, so a percent sign in an inserted text is not taken for
    // a place marker.
    return m_db.query(sql.arg(inner, outer, Sums), params);
}

// Appends the year twice, for the subquery and then the outer query; values already in params stay
// in front of them.
QString PendingQuery::sql(Side side, int fyid, QVariantList& params)
{
    params << fyid << fyid;
    return (side == Side::Receivable ? ReceivableSql : PayableSql).arg(QString(), QString(), Sums);
}

// No party means all parties. For party 500 in year 3 the values are 3, 500, 3, 500, because the
// subquery's year and party both come before the outer ones.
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

// Returns the row of the first match, or -1. Receivables match on the document number and payables
// on the vendor's number; where two bills share one, the earlier in the list wins.
int PendingQuery::find(Side side, const Recordset& list, const QString& typed)
{
    if (side == Side::Receivable) {
        const std::optional<qint64> number = [&typed]() -> std::optional<qint64> {
            const std::optional<double> v = Amount::read(typed);
            // Text that is no number, has a fraction such as 12.5, or is out of range finds
            // nothing. The range is tested before the cast, since converting a double too large
            // for qint64 is undefined.
            if (!v || *v != std::floor(*v) || !Amount::inRange(*v))
                return std::nullopt;
            return qint64(*v);
        }();
        if (!number)
            return -1;
        // A null DocNo would convert to 0 and match a typed 0, so nulls are passed over first.
        for (int r = 0; r < list.recordCount(); ++r)
            if (!list.value(r, QStringLiteral("DocNo")).isNull() &&
                list.value(r, QStringLiteral("DocNo")).toLongLong() == *number)
                return r;
        return -1;
    }
    // Vendor numbers are compared as text without regard to case, so ab-7 finds AB-7, while 007
    // does not find 7.
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.value(r, QStringLiteral("VendorInvNo")).toString().compare(typed, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}
