/*
 * Turns a checked receipt or payment into what is written: header columns, settlement rows and
 * ledger legs. post() drives the work and takes the totals ready-made, so header and legs carry
 * the same figures; settledList and amountNote supply the text that the leg descriptions share.
 * Rows naming no invoice are left out of both the list and the written lines. For a document that
 * is not cancelled, each written row also adds a condition that its invoice still stands as it was
 * picked.
 */
#include "documents/cash/ReceiptPaymentPosting.h"

#include "documents/common/PostingValues.h"
#include "documents/common/SettledGuard.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <cmath>

namespace ReceiptPaymentPosting {

namespace {

using R = SettlementRow;

using PostingValues::code;
using PostingValues::isoDate;
using PostingValues::text;

// Gives NULL for a cell that is blank, not a number, fractional (12.5) or out of range; the range
// test comes before the cast, which is undefined for a double that does not fit.
QVariant whole(const QVariant& cell)
{
    const std::optional<double> v = Amount::read(cell);
    return v && *v == std::floor(*v) && Amount::inRange(*v) ? QVariant(qint64(*v)) : QVariant();
}

// For the payment column this stores the derived figure, not the content of the cell.
QVariant cents(const R& row, R::Column c)
{
    return Amount::fromCents(row.cents(c));
}

// What a bill is listed by: the vendor's number, its own serial number when it has none.
QString invoiceText(const ReceiptPayment& doc, const R& row)
{
    // A cell that whole() rejects is listed as 0.
    if (doc.mode == ReceiptPayment::Mode::Receipt)
        return QString::number(whole(row[R::InvoiceNo]).toLongLong());
    const QString vendorNo = row[R::InvoiceNo].toString().trimmed();
    return vendorNo.isEmpty() ? QString::number(whole(row[R::DocNo]).toLongLong()) : vendorNo;
}

} // namespace

DocumentStore::Lines lines(ReceiptPayment::Mode mode)
{
    return {ReceiptPayment::Kind::of(mode).agingTable, QStringLiteral("Serial"), QStringLiteral("Serial")};
}

QString settledList(const ReceiptPayment& doc)
{
    // The closing ", " stays on purpose: legs() appends the amount note directly, giving "57, 58,
    // Chq Rec Rs.500.00".
    QString list;
    for (const R& row : doc.rows)
        if (doc.namesInvoice(row))
            list += invoiceText(doc, row) + QStringLiteral(", ");
    return list;
}

QString nature(const ReceiptPayment& doc)
{
    // Code 10001001 starts with 100 and is cash; 11001001 starts with 110 and is a cheque. An
    // empty code does not read as a number, compares unequal and so gives "Cheque".
    return Amount::read(doc.bankCode.left(3)) == 100.0 ? QStringLiteral("Cash") : QStringLiteral("Cheque");
}

QString amountNote(const ReceiptPayment& doc, const ReceiptPaymentTotals& t)
{
    QString note = doc.kind().notePrefix + t.amtText;
    // Tested in cents, so a figure that would print as zero is not mentioned.
    if (Amount::cents(t.whTax) != 0)
        note += QStringLiteral(", WHT Rs.") + t.whTaxText;
    if (Amount::cents(t.advAdj) != 0)
        note += QStringLiteral(", Adv. Adj. Rs.") + t.advAdjText;
    if (Amount::cents(t.disc) != 0)
        note += QStringLiteral(", Disc. Rs.") + t.discText;
    return note;
}

QList<Leg> legs(const ReceiptPayment& doc, const ReceiptPaymentTotals& t)
{
    const ReceiptPayment::Kind& kind = doc.kind();
    const bool receipt = doc.mode == ReceiptPayment::Mode::Receipt;
    const QString tail = settledList(doc) + amountNote(doc, t);
    const QString partyDesc = doc.partyName + QStringLiteral(" - Invoices ") + tail;
    const qint64 party = code(doc.partyCode).toLongLong();
    const qint64 bank = code(doc.bankCode).toLongLong();

    // A receipt's cash or bank side is the debit, a payment's the credit; the party takes the
    // other side. A deduction goes with the cash or bank side, or against it when negative.
    auto leg = [receipt](qint64 acc, const QString& name, const QString& desc, double amount, bool bankSide) {
        // On a receipt the bank side compares true == true and is the debit; on a payment it
        // compares true == false and becomes the credit. The party side comes out the other way
        // round in both.
        const bool debit = bankSide == receipt;
        Leg l{acc, name, desc, std::nullopt, std::nullopt};
        (debit ? l.debit : l.credit) = amount;
        return l;
    };
    // A negative deduction changes sides and is written with its sign turned, so no leg gets a
    // negative deduction: -5.00 on a receipt becomes a credit of 5.00.
    auto deduction = [&leg](qint64 acc, const QString& name, const QString& desc, double amount) {
        return amount > 0 ? leg(acc, name, desc, amount, true) : leg(acc, name, desc, -amount, false);
    };

    const Leg cashLeg = leg(bank, doc.bankName, partyDesc, t.amt, true);
    const Leg partyLeg = leg(party, doc.partyName, kind.partyLegDesc + tail, t.amt2Party, false);
    QList<Leg> out;
    // The debit first: the cash or bank account on a receipt, the vendor on a payment.
    out << (receipt ? cashLeg : partyLeg) << (receipt ? partyLeg : cashLeg);
    if (Amount::cents(t.whTax) != 0)
        out << deduction(kind.whTaxAccount, kind.whTaxName, partyDesc, t.whTax);
    // The advance adjusted is posted to the party's own account against the party leg: on a
    // receipt of 1000.00 with 200.00 adjusted, the customer is credited 1000.00 and debited
    // 200.00, a net 800.00.
    if (Amount::cents(t.advAdj) != 0)
        out << deduction(party, doc.partyName, QStringLiteral("Advance Adjusted - Invoices ") + tail,
                         t.advAdj);
    if (Amount::cents(t.disc) != 0)
        out << deduction(kind.discountAccount, kind.discountName, partyDesc, t.disc);
    return out;
}

PostedDocument post(const ReceiptPayment& doc, const ReceiptPaymentTotals& t, const AppContext& ctx,
                    const QDateTime& now)
{
    const ReceiptPayment::Kind& kind = doc.kind();
    const bool receipt = doc.mode == ReceiptPayment::Mode::Receipt;
    PostedDocument out;
    // 0 marks a document not stored before.
    out.tranNo = doc.stored ? doc.stored->tranNo : 0;

    // A number that cannot be parsed is written as NULL, here and in DocNo2 of each settlement
    // row.
    const std::optional<qint64> docNo = DocumentStore::parseDocNo(doc.docNo);
    const QVariant docNoValue = docNo ? QVariant(*docNo) : QVariant();
    const QString date = isoDate(doc.date);
    auto c = [&out](const char* column, const QVariant& value) {
        out.header << ColumnValue{QString::fromLatin1(column), value};
    };
    c("DocNo", docNoValue);
    c("TranDate", date);
    c("DueDate", date);
    c("Nature", kind.nature);
    c("EmpID", doc.empId.value_or(0));
    c("Desc", text(doc.desc));
    c("TranType", kind.tranType);
    // The cheque number and date, the names and the codes go into the columns from which
    // fromLoaded reads them; a column changed here must be changed there too.
    c("D1", text(doc.chqNo));
    c("D1Date", text(doc.chqDt));
    c("D2", QStringLiteral(""));
    c("D2Date", QStringLiteral(""));
    c("partycode", code(doc.partyCode));
    c("partycode2", code(doc.bankCode));
    c("text1", text(doc.partyName));
    c("text2", text(doc.bankName));
    c("text3", nature(doc));
    c("text4", receipt ? text(doc.chqBank) : QStringLiteral(""));
    for (const char* unused : {"text5", "text6", "text7"})
        c(unused, QStringLiteral(""));
    c("text8", settledList(doc));
    for (const char* unused : {"text9", "text10", "text11", "text12"})
        c(unused, QStringLiteral(""));
    c("Numeric1", 0.0);
    c("Numeric2", 0.0);
    c("Discount", t.disc);
    c("Tax1", 0.0);
    c("Tax2", 0.0);
    // Some figures sit in columns named for something else: advance adjusted in AdditionalTax,
    // withholding tax in carriage, the new advance in Balance. tramount is what the party's
    // account takes, Received the cash or cheque part.
    c("AdditionalTax", t.advAdj);
    c("carriage", t.whTax);
    c("tramount", t.amt2Party);
    c("Received", t.amt);
    c("Balance", t.advance);
    c("WordsAmt", t.wordsAmt);
    c("LocationFrom", 0);
    c("LocationTo", 0);
    PostingValues::closeHeader(out, ctx, now, doc.cancelled);

    // Settlement rows are the document's lines: a loaded row keeps its Serial on every save.
    // A cancelled document keeps them too; the open-invoice rule skips them by its Cancel.
    LineTable rows{kind.agingTable, QStringLiteral("Serial"), QString(), {}};
    for (const R& row : doc.rows) {
        if (!doc.namesInvoice(row))
            continue;
        DocumentLine line;
        // 0 for a row added in the grid.
        line.id = row.serial;
        ColumnValues& v = line.values;
        if (receipt) {
            v << ColumnValue{QStringLiteral("DocNo"), whole(row[R::InvoiceNo])};
        } else {
            v << ColumnValue{QStringLiteral("DocNo"), whole(row[R::DocNo])}
              << ColumnValue{QStringLiteral("VendorInvNo"), text(row[R::InvoiceNo].toString().trimmed())};
        }
        // A blank rate is stored as NULL and not as 0, so the cell is empty again after a load.
        const std::optional<double> rate = Amount::read(row[R::WHTaxRt]);
        // DocNo and TranDate belong to the settled invoice, DocNo2 and TranDate2 to this document.
        // PartyCode is taken from the document, not from the row's cell; the foreignRow check has
        // already refused rows where the two differ.
        v << ColumnValue{QStringLiteral("TranDate"), isoDate(row[R::InvoiceDate].toDate())}
          << ColumnValue{QStringLiteral("DocNo2"), docNoValue}
          << ColumnValue{QStringLiteral("TranDate2"), date}
          << ColumnValue{QStringLiteral("PartyCode"), code(doc.partyCode)}
          << ColumnValue{QStringLiteral("TranType"), kind.tranType}
          << ColumnValue{QStringLiteral("TrAmount"), 0.0} << ColumnValue{QStringLiteral("Return"), 0.0}
          << ColumnValue{QStringLiteral("Payment"), cents(row, R::Payment)}
          << ColumnValue{QStringLiteral("WHTaxRt"), rate ? QVariant(*rate) : QVariant()}
          << ColumnValue{QStringLiteral("WHTax"), cents(row, R::WHTax)}
          << ColumnValue{QStringLiteral("AdvAdj"), cents(row, R::AdvAdj)}
          << ColumnValue{QStringLiteral("Discount"), cents(row, R::Discount)}
          << ColumnValue{QStringLiteral("TotPayment"), cents(row, R::TotPayment)}
          << ColumnValue{QStringLiteral("FYID"), ctx.FYID};
        rows.rows << line;
        // A cancelled document settles nothing.
        if (!doc.cancelled)
            out.stillHolds << SettledGuard::stands(
                receipt ? SettledGuard::Side::Receivable : SettledGuard::Side::Payable,
                {ctx.FYID, whole(receipt ? row[R::InvoiceNo] : row[R::DocNo]).toLongLong(),
                 row[R::InvoiceDate].toDate(), code(doc.partyCode).toLongLong(),
                 receipt ? QString() : row[R::InvoiceNo].toString().trimmed()},
                kind.invoiceWord + invoiceText(doc, row) +
                    QStringLiteral(" was deleted, cancelled or changed after it was picked. Pick it again."));
    }
    out.lines = rows;
    out.postsLegs = true;
    // Uses the same totals as the header, so the party leg equals tramount and the cash or bank
    // leg equals Received.
    out.legs = legs(doc, t);
    return out;
}

} // namespace ReceiptPaymentPosting
