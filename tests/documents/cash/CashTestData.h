/*
 * Builds the accounts, settlement rows, documents and stored invoices that cash tests work on,
 * without any window. A test can put an open invoice into the database, make a receipt or payment
 * in memory, save it through totals, posting and the document store, and load it back by the
 * transaction number that save returns. Everything is inline, so several test files can include
 * it, and the functions share no state beyond the database and context passed in.
 */
#pragma once

#include "data/Database.h"
#include "documents/cash/ReceiptPayment.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/DocumentStore.h"
#include "shell/AppContext.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace CashTestData {

// Only codes. The accounts themselves must be in the database if what is being tested looks them
// up.
inline constexpr qint64 Customer = 12001002;
inline constexpr qint64 Vendor = 21001002;
inline constexpr qint64 Cash = 10001001;
inline constexpr qint64 Bank = 11001001;

// A settlement row as the grid leaves it: the payment follows the row rule.
inline SettlementRow row(const QVariant& invoiceNo, const QDate& date, qint64 party, double total,
                         double whTax = 0, double advAdj = 0, double discount = 0,
                         const QVariant& billDocNo = QVariant())
{
    using R = SettlementRow;
    // The rate cell is left unset: the tax is given as an amount, which a row may have without a
    // rate.
    R r;
    r[R::InvoiceNo] = invoiceNo;
    r[R::InvoiceDate] = date;
    r[R::TotPayment] = total;
    r[R::WHTax] = whTax;
    r[R::AdvAdj] = advAdj;
    r[R::Discount] = discount;
    // Uses the production rule rather than a sum written out here, so these rows stay in step with
    // what the grid works out. A total of 300 with a tax of 10 gives 290.
    r[R::Payment] = R::payment(total, whTax, advAdj, discount);
    r[R::PartyCode] = QString::number(party);
    // Null unless given. A payment passes the bill's own number here, as its invoiceNo is the
    // vendor's.
    r[R::DocNo] = billDocNo;
    return r;
}

// The mode picks the party, the customer for a receipt and the vendor for a payment. Rows and
// advance are not filled in, so the caller adds them before saving.
inline ReceiptPayment document(ReceiptPayment::Mode mode, const QString& docNo, const QDate& date,
                               qint64 bank = Cash)
{
    ReceiptPayment d;
    d.mode = mode;
    d.docNo = docNo;
    d.date = date;
    const bool receipt = mode == ReceiptPayment::Mode::Receipt;
    d.partyCode = QString::number(receipt ? Customer : Vendor);
    d.partyName = QStringLiteral("Alpha Traders");
    d.bankCode = QString::number(bank);
    // The name follows the code only for Cash; any other code is called City Bank.
    d.bankName = bank == Cash ? QStringLiteral("Cash in Hand") : QStringLiteral("City Bank");
    return d;
}

// Saves as the window does: totals, posting, one store write.
inline qint64 save(const Database& db, const AppContext& ctx, const ReceiptPayment& d)
{
    // The store is tied to one transaction type and one financial year, both taken from the
    // document and the context, so the context's FYID decides the year it is saved under.
    const DocumentStore store(db, d.kind().tranType, ctx.FYID, ReceiptPaymentPosting::lines(d.mode));
    const ReceiptPaymentTotals t = ReceiptPaymentTotals::of(d, ctx.CurrencyName);
    return store.save(ReceiptPaymentPosting::post(d, t, ctx, QDateTime::currentDateTime())).tranNo;
}

inline DocumentStore store(const Database& db, int fyid, ReceiptPayment::Mode mode)
{
    return DocumentStore(db, ReceiptPayment::Kind::of(mode).tranType, fyid,
                         ReceiptPaymentPosting::lines(mode));
}

// A saved receipt or payment as the window shows it after a load.
inline ReceiptPayment reload(const Database& db, int fyid, ReceiptPayment::Mode mode, qint64 tranNo)
{
    const std::optional<LoadedDocument> doc = store(db, fyid, mode).load(tranNo);
    // EXPECT and not ASSERT, since a function returning a value cannot use ASSERT. A missing
    // document is recorded as a failure and an empty one is returned, so the caller keeps running.
    EXPECT_TRUE(doc.has_value());
    return doc ? ReceiptPayment::fromLoaded(mode, *doc) : ReceiptPayment();
}

// An invoice or bill as its own document writes it: header and its open-invoice row.
inline qint64 invoice(const Database& db, int fyid, int tranType, qint64 docNo, const QDate& date,
                      qint64 party, double amount, bool cancelled = false,
                      const QString& vendorInvNo = QString())
{
    // Types 21 and 22 go to AgingCr with the vendor's number; any other type goes to AgingDr,
    // which is given no such column.
    const bool payable = tranType == 21 || tranType == 22;
    // The header is inserted first because the aging row carries its TranNo. A cancelled invoice
    // is marked on this header alone; its aging row looks like any other.
    const qint64 tranNo =
        db.insert(QStringLiteral("Transactions"),
                  {"DocNo", "TranDate", "TranType", "partycode2", "D1", "FYID", "Cancel"},
                  {docNo, date.toString(Qt::ISODate), tranType, party,
                   vendorInvNo.isNull() ? QStringLiteral("") : vendorInvNo, fyid, cancelled ? 1 : 0});
    QStringList columns = {"TranNo",   "DocNo",    "TranDate",   "PartyCode",
                           "TranType", "TrAmount", "TotPayment", "FYID"};
    // TotPayment starts at 0, so the whole amount is open until a settlement is saved against it.
    QVariantList values = {tranNo, docNo, date.toString(Qt::ISODate), party, tranType, amount, 0.0, fyid};
    if (payable) {
        columns << "VendorInvNo";
        values << vendorInvNo;
    }
    db.insert(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns, values);
    return tranNo;
}

} // namespace CashTestData
