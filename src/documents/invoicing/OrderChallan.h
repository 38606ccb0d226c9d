#pragma once

#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

// A sale order (93), a delivery challan (94) or a purchase order (92): the invoice's shape
// without money boxes or ledger. The header's account is unused; the links to the documents made
// from it or that made it are kept in their own columns.
struct OrderChallan : SaleInvoice
{
    static constexpr int PurchaseOrderType = 92;
    static constexpr int OrderType = 93;
    static constexpr int ChallanType = 94;

    int tranType = OrderType;
    QString dcNo;        // text9: the challan made from an order, the bill made from a purchase order
    QString invoiceNo;   // text10: the invoice made from it (or, on a challan, that made it)
    QString vehicle;     // text7
    QString driver;      // text8 of a challan
    QString conditions;  // text8 of a purchase order: its terms and conditions
    QString convertedAt; // text6: when a challan was made from an order

    bool isChallan() const { return tranType == ChallanType; }
    bool isPurchaseOrder() const { return tranType == PurchaseOrderType; }
    // The StockFlow column of a line's total quantity: what is ordered in, or handed out.
    static QString moved(int tranType)
    {
        return tranType == PurchaseOrderType ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
    }

    // A saved order, challan or invoice read back whole (the invoice's own columns included).
    static OrderChallan fromLoaded(const LoadedDocument& doc);

    // The line sums and the amount in words of the total value; nothing else applies.
    SaleInvoiceTotals totals() const;
};
