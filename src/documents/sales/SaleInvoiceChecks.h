#pragma once

#include "documents/common/ValidationChain.h"
#include "documents/sales/SaleInvoice.h"
#include "documents/sales/SaleInvoiceMath.h"

class Database;
class DocumentStore;
struct AppContext;

namespace SaleInvoiceChecks {

inline const QString DuplicateMessage = QStringLiteral(
    "This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.");

// The checks of a sale invoice's save, in order. The chain keeps its own copies of the
// invoice and totals; the store and context must outlive it.
ValidationChain chain(const SaleInvoice& invoice, const SaleInvoiceTotals& totals, const AppContext& ctx,
                      const DocumentStore& store);

} // namespace SaleInvoiceChecks
