#pragma once

#include "documents/invoicing/InvoiceWindow.h"
#include "documents/invoicing/PurchaseBill.h"
#include "documents/purchases/PurchaseBillPrint.h"

// The purchase bill window (type 22): the invoice window's shape with a vendor and an expense
// account, the item grid priced at purchase prices and the stock entering the bill's location.
// The figures, checks and posting are the purchase bill logic's.
class PurchaseBillsSimple : public InvoiceWindow
{
    Q_OBJECT
public:
    static constexpr int TranType = PurchaseBill::TranType;

    explicit PurchaseBillsSimple(AppContext& ctx, QWidget* parent = nullptr);
    ~PurchaseBillsSimple() override;

    static Params billParams();

    // The bill as the window shows it.
    PurchaseBill bill() const;
    // The header and totals boxes as the bill layout reads them.
    PurchaseBillPrint::Shown shown() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    ValidationChain checks() override;
    ValidationChain deleteChecks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    SaleInvoiceTotals computeTotals() const override;
    void partyLooked(int chartRow, bool found, bool chartRead) override;
    void stockHistory(StockPanel::Info& info, const QString& itemCode) override;

private:
    void lookUpOrderDate();
};
