#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/common/ValidationChain.h"
#include "documents/invoicing/OrderChallan.h"

#include <QDateTime>

class Database;
class DocumentStore;
struct AppContext;

// Saving a sale order, a delivery challan or a purchase order: no ledger legs and no open-invoice row. A
// challan's lines carry StockOut like a sale's; whether they move stock is decided where stock
// is read (the stock-moving set), never here.
namespace OrderChallanPosting {

// The header columns and the item lines (blank lines dropped) of a checked document.
PostedDocument post(const OrderChallan& doc, const AppContext& ctx, bool adding, const QDateTime& now);

// "sale order", "delivery challan" or "purchase order".
QString noun(int tranType);

// The checks of a save, in order: the shared opening checks, then the order's reference,
// customer, employee and credit days, or the challan's customer and location; the items, at least one.
ValidationChain chain(const OrderChallan& doc, const AppContext& ctx, const DocumentStore& store);

// The terms and conditions every new purchase order starts with (businessinfo.termspo).
QString defaultTerms(const Database& db);
void setDefaultTerms(const Database& db, const QString& terms);

} // namespace OrderChallanPosting
