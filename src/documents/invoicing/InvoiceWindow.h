#pragma once

#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentWindow.h"
#include "documents/common/MoneyEdit.h"
#include "documents/common/StockPanel.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

class AccountPicker;
class ItemPickList;
class LineGrid;
class MatchCombo;
class QFormLayout;
class QGroupBox;
class QPushButton;

// The window shape sale invoices and purchase bills share: a header with a party and an
// account picked from the chart, the 14-column item grid with its pick list and stock panel,
// the line totals, the money boxes and the amount in words. A document names what differs in
// its Shape and adds its own boxes, buttons and figures.
class InvoiceWindow : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr int BlankRows = 200;
    static constexpr int SaleInvoiceType = 32;

    ~InvoiceWindow() override;

    // Recomputes every total from the lines and the money boxes.
    void CalcTotals();
    // Shows the party's balance of the year in PartyBal.
    void ShowPartyBalance();

    double PartyBalAmt = 0;

    const SaleInvoiceTotals& totals() const { return m_totals; }

protected:
    struct Shape
    {
        QString partyCaption;   // "Customer", "Vendor"
        QString partyFrameName; // "CustomerFrame"
        int partyType = 0;      // main type offered by the party's pick list
        QString accountCaption; // "Income Account"
        int accountType = 0;
        QString defaultAccount;
        QString d1Caption, d2Caption;
        QString moved; // StockFlow column of the quantity moved
        InvoiceGrid::ItemFields prices;
        QString priceCaption; // "Sale Price ", before the currency symbol
        QVector<StockPanel::HistoryColumn> history;
    };
    // The sale invoice's and the purchase bill's shapes; orders, challans and purchase orders start
    // from them.
    static Shape saleShape();
    static Shape purchaseShape();

    InvoiceWindow(Params params, Shape shape, AppContext& ctx, QWidget* parent = nullptr);

    // Builds the header, the grid with its totals row, and the row that holds the amount in
    // words; the document puts its money boxes into the returned form.
    QFormLayout* build();
    // The six money boxes, created in the frame, each recomputing the totals when changed.
    void createMoneyBoxes(QWidget* frame);
    QPushButton* addButton(const QString& name, const QString& caption);

    void clearDocument(qint64 nextDocNo) override;
    QStringList ownAccounts() const override;
    void showDocument(const LoadedDocument& doc) override;
    void printVoucher() override;
    // Deleting a document that a conversion made, or made one from, follows its links.
    Linked deleteLinked() override;

    // The figures of the boxes and lines as they stand.
    virtual SaleInvoiceTotals computeTotals() const = 0;
    // Boxes of the document's own that follow the totals.
    virtual void showOwnTotals(const SaleInvoiceTotals&) {}
    // Resets (clearing) or fills (loading) the document's own boxes; signals are blocked.
    virtual void clearOwn() {}
    virtual void showOwn(const SaleInvoice&) {}
    // The party code was looked up in the cached chart (row -1 when not found).
    virtual void partyLooked(int chartRow, bool found, bool chartRead) = 0;
    // The stock panel's history and last price for the item.
    virtual void stockHistory(StockPanel::Info& info, const QString& itemCode) = 0;

    // The party's name, address, telephone and credit days from the cached chart's row; emptied
    // when the code was not found.
    void fillParty(int chartRow, bool found);
    // The stock panel's history of a sale document: the item's sale invoices to the customer
    // (any customer when none is chosen), the last price the latest of them.
    void saleHistory(StockPanel::Info& info, const QString& itemCode);
    // Leaving the customer's order reference: the date of this year's sale order that carries it.
    void lookUpOrderDate();

    // The header, lines and money boxes as the window shows them.
    void collect(SaleInvoice& doc) const;
    // The header texts every printed document of this shape takes, into its own Shown.
    template <class Shown> void fillHeaderShown(Shown& s) const
    {
        s.docNo = m_docNo->text();
        s.date = m_date->date();
        s.partyName = m_partyName->text();
        s.partyAddress = m_partyAddress->toPlainText();
        s.partyTel = m_partyTel->text();
        s.terms = m_terms->text();
        s.d1 = m_d1->text();
        s.d1Date = m_d1Date->text();
        s.words = m_words->text();
        s.cancelled = m_cancelled->isChecked();
    }
    // Those and the money boxes.
    template <class Shown> void fillShown(Shown& s) const
    {
        fillHeaderShown(s);
        s.d2 = m_d2->text();
        s.d2Date = m_d2Date->text();
        s.discount = m_discount->text();
        s.gTotal = m_gTotal->text();
        s.carriage = m_carriage->text();
        s.netTotal = m_netTotal->text();
        s.balance = m_balance->text();
    }
    static QString text(const QVariant& v);

    std::optional<SaleInvoice::Stored> m_stored;
    SaleInvoiceTotals m_totals;

    DocNoEdit* m_docNo = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_d1 = nullptr;
    QLineEdit* m_d1Date = nullptr;
    QLineEdit* m_d2 = nullptr;
    QLineEdit* m_d2Date = nullptr;
    QLineEdit* m_incomeCode = nullptr;
    QLineEdit* m_incomeName = nullptr;
    QGroupBox* m_party = nullptr;
    QLineEdit* m_partyCode = nullptr;
    QLineEdit* m_partyName = nullptr;
    QPlainTextEdit* m_partyAddress = nullptr;
    QLineEdit* m_partyTel = nullptr;
    QLineEdit* m_partyBal = nullptr;
    QLineEdit* m_terms = nullptr;
    MatchCombo* m_employees = nullptr;
    MatchCombo* m_locations = nullptr;
    QPlainTextEdit* m_desc = nullptr;
    QCheckBox* m_cancelled = nullptr;
    QLabel* m_words = nullptr;

    LineGrid* m_grid = nullptr;
    ItemPickList* m_itemList = nullptr;
    StockPanel* m_stockPanel = nullptr;
    AccountPicker* m_accounts = nullptr;

    QLineEdit* m_tCtn = nullptr;
    QLineEdit* m_tBonus = nullptr;
    QLineEdit* m_tQty = nullptr;
    QLineEdit* m_grTot = nullptr;
    QLineEdit* m_disc = nullptr;
    QLineEdit* m_tExc = nullptr;

    MoneyEdit* m_discount = nullptr;
    QLineEdit* m_gTotal = nullptr;
    MoneyEdit* m_carriage = nullptr;
    QLineEdit* m_netTotal = nullptr;
    MoneyEdit* m_received = nullptr;
    QLineEdit* m_balance = nullptr;

private:
    void buildHeader();
    void buildGrid();
    void fillLists();
    void accountLooked(int chartRow, bool found, bool chartRead);
    void showStockInfo(const QString& itemCode);

    Shape m_shape;
    bool m_calculating = false;
};
