#pragma once

#include "documents/common/SettledGuard.h"
#include "documents/common/ValidationChain.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

class Database;
class DocumentStore;
struct AppContext;

namespace TradeChecks {

inline const QString SaleInvoiceDuplicate = QStringLiteral(
    "This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.");

// Steps every trade document shares (invoice, bill, order, challan, return, stock document). Each keeps
// its own copy of what it tests.

// An account chosen by name and code: refused unless the code is an account of the main type.
ValidationChain::Step account(const Database& db, const QString& code, const QString& name, int mainType,
                              const QString& message);
ValidationChain::Step location(std::optional<int> locationId);
// Every line's item code is read again from the chart of inventory: an item deleted since it
// was put on the line is refused (focus to the grid).
ValidationChain::Step items(const Database& db, const QVector<SaleInvoiceLine>& lines);
// An edited document of a type that returns can name keeps of each item at least what those returns
// took back (focus to the grid). Nothing to check while adding.
ValidationChain::Step returnsKept(const Database& db, int tranType, const SaleInvoice& doc);
ValidationChain::Step employee(std::optional<int> empId);
ValidationChain::Step creditDays(const QString& terms);
// What identifies an invoice (a bill also by its vendor number, d1) in its settlement rows.
SettledGuard::Identity identity(const SaleInvoice& invoice);

// The checks of a sale invoice's save, in order. The chain keeps its own copies of the
// invoice and totals; the store and context must outlive it.
ValidationChain saleInvoice(const SaleInvoice& invoice, const SaleInvoiceTotals& totals,
                            const AppContext& ctx, const DocumentStore& store);

} // namespace TradeChecks
