#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/sales/SaleInvoice.h"
#include "documents/sales/SaleInvoiceMath.h"

#include <QDateTime>

struct AppContext;

namespace SaleInvoicePosting {

inline constexpr int TranType = 32;
inline constexpr qint64 CashInHand = 10001001;
inline constexpr qint64 CarriageOutwards = 60001001;

// What a checked invoice writes: the header columns, its item lines (blank lines dropped), the
// ledger legs and the open-invoice row (none when cancelled).
PostedDocument post(const SaleInvoice& invoice, const SaleInvoiceTotals& totals, const AppContext& ctx,
                    bool adding, const QDateTime& now);
// The ledger legs alone, in their order.
QList<Leg> legs(const SaleInvoice& invoice, const SaleInvoiceTotals& totals);
// Credit days as a whole number from 0 to 3650; nullopt otherwise.
std::optional<int> creditDays(const QString& terms);

} // namespace SaleInvoicePosting
