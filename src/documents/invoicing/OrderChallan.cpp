/*
 * Rebuilds a saved order, challan or purchase order from its header and lines, and sums it with
 * the sale invoice's arithmetic. The type in the header decides which stock column the line
 * quantities are read from, so it is read first.
 */
#include "documents/invoicing/OrderChallan.h"

#include "documents/common/AmountInWords.h"
#include "documents/common/DocumentStore.h"

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

OrderChallan OrderChallan::fromLoaded(const LoadedDocument& doc)
{
    OrderChallan out;
    const Recordset& h = doc.header;
    out.tranType = h.value("TranType").toInt();
    const int type = out.tranType;
    // This replaces only the SaleInvoice part of out. The text columns that carry links, vehicle
    // and driver or conditions are read separately below.
    static_cast<SaleInvoice&>(out) = SaleInvoice::fromLoaded(doc, moved(type));
    out.tranType = type;
    out.dcNo = text(h.value("text9"));
    out.invoiceNo = text(h.value("text10"));
    out.vehicle = text(h.value("text7"));
    (out.isPurchaseOrder() ? out.conditions : out.driver) = text(h.value("text8"));
    out.convertedAt = text(h.value("text6"));
    return out;
}

SaleInvoiceTotals OrderChallan::totals() const
{
    // No discount, carriage or receipt: the figures are the lines' sums.
    SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(
        lines, {QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")},
        QString(), QString());
    t.wordsAmt = amountInWords(t.tExc) + QStringLiteral(" only.");
    return t;
}
