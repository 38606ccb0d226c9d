/*
 * Finds the receipts, payments and returns that share an open-item row with a stored invoice or
 * bill, and turns the finding into checks for a save or a delete. settledBy runs the query and
 * words its rows; saveStep and deleteStep put that text into their refusals, and query only when
 * the chain reaches them. stands works from the settlement's side and looks for the invoice's own
 * open row. The two steps hold the database by reference, so it must outlive the chain they are
 * added to.
 */
#include "documents/common/SettledGuard.h"

#include "data/Database.h"

namespace SettledGuard {

namespace {

using Result = std::optional<Refusal>;

// The settling documents of a stored invoice: rows of a receipt (payment) or of a return in the
// invoice's group, cancelled ones included.
const QString ReceivableSql = QStringLiteral(
    "SELECT DISTINCT w.TranType, w.DocNo FROM Transactions inv "
    "JOIN AgingDr a ON a.DocNo = inv.DocNo AND a.TranDate = inv.TranDate AND a.PartyCode = inv.partycode2 "
    "AND a.FYID = inv.FYID "
    "JOIN Transactions w ON w.TranNo = a.TranNo "
    "WHERE inv.TranNo = ? AND w.TranType IN (38, 35) AND w.TranNo <> inv.TranNo ORDER BY w.TranType DESC, "
    "w.DocNo");
// The vendor's bill number is part of the match here. It is trimmed on both sides with null read
// as empty, so a bill without a number still finds its rows. Descending type order puts payments
// (28) before returns (25) and keeps each type together, which the grouping in settledBy relies
// on.
const QString PayableSql = QStringLiteral(
    "SELECT DISTINCT w.TranType, w.DocNo FROM Transactions inv "
    "JOIN AgingCr a ON a.DocNo = inv.DocNo AND a.TranDate = inv.TranDate AND a.PartyCode = inv.partycode2 "
    "AND a.FYID = inv.FYID AND TRIM(COALESCE(a.VendorInvNo, '')) = TRIM(COALESCE(inv.D1, '')) "
    "JOIN Transactions w ON w.TranNo = a.TranNo "
    "WHERE inv.TranNo = ? AND w.TranType IN (28, 25) AND w.TranNo <> inv.TranNo ORDER BY w.TranType DESC, "
    "w.DocNo");

// An invoice's or bill's own open-invoice row (the types the pending lists show), of a document
// that is not cancelled, as the kept open items count them.
const QString ReceivableStandsSql = QStringLiteral("SELECT 1 FROM OpenItemsDr WHERE FYID = ? AND DocNo = ? "
                                                   "AND TranDate = ? AND PartyCode = ? AND Invoices > 0");
// Takes one parameter more than the receivable query, the vendor's bill number, which stands
// appends last to match the order of the placeholders.
const QString PayableStandsSql = QStringLiteral(
    "SELECT 1 FROM OpenItemsCr WHERE FYID = ? AND DocNo = ? AND TranDate = ? AND PartyCode = ? "
    "AND Invoices > 0 AND VendorInvNo = TRIM(COALESCE(?, ''))");

QString noun(Side side)
{
    return side == Side::Receivable ? QStringLiteral("invoice") : QStringLiteral("bill");
}

} // namespace

QString settledBy(const Database& db, Side side, qint64 tranNo)
{
    const Recordset rs = db.query(side == Side::Receivable ? ReceivableSql : PayableSql, {tranNo});
    if (rs.isEmpty())
        return QString();
    // "Customer Receipt No. 4, 5 and Sale Return No. 2": receipts (payments) first, then returns.
    const bool receivable = side == Side::Receivable;
    QStringList parts;
    // No row has type -1, so the first row opens a part and parts.last() below has something to
    // append to.
    int type = -1;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int t = rs.value(r, 0).toInt();
        const QString number = rs.value(r, 1).toString();
        // A change of type starts a new part, the same type extends the last one: rows (28, 2),
        // (28, 5), (25, 1) give "Vendor Payment No. 2, 5" and "Purchase Return No. 1".
        if (t != type) {
            type = t;
            const bool returned = t == 35 || t == 25;
            parts << (returned ? (receivable ? QStringLiteral("Sale Return No. ")
                                             : QStringLiteral("Purchase Return No. "))
                               : (receivable ? QStringLiteral("Customer Receipt No. ")
                                             : QStringLiteral("Vendor Payment No. "))) +
                         number;
        } else {
            parts.last() += QStringLiteral(", ") + number;
        }
    }
    return parts.join(QStringLiteral(" and "));
}

