#pragma once

#include "documents/common/DocumentError.h"

#include "documents/common/ValidationChain.h"
#include "documents/invoicing/PurchaseBill.h"

class DocumentStore;
struct AppContext;

namespace PurchaseBillChecks {

inline const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);

// The checks of a purchase bill's save, in order. The chain keeps its own copies of the bill and
// totals; the store and context must outlive it.
ValidationChain chain(const PurchaseBill& bill, const SaleInvoiceTotals& totals, const AppContext& ctx,
                      const DocumentStore& store);

} // namespace PurchaseBillChecks
