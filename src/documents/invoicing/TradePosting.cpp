/*
 * Turns an invoice and its computed totals into the document to be stored: header columns, stock
 * lines, ledger legs, an open-invoice row and tests to repeat during the save. postSaleInvoice
 * builds the legs of a sale and hands them to postAs, which fills in the rest and takes what
 * differs between document types from a Kind. Invoice figures come from the totals and are not
 * computed again, so the totals must belong to the same invoice. Nothing is written to the
 * database here.
 */
#include "documents/invoicing/TradePosting.h"

#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/ReturnedItems.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <cmath>

namespace TradePosting {

namespace {

using PostingValues::code;
using PostingValues::isoDate;
using PostingValues::text;

// A number cell as stored: empty stays NULL, a number is kept as it is.
QVariant number(const QVariant& cell)
{
    const std::optional<double> v = Amount::read(cell);
    return v ? QVariant(*v) : QVariant();
}

// Rounded to two decimals, unlike the quantities and rates that go through number; empty or
// unreadable stays NULL.
QVariant amount(const QVariant& cell)
{
    const std::optional<double> v = Amount::read(cell);
    return v ? QVariant(Amount::round2(*v)) : QVariant();
}

} // namespace

std::optional<int> creditDays(const QString& terms)
{
    // Both ends count: 0 and 3650 pass, while -1, 2.5 and 3651 give nullopt, which postAs stores
    // as a NULL due date.
    const std::optional<double> v = Amount::read(terms);
    if (!v || *v != std::floor(*v) || *v < 0 || *v > 3650)
        return std::nullopt;
    return int(*v);
}

LineTable itemLines(const QVector<SaleInvoiceLine>& items, const QString& moved, const QVariant& location)
{
    using L = SaleInvoiceLine;
    LineTable lines{QStringLiteral("StockFlow"), QStringLiteral("FlowId"), QStringLiteral("Serial"), {}};
    for (const SaleInvoiceLine& line : items) {
        if (line.isBlank())
            continue;
        DocumentLine row;
        row.id = line.flowId;
        for (const L::Column col : {L::ItemCode, L::ItemName, L::Unit, L::Packing})
            row.values << ColumnValue{L::field(col), text(line[col].toString())};
        // Only StockOut is renamed by moved; the other columns keep their names whichever way the
        // goods go.
        for (const L::Column col :
             {L::Crtn, L::Bonus, L::StockOut, L::Rate, L::DiscRate, L::SchemeQty, L::FOC})
            row.values << ColumnValue{L::field(col, moved), number(line[col])};
        for (const L::Column col : {L::GrossAmt, L::DiscAmt, L::ItemValue})
            row.values << ColumnValue{L::field(col), amount(line[col])};
        row.values << ColumnValue{QStringLiteral("LocationID"), location};
        lines.rows << row;
    }
    return lines;
}

// Debits and credits must come out equal. With goods at 1000, carriage 50, a net total of 1050 and
// 400 received, cash is debited 400 and the party 1050, while the party is credited 400, income
// 1000 and carriage 50: 1450 on each side. Paid in full, the party has no legs and cash of 1050
// meets income and carriage.
QList<Leg> saleInvoiceLegs(const SaleInvoice& inv, const SaleInvoiceTotals& t)
{
    const qint64 received = Amount::cents(t.received);
    const qint64 balance = Amount::cents(t.balance);
    const qint64 carriage = Amount::cents(t.carriage);
    const QString partyDesc = inv.partyName + QStringLiteral(" - ") + inv.desc;
    const QVariant party = code(inv.partyCode);
    QList<Leg> out;
    if (received > 0)
        out << Leg{CashInHand, QStringLiteral("Cash in Hand"),
                   inv.partyName + QStringLiteral(" - Invoice No ") + inv.docNo.trimmed(), t.received,
                   std::nullopt};
    if (balance > 0)
        out << Leg{party.toLongLong(), inv.partyName, inv.desc, t.netTotal, std::nullopt};
    // The party is debited the whole net total above, so the part paid is credited back to leave
    // just the balance.
    if (received > 0 && balance > 0)
        out << Leg{party.toLongLong(), inv.partyName, inv.desc, std::nullopt, t.received};
    out << Leg{code(inv.incomeCode).toLongLong(), inv.incomeName, partyDesc, std::nullopt, double(t.gTotal)};
    if (carriage > 0)
        out << Leg{CarriageOutwards, QStringLiteral("Carriage & Freight Outwards"), partyDesc, std::nullopt,
                   t.carriage};
    // Negative carriage changes sides instead of sign: -50 becomes a debit of 50, which with a net
    // total of 950 balances 1000 of income.
    if (carriage < 0)
        out << Leg{CarriageOutwards, QStringLiteral("Carriage & Freight Outwards"), partyDesc, -t.carriage,
                   std::nullopt};
    return out;
}

PostedDocument postSaleInvoice(const SaleInvoice& inv, const SaleInvoiceTotals& t, const AppContext& ctx,
                               bool adding, const QDateTime& now)
{
    return postAs(Kind(), inv, t, ctx, adding, now, saleInvoiceLegs(inv, t));
}

PostedDocument postAs(const Kind& kind, const SaleInvoice& inv, const SaleInvoiceTotals& t,
                      const AppContext& ctx, bool adding, const QDateTime& now, const QList<Leg>& legs)
{
    PostedDocument doc;
    // A key of 0 means a new document; adding wins over stored, so a loaded invoice saved as new
    // does not carry its old key.
    doc.tranNo = adding || !inv.stored ? 0 : inv.stored->tranNo;

    // An unreadable number is stored as NULL rather than 0.
    const QVariant docNo =
        DocumentStore::parseDocNo(inv.docNo) ? QVariant(*DocumentStore::parseDocNo(inv.docNo)) : QVariant();
    const std::optional<int> days = creditDays(inv.terms);
    const QVariant location = inv.locationId ? QVariant(*inv.locationId) : QVariant();
    auto c = [&doc](const char* column, const QVariant& value) {
        doc.header << ColumnValue{QString::fromLatin1(column), value};
    };
    c("DocNo", docNo);
    c("TranDate", isoDate(inv.date));
    c("DueDate", days ? QVariant(isoDate(inv.date.addDays(*days))) : QVariant());
    c("Nature", text(inv.terms));
    c("EmpID", inv.empId.value_or(0));
    c("Desc", text(inv.desc));
    c("TranType", kind.tranType);
    c("D1", text(inv.d1));
    c("D1Date", text(inv.d1Date));
    c("D2", text(inv.d2));
    c("D2Date", text(inv.d2Date));
    // SaleInvoice::fromLoaded reads these back under the same names: partycode is the income
    // account, partycode2 the party, and text1 to text3 its name, address and telephone. A change
    // on one side needs the other.
    c("partycode", code(inv.incomeCode));
    c("partycode2", code(inv.partyCode));
    c("text1", text(inv.partyName));
    c("text2", text(inv.partyAddress));
    c("text3", text(inv.partyTel));
    for (const char* unused :
         {"text4", "text5", "text6", "text7", "text8", "text9", "text10", "text11", "text12"})
        c(unused, QStringLiteral(""));
    c("Numeric1", kind.discRate ? t.discRate : 0.0);
    c("Numeric2", 0.0);
    c("Discount", t.discount);
    // Tax1, Tax2 and AdditionalTax carry quantity totals, not taxes.
    c("Tax1", t.tQty);
    c("Tax2", t.tCtn);
    c("AdditionalTax", t.tBonus);
    c("carriage", t.carriage);
    c("tramount", t.netTotal);
    c("Received", t.received);
    c("Balance", t.balance);
    c("WordsAmt", t.wordsAmt);
    // Both columns get the one location; fromLoaded reads it back from LocationTo.
    c("LocationFrom", location);
    c("LocationTo", location);
    PostingValues::closeHeader(doc, ctx, now, inv.cancelled);
    doc.keptOnEdit += kind.keptOnEdit;

    doc.lines = itemLines(inv.lines, kind.moved, location);

    doc.postsLegs = true;
    doc.legs = legs;

    doc.agingTable = kind.agingTable;
    // A cancelled document adds no open-invoice row.
    if (!inv.cancelled) {
        const QString date = isoDate(inv.date);
        // What was received with the invoice counts as its first payment, so Payment and
        // TotPayment start equal and the other deductions start at 0.
        doc.agingRows << ColumnValues{{QStringLiteral("DocNo"), docNo},
                                      {QStringLiteral("DocNo2"), docNo},
                                      {QStringLiteral("TranDate"), date},
                                      {QStringLiteral("TranDate2"), date},
                                      {QStringLiteral("PartyCode"), code(inv.partyCode)},
                                      {QStringLiteral("TranType"), kind.tranType},
                                      {QStringLiteral("TrAmount"), t.netTotal},
                                      {QStringLiteral("Return"), 0.0},
                                      {QStringLiteral("Payment"), t.received},
                                      {QStringLiteral("whtaxrt"), 0.0},
                                      {QStringLiteral("whtax"), 0.0},
                                      {QStringLiteral("Discount"), 0.0},
                                      {QStringLiteral("AdvAdj"), 0.0},
                                      {QStringLiteral("TotPayment"), t.received},
                                      {QStringLiteral("FYID"), ctx.FYID}};
        if (kind.vendorInvNo)
            doc.agingRows.last() << ColumnValue{QStringLiteral("VendorInvNo"), text(inv.d1)};
    }
    // An edit keeps what the returns naming it took back, another clerk's return saved meanwhile
    // included.
    if (doc.tranNo != 0)
        if (const ReturnSide* side = ReturnSide::naming(kind.tranType))
            doc.stillHolds << ReturnedItems::keeps(*side, doc.tranNo, inv.lines);
    ConversionLinks::whenCancelled(doc, inv.cancelled);
    return doc;
}

} // namespace TradePosting
