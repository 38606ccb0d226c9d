#pragma once

#include "documents/cash/ReceiptPayment.h"
#include "documents/common/ValidationChain.h"

class DocumentStore;
struct AppContext;

namespace ReceiptPaymentChecks {

inline const QString DuplicateMessage =
    QStringLiteral("This Serial No. already exists. Saving this would create duplicate values.");

// The row the grid moves to when rows settle another party's invoices: the first row holding
// the invoice of the last such row; nullopt when every row is the party's.
std::optional<int> foreignRow(const ReceiptPayment& doc);
// The first row that carries amounts but names no invoice; nullopt when there is none.
std::optional<int> rowWithoutInvoice(const ReceiptPayment& doc);

// The checks of a save, in order: duplicate number, date before and after the year, number not
// numeric, party, cash or bank account, employee, rows of another party, rows without an
// invoice. The chain keeps its own copy of the document; the store must outlive it.
ValidationChain chain(const ReceiptPayment& doc, const AppContext& ctx, const DocumentStore& store);

} // namespace ReceiptPaymentChecks
