#pragma once

#include "documents/invoicing/InvoiceWindow.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/returns/ReturnPrint.h"

// The sale return (credit note, type 35) and purchase return (debit note, type 25) windows: one
// window on the invoice window's shape, its side naming what differs. The figures, checks and
// posting are the return logic's.
class ReturnWindow : public InvoiceWindow
{
    Q_OBJECT
public:
    ReturnWindow(const ReturnSide& side, AppContext& ctx, QWidget* parent = nullptr);
    ~ReturnWindow() override;

    static Params returnParams(const ReturnSide& side);
    static Shape returnShape(const ReturnSide& side);

    // The return as the window shows it.
    SaleInvoice document() const;
    // The header and totals boxes as the note's layout reads them.
    ReturnPrint::Shown shown() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    SaleInvoiceTotals computeTotals() const override;
    void showOwn(const SaleInvoice& doc) override;
    void partyLooked(int chartRow, bool found, bool chartRead) override;
    void stockHistory(StockPanel::Info& info, const QString& itemCode) override;

private:
    // Leaving the reference box: the returned invoice's (bill's) date, and a bill's vendor number.
    void lookUpReturned();
    // Leaving the vendor's number: the dates of the bill of the purchase number carrying it (all
    // bills carried from the opening balances have purchase number 1).
    void lookUpVendorNo();

    const ReturnSide& m_side;
};
