#pragma once

#include "documents/invoicing/ConvertAction.h"
#include "documents/invoicing/InvoiceWindow.h"
#include "documents/sales/SaleInvoicePrint.h"

class QFormLayout;

// The sale invoice window (type 32): the document shell with the invoice's header, its
// 14-column line grid with the item pick list and stock panel, the customer and income-account
// pickers and the totals panel. The figures, checks and posting are the sale invoice logic's.
class SaleInvoicesSimple : public InvoiceWindow
{
    Q_OBJECT
public:
    static constexpr int TranType = 32;

    explicit SaleInvoicesSimple(AppContext& ctx, QWidget* parent = nullptr);
    ~SaleInvoicesSimple() override;

    static Params invoiceParams();

    // Recomputes one line (its quantity, gross, discount and net), then every total.
    void CalcLine(int line);

    double PartyCreditLimit = 0;

    // The invoice as the window shows it.
    SaleInvoice invoice() const;
    // The header and totals boxes as the invoice layouts read them.
    SaleInvoicePrint::Shown shown() const;

protected:
    void printDocument() override;
    ValidationChain checks() override;
    ValidationChain deleteChecks() override;
    PostedDocument postDocument() override;
    void documentSaved(const SaveResult& saved) override;
    void convertDocument() override;
    SaleInvoiceTotals computeTotals() const override;
    void showOwnTotals(const SaleInvoiceTotals& t) override;
    void clearOwn() override;
    void showOwn(const SaleInvoice& inv) override;
    void partyLooked(int chartRow, bool found, bool chartRead) override;
    void stockHistory(StockPanel::Info& info, const QString& itemCode) override;

private:
    void buildTotals(QFormLayout* form);
    void buildButtons();

    void rateEdited();
    void newCustomer();
    void newItem();
    void printSettings();

    QVector<SaleInvoiceLine> gridLines() const;

    MoneyEdit* m_discRate = nullptr;

    QPushButton* m_print = nullptr;
    QPushButton* m_voucher = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_newCustomer = nullptr;
    QPushButton* m_newItem = nullptr;
    QPushButton* m_convert = nullptr;
    ConvertAction m_toChallan{Conversion::Kind::InvoiceToChallan};
};
