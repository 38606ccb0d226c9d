#pragma once

#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

// A purchase bill has the sale invoice's shape: the header's account (incomeCode, incomeName) is
// the expense account debited, the party is the vendor credited, column 4 of a line holds the
// quantity entering stock, and there is no bill discount rate (discRate stays "0").
using PurchaseBillLine = SaleInvoiceLine;

// The retail or cash purchase vendor: paid in full, never left with a balance.
inline constexpr qint64 CashVendor = 21001001;

struct PurchaseBill : SaleInvoice
{
    static constexpr int TranType = 22;
    // The StockFlow column of the quantity entering stock.
    static QString moved() { return QStringLiteral("StockIn"); }

    static PurchaseBill fromLoaded(const LoadedDocument& doc);

    // The figures the window shows: the invoice's line and totals arithmetic, the amount paid
    // as typed whatever the vendor.
    SaleInvoiceTotals totals(const QString& currencyName) const;
    bool isCashVendor() const;
};
