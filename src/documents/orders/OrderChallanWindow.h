#pragma once

#include "documents/invoicing/ConvertAction.h"
#include "documents/invoicing/InvoiceWindow.h"
#include "documents/invoicing/OrderChallan.h"
#include "documents/orders/OrderChallanPrint.h"

#include <map>

// The sale order, delivery challan and purchase order windows: the invoice window without money
// boxes or ledger, with the order's or the challan's own boxes and conversion buttons.
class OrderChallanWindow : public InvoiceWindow
{
    Q_OBJECT
public:
    ~OrderChallanWindow() override;

    bool isChallan() const { return m_type == OrderChallan::ChallanType; }
    bool isPurchaseOrder() const { return m_type == OrderChallan::PurchaseOrderType; }
    // The document as the window shows it.
    OrderChallan document() const;
    // The boxes as the layouts read them.
    OrderChallanPrint::Shown shown() const;

protected:
    OrderChallanWindow(int tranType, AppContext& ctx, QWidget* parent);

    void clearDocument(qint64 nextDocNo) override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    ValidationChain deleteChecks() override;
    PostedDocument postDocument() override;
    void documentSaved(const SaveResult& saved) override;
    void printDocument() override;
    void convertDocument() override;
    SaleInvoiceTotals computeTotals() const override;
    void partyLooked(int chartRow, bool found, bool chartRead) override;
    void stockHistory(StockPanel::Info& info, const QString& itemCode) override;

private:
    static Shape windowShape(int type);
    void hideInvoiceParts();
    void buildOwnBoxes();
    void buildButtons();
    void convertWith(Conversion::Kind kind);

    int m_type;
    QLineEdit* m_dcNo = nullptr;
    QLineEdit* m_invoiceNo = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_driver = nullptr;
    QPlainTextEdit* m_conditions = nullptr;
    std::map<Conversion::Kind, ConvertAction> m_conversions;
    std::optional<Conversion::Kind> m_converting;
};

// Sale orders (type 93).
class SaleOrders : public OrderChallanWindow
{
    Q_OBJECT
public:
    explicit SaleOrders(AppContext& ctx, QWidget* parent = nullptr);
};

// Purchase orders (type 92).
class PurchaseOrders : public OrderChallanWindow
{
    Q_OBJECT
public:
    explicit PurchaseOrders(AppContext& ctx, QWidget* parent = nullptr);
};

// Delivery challans (type 94).
class DeliveryChallans : public OrderChallanWindow
{
    Q_OBJECT
public:
    explicit DeliveryChallans(AppContext& ctx, QWidget* parent = nullptr);
};
