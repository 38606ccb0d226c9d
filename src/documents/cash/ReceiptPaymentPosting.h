#pragma once

#include "documents/cash/ReceiptPayment.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"

#include <QDateTime>

struct AppContext;

namespace ReceiptPaymentPosting {

// Where a receipt or payment keeps its settlement rows: the store loads them as the
// document's lines and keeps their keys on every save.
DocumentStore::Lines lines(ReceiptPayment::Mode mode);

// The settled-invoice list: each settled invoice's number followed by ", ".
QString settledList(const ReceiptPayment& doc);
// "Cash" for a cash account (its code begins 100), "Cheque" for any other.
QString nature(const ReceiptPayment& doc);
// The amount note: "Chq Rec Rs.500.00, WHT Rs.35.00" (figures other than the amount only when
// not zero).
QString amountNote(const ReceiptPayment& doc, const ReceiptPaymentTotals& totals);

// The ledger legs in their order. A receipt debits the cash or bank account and credits the
// customer; a payment debits the vendor and credits the cash or bank account. Withholding tax,
// advance adjusted and discount go to the side their sign gives, so the legs always balance.
QList<Leg> legs(const ReceiptPayment& doc, const ReceiptPaymentTotals& totals);

// What a checked document writes: header, settlement rows (rows naming no invoice dropped) and
// legs.
PostedDocument post(const ReceiptPayment& doc, const ReceiptPaymentTotals& totals, const AppContext& ctx,
                    const QDateTime& now);

} // namespace ReceiptPaymentPosting
