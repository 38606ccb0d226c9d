/*
 * Turns a sale or purchase return into what is saved: ledger legs, one open-invoice row and the
 * tests to repeat during the save. ReturnSide decides which fields, tables and accounts are used
 * and swaps debit and credit, so one set of functions serves both kinds. post first writes the
 * reference in one form into its own copy of the return, then builds everything else from that
 * copy. lookUp stands apart and finds an invoice's date and vendor details from its number.
 */
#include "documents/returns/ReturnPosting.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/common/SettledGuard.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/returns/ReturnLimit.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <cmath>

namespace ReturnPosting {

namespace {

using PostingValues::isoDate;

// On a sale return D1 names the returned invoice. On a purchase return D1 holds the vendor's own
// number, so the reference is in D2.
const QString& refText(const ReturnSide& side, const SaleInvoice& doc)
{
    return side.sale ? doc.d1 : doc.d2;
}

const QString& refDateText(const ReturnSide& side, const SaleInvoice& doc)
{
    return side.sale ? doc.d1Date : doc.d2Date;
}

} // namespace

SaleInvoiceTotals totals(const SaleInvoice& doc, const QString& currencyName)
{
    // No party code: the walk-in customer's rule (received = net total) is the invoice's alone.
    return SaleInvoiceMath::calcTotals(
        doc.lines, {QStringLiteral("0"), doc.discount, doc.carriage, doc.received}, QString(), currencyName);
}

// Zero and negative numbers count as no reference, so callers can put 0 for a missing one without
// it being taken for a number accepted here.
std::optional<qint64> reference(const ReturnSide& side, const SaleInvoice& doc)
{
    const std::optional<qint64> n = DocumentStore::parseDocNo(refText(side, doc));
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

std::optional<QDate> referenceDate(const ReturnSide& side, const SaleInvoice& doc)
{
    return DocumentDates::read(refDateText(side, doc));
}

// Gives 0 for text that is no whole number in range, so 12001001 is kept and 12.5 becomes 0. The
// range is tested before the cast because converting a double too large for qint64 is undefined.
qint64 partyCode(const SaleInvoice& doc)
{
    const std::optional<double> v = Amount::read(doc.partyCode);
    return v && *v == std::floor(*v) && Amount::inRange(*v) ? qint64(*v) : 0;
}

// Tries three sources and stops at the first that answers: the party's open items, then an invoice
// of that number for any party, then rows carried from the opening balances. The later two still
// find an invoice when the party is blank or does not match.
std::optional<Returned> lookUp(const Database& db, const ReturnSide& side, int fyid, qint64 number,
                               const QString& party, const QString& vendorNo)
{
    // Open-invoice rows carried from the opening balances, under the year-opening document.
    constexpr int OpeningType = 11;
    // The three queries must select date, vendor number, vendor date and type in this order, since
    // the columns are read by position.
    auto returned = [](const Recordset& rs) -> std::optional<Returned> {
        if (rs.isEmpty())
            return std::nullopt;
        Returned r{QDate::fromString(rs.value(0, 0).toString().left(10), Qt::ISODate),
                   rs.value(0, 1).toString(), rs.value(0, 2).toString()};
        // An opening bill has no date of the vendor's own: its date stands for it.
        if (rs.value(0, 3).toInt() == OpeningType)
            r.vendorDate = r.date.toString(QStringLiteral("dd/MM/yyyy"));
        return r;
    };
    const QString vendorNumber = side.sale ? QStringLiteral("''") : QStringLiteral("k.VendorInvNo");
    // Ranks rather than filters: a bill with the given vendor number comes first, but another with
    // the same bill number is still found.
    const QString vendorFirst =
        side.sale ? QString() : QStringLiteral("CASE WHEN k.VendorInvNo = TRIM(?) THEN 0 ELSE 1 END, ");
    if (const QVariant code = PostingValues::code(party); !code.isNull()) {
        // Values are bound in the order of the question marks; the vendor number comes last
        // because its mark stands in ORDER BY.
        QVariantList params{fyid, code, number};
        if (!side.sale)
            params << vendorNo;
        // The kept open items hold exactly the invoices the save check accepts.
        const std::optional<Returned> own = returned(db.query(
            QStringLiteral("SELECT k.TranDate, %1, t.D1Date, t.TranType FROM %2 k "
                           "LEFT JOIN Transactions t ON t.TranNo = k.TranNo "
                           "WHERE k.FYID = ? AND k.PartyCode = ? AND k.DocNo = ? AND k.Invoices > 0 "
                           "ORDER BY %3CASE WHEN t.TranType = %4 THEN 1 ELSE 0 END, k.TranDate LIMIT 1")
                .arg(vendorNumber, side.sale ? QStringLiteral("OpenItemsDr") : QStringLiteral("OpenItemsCr"),
                     vendorFirst)
                .arg(OpeningType),
            params));
        if (own)
            return own;
    }
    // Through the number's index: ordered by '+TranNo', the year is not walked in TranNo order.
    if (const std::optional<Returned> any = returned(db.query(
            QStringLiteral(
                "SELECT TranDate, D1, D1Date, TranType FROM Transactions WHERE TranType IN (?, ?) "
                "AND FYID = ? AND COALESCE(\"Cancel\", 0) = 0 AND DocNo = ? ORDER BY +TranNo LIMIT 1"),
            {side.returnedTypes.value(0), side.returnedTypes.value(1), fyid, number})))
        return any;
    QVariantList params{fyid, OpeningType, OpeningType, number};
    if (!side.sale)
        params << vendorNo;
    return returned(db.query(
        QStringLiteral("SELECT k.TranDate, %1, NULL, k.TranType FROM Transactions t JOIN %2 k ON k.TranNo = "
                       "t.TranNo WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
                       "AND k.TranType = ? AND k.DocNo = ? ORDER BY %3k.Serial LIMIT 1")
            .arg(vendorNumber, side.agingTable, vendorFirst),
        params));
}

// Works out the key and the message now and leaves the test to run later against the database. A
// missing number becomes 0, which reference never returns.
StillHolds returnedStands(const ReturnSide& side, const SaleInvoice& doc, int fyid)
{
    const QString what = side.sale ? QStringLiteral("Sale invoice No. ") : QStringLiteral("Purchase No. ");
    const QString whose =
        side.sale ? QStringLiteral("customer's sale invoices") : QStringLiteral("vendor's purchases");
    const QDate date = referenceDate(side, doc).value_or(QDate());
    const QString message = what + refText(side, doc).trimmed() + QStringLiteral(" dated ") +
                            refDateText(side, doc).trimmed() + QStringLiteral(" is not one of this ") +
                            whose + QStringLiteral(" of the year, or it is cancelled.");
    return SettledGuard::stands(side.sale ? SettledGuard::Side::Receivable : SettledGuard::Side::Payable,
                                {fyid, reference(side, doc).value_or(0), date, partyCode(doc),
                                 side.sale ? QString() : doc.d1.trimmed()},
                                message);
}

// Debit and credit mirror between the sides. A sale return without carriage, with gross and net
// total 100, 30 paid and a balance of 70, debits income 100 and the customer 30, then credits cash
// 30 and the customer 100: 130 on each side. Paid in full with no balance, only income and cash
// are left.
QList<Leg> legs(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& t)
{
    const qint64 received = Amount::cents(t.received);
    const qint64 balance = Amount::cents(t.balance);
    const qint64 carriage = Amount::cents(t.carriage);
    const qint64 party = partyCode(doc);
    const QString partyDesc = doc.partyName + QStringLiteral(" - ") + doc.desc;
    const bool sale = side.sale;
    // The goods and the carriage go back on the side the invoice (bill) did not put them.
    auto leg = [sale](qint64 acc, const QString& name, const QString& desc, double amount, bool goodsSide) {
        // Goods are debited on a sale return and money on a purchase return; the other two cases
        // are credits. Exactly one of the two amounts is set.
        Leg l{acc, name, desc, std::nullopt, std::nullopt};
        (goodsSide == sale ? l.debit : l.credit) = amount;
        return l;
    };

    QList<Leg> goods;
    goods << leg(qint64(Amount::read(doc.incomeCode).value_or(0)), doc.incomeName, partyDesc,
                 double(t.gTotal), true);
    if (carriage > 0)
        goods << leg(side.carriageAccount, side.carriageName, partyDesc, t.carriage, true);
    // A negative carriage goes on the opposite side as a positive amount: -5 on a sale return
    // becomes a credit of 5.
    if (carriage < 0)
        goods << leg(side.carriageAccount, side.carriageName, partyDesc, -t.carriage, false);

    QString cashDesc = doc.partyName + QStringLiteral(" - Invoice No ") + doc.docNo.trimmed() +
                       QLatin1Char('/') + refText(side, doc).trimmed();
    if (!sale)
        cashDesc += QLatin1Char('/') + doc.d1.trimmed();
    const std::optional<Leg> cash =
        received > 0
            ? std::optional<Leg>(leg(CashInHand, QStringLiteral("Cash in Hand"), cashDesc, t.received, false))
            : std::nullopt;
    // The paid part passes through the party only when a balance is left, so that the party's
    // account shows the full net total and the payment against it.
    const std::optional<Leg> partyPaid =
        received > 0 && balance > 0
            ? std::optional<Leg>(leg(party, doc.partyName, doc.desc, t.received, true))
            : std::nullopt;
    const std::optional<Leg> partyNet =
        balance > 0 ? std::optional<Leg>(leg(party, doc.partyName, doc.desc, t.netTotal, false))
                    : std::nullopt;

    // Debits are listed before credits on both sides, apart from a negative carriage, which stays
    // with the goods.
    QList<Leg> out;
    if (sale) {
        out << goods;
        for (const std::optional<Leg>& l : {partyPaid, cash, partyNet})
            if (l)
                out << *l;
    } else {
        for (const std::optional<Leg>& l : {cash, partyNet, partyPaid})
            if (l)
                out << *l;
        out << goods;
    }
    return out;
}

// DocNo and TranDate are those of the returned invoice, so the row falls under it; DocNo2 and
// TranDate2 are the return's own. A net total of 100 with 30 paid and 70 open gives Return 100,
// Payment -30 and TotPayment 70. ReturnLimit::of sums Return for invoices carried from the opening
// balances.
ColumnValues agingRow(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& t, int fyid)
{
    const std::optional<QDate> refDate = referenceDate(side, doc);
    ColumnValues row{
        {QStringLiteral("DocNo"), reference(side, doc) ? QVariant(*reference(side, doc)) : QVariant()},
        {QStringLiteral("DocNo2"),
         DocumentStore::parseDocNo(doc.docNo) ? QVariant(*DocumentStore::parseDocNo(doc.docNo)) : QVariant()},
        {QStringLiteral("TranDate"), refDate ? QVariant(isoDate(*refDate)) : QVariant()},
        {QStringLiteral("TranDate2"), isoDate(doc.date)},
        {QStringLiteral("PartyCode"), partyCode(doc)},
        {QStringLiteral("TranType"), side.tranType},
        {QStringLiteral("TrAmount"), 0.0},
        {QStringLiteral("Return"), t.netTotal},
        {QStringLiteral("Payment"), -t.received},
        {QStringLiteral("whtaxrt"), 0.0},
        {QStringLiteral("whtax"), 0.0},
        {QStringLiteral("Discount"), 0.0},
        {QStringLiteral("AdvAdj"), 0.0},
        {QStringLiteral("TotPayment"), t.balance},
        {QStringLiteral("FYID"), fyid}};
    if (!side.sale)
        row << ColumnValue{QStringLiteral("VendorInvNo"), PostingValues::text(doc.d1.trimmed())};
    return row;
}

PostedDocument post(const ReturnSide& side, const SaleInvoice& given, const SaleInvoiceTotals& t,
                    const AppContext& ctx, bool adding, const QDateTime& now)
{
    // The reference is stored as the number it names and its date in one form, so that the
    // header and the open-invoice row say the same.
    SaleInvoice doc = given;
    QString& ref = side.sale ? doc.d1 : doc.d2;
    QString& refDate = side.sale ? doc.d1Date : doc.d2Date;
    if (const std::optional<qint64> n = reference(side, given))
        ref = QString::number(*n);
    if (const std::optional<QDate> d = referenceDate(side, given))
        refDate = isoDate(*d);
    if (!side.sale)
        doc.d1 = doc.d1.trimmed(); // the vendor's number, as the open-bill row keys it
    doc.discRate = QStringLiteral("0");

    TradePosting::Kind kind;
    kind.tranType = side.tranType;
    kind.moved = side.moved;
    kind.agingTable = side.agingTable;
    kind.discRate = false;
    kind.keptOnEdit = {QStringLiteral("UserAdded"), QStringLiteral("TimeAdded")};
    PostedDocument out = TradePosting::postAs(kind, doc, t, ctx, adding, now, legs(side, doc, t));
    // Any rows postAs made are replaced by the return's own. A cancelled return gets no row and no
    // tests, as it takes nothing back from an invoice.
    out.agingRows.clear();
    if (!doc.cancelled) {
        out.agingRows << agingRow(side, doc, t, ctx.FYID);
        // The return's own number goes to the limit so that its saved lines are not counted as
        // another return's.
        out.stillHolds << returnedStands(side, doc, ctx.FYID)
                       << ReturnLimit::check(side, doc, t, ctx.FYID, out.tranNo);
    }
    return out;
}

} // namespace ReturnPosting
