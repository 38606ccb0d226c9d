#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/PurchaseBill.h"

#include <QDateTime>

struct AppContext;

namespace PurchaseBillPosting {

inline constexpr qint64 CashInHand = 10001001;
inline constexpr qint64 CarriageInwards = 50001004;
inline constexpr qint64 DiscountsReceived = 50001007;

// The ledger legs, in their order: expense, discounts received, carriage, vendor, amount paid.
// The discounts leg also takes the rounding of the gross total to whole units, so the legs
// always balance.
QList<Leg> legs(const PurchaseBill& bill, const SaleInvoiceTotals& totals);
// What a checked bill writes: header, lines entering stock, legs and the AgingCr open-bill row
// (none when cancelled).
PostedDocument post(const PurchaseBill& bill, const SaleInvoiceTotals& totals, const AppContext& ctx,
                    bool adding, const QDateTime& now);

} // namespace PurchaseBillPosting
