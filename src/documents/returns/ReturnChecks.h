#pragma once

#include "documents/common/DocumentError.h"

#include "documents/common/ValidationChain.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

class DocumentStore;
struct AppContext;

namespace ReturnChecks {

inline const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);

// The checks of a return's save, in order. The chain keeps its own copies of the return and
// totals; the store and context must outlive it.
ValidationChain chain(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals,
                      const AppContext& ctx, const DocumentStore& store);

} // namespace ReturnChecks