ValidationChain::Step saveStep(const Database& db, Side side, qint64 tranNo, const Identity& next)
{
    // The new identity is copied, so the step judges the values given when it was built, not later
    // edits in the window.
    return [&db, side, tranNo, next]() -> Result {
        if (tranNo == 0)
            return std::nullopt;
        const Recordset stored =
            db.query(QStringLiteral("SELECT DocNo, TranDate, partycode2, D1, \"Cancel\" FROM Transactions "
                                    "WHERE TranNo = ?"),
                     {tranNo});
        if (stored.isEmpty())
            return std::nullopt;
        // The date is compared as ISO text, such as "2024-03-05", so a stored date in another form
        // would count as changed. The vendor's bill number matters for bills only, and blanks
        // around it are no change.
        const bool same = stored.value(0, 0).toLongLong() == next.docNo &&
                          stored.value(0, 1).toString() == next.date.toString(Qt::ISODate) &&
                          stored.value(0, 2).toLongLong() == next.partyCode &&
                          (side == Side::Receivable ||
                           stored.value(0, 3).toString().trimmed() == next.vendorInvNo.trimmed());
        // Only going from not cancelled to cancelled counts. Saving an already cancelled invoice
        // again, or unticking its box, passes when the identity is the same.
        const bool cancelling = next.cancelled && stored.value(0, 4).toInt() == 0;
        if (same && !cancelling)
            return std::nullopt;
        // Looked up last, so an ordinary save that changes none of these values does without the
        // join over the settlement rows.
        const QString by = settledBy(db, side, tranNo);
        if (by.isEmpty())
            return std::nullopt;
        const QString what = side == Side::Receivable
                                 ? QStringLiteral("number, date and customer")
                                 : QStringLiteral("number, vendor invoice no., date and vendor");
        return Refusal{
            QStringLiteral("This %1 has been settled by %2. Its %3 cannot be changed and it cannot "
                           "be cancelled.")
                .arg(noun(side), by, what)};
    };
}

ValidationChain::Step deleteStep(const Database& db, Side side, qint64 tranNo)
{
    return [&db, side, tranNo]() -> Result {
        const QString by = settledBy(db, side, tranNo);
        if (by.isEmpty())
            return std::nullopt;
        // The empty second value is the focus, which leaves it where it is; the third replaces the
        // default title "Cannot Save".
        return Refusal{
            QStringLiteral("This %1 has been settled by %2 and cannot be deleted.").arg(noun(side), by),
            QString(), QStringLiteral("Cannot Delete")};
    };
}

StillHolds stands(Side side, const Settled& invoice, const QString& message)
{
    // The database comes in as an argument when the check is made, so nothing here ties the check
    // to a connection; the key and the message are copied.
    return [side, invoice, message](const Database& db) -> std::optional<QString> {
        QVariantList params = {invoice.fyid, invoice.docNo, invoice.date.toString(Qt::ISODate),
                               invoice.partyCode};
        if (side == Side::Payable)
            params << invoice.vendorInvNo;
        // The queries select the constant 1, so a null result is taken to mean that no row
        // matched.
        if (db.scalar(side == Side::Receivable ? ReceivableStandsSql : PayableStandsSql, params).isNull())
            return message;
        return std::nullopt;
    };
}

} // namespace SettledGuard
