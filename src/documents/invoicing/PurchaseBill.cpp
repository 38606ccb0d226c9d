#include "documents/invoicing/PurchaseBill.h"

#include "money/Amount.h"

PurchaseBill PurchaseBill::fromLoaded(const LoadedDocument& doc)
{
    PurchaseBill bill;
    static_cast<SaleInvoice&>(bill) = SaleInvoice::fromLoaded(doc, moved());
    bill.discRate = QStringLiteral("0");
    return bill;
}

SaleInvoiceTotals PurchaseBill::totals(const QString& currencyName) const
{
    // No party code: the walk-in customer's rule (received = net total) is the sale's alone.
    return SaleInvoiceMath::calcTotals(lines, {QStringLiteral("0"), discount, carriage, received}, QString(),
                                       currencyName);
}

bool PurchaseBill::isCashVendor() const
{
    const std::optional<double> code = Amount::read(partyCode);
    return code && *code == double(CashVendor);
}
