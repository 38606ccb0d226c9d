#pragma once

#include "documents/common/DocumentError.h"

#include "documents/cash/ReceiptPayment.h"
#include "documents/common/ValidationChain.h"

class DocumentStore;
struct AppContext;

namespace ReceiptPaymentChecks {

// The main types of the accounts the money moves through.
inline constexpr int CashType = 100;
inline constexpr int BankType = 110;

inline const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);

// The row the grid moves to when rows settle another party's invoices: the first row holding
// the invoice of the last such row; nullopt when every row is the party's.
std::optional<int> foreignRow(const ReceiptPayment& doc);
// The first row that carries amounts but names no invoice; nullopt when there is none.
std::optional<int> rowWithoutInvoice(const ReceiptPayment& doc);
// The first row with a negative figure or deductions above its total; nullopt when none.
std::optional<int> rowOutOfRange(const ReceiptPayment& doc);
// The row the grid moves to after a refusal of the rows, in the order the checks run.
std::optional<int> refusedRow(const ReceiptPayment& doc);

inline const QString NoValueMessage = QStringLiteral("Transaction must have some value greater than 0.");

// The checks of a save, in order: duplicate number, date before and after the year, number not
// numeric, party, cash or bank account (both confirmed in the chart), employee, rows of another
// party, rows without an invoice, rows out of range, nothing credited to the party. The chain
// keeps its own copy of the document; the store and the context's connection must outlive it.
ValidationChain chain(const ReceiptPayment& doc, const AppContext& ctx, const DocumentStore& store);

} // namespace ReceiptPaymentChecks
