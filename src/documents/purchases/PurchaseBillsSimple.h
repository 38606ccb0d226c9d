#pragma once

#include "documents/common/DocumentWindow.h"
#include "documents/purchases/PurchaseBill.h"
#include "documents/purchases/PurchaseBillPrint.h"

#include <optional>

class AccountPicker;
class DocNoEdit;
class ItemPickList;
class LineGrid;
class MatchCombo;
class MoneyEdit;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StockPanel;

// The purchase bill window (type 22): the document shell with the bill's header, the shared
// 14-column item grid priced at purchase prices, the vendor and expense-account pickers and the
// totals. The figures, checks and posting are the purchase bill logic's.
class PurchaseBillsSimple : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr int TranType = PurchaseBill::TranType;
    static constexpr int BlankRows = 200;

    explicit PurchaseBillsSimple(AppContext& ctx, QWidget* parent = nullptr);
    ~PurchaseBillsSimple() override;

    static Params billParams();

    // Recomputes every total from the lines and the money boxes.
    void CalcTotals();
    // Shows the vendor's balance of the year in PartyBal.
    void ShowPartyBalance();

    // The bill as the window shows it.
    PurchaseBill bill() const;
    const SaleInvoiceTotals& totals() const { return m_totals; }
    // The header and totals boxes as the bill layout reads them.
    PurchaseBillPrint::Shown shown() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    void printVoucher() override;

private:
    void buildHeader();
    void buildGrid();
    void buildTotals();
    void buildButtons();
    void fillLists();

    void vendorLooked(int chartRow, bool found, bool chartRead);
    void expenseLooked(int chartRow, bool found, bool chartRead);
    void showStockInfo(const QString& itemCode);
    void lookUpOrderDate();

    std::optional<SaleInvoice::Stored> m_stored;
    SaleInvoiceTotals m_totals;
    bool m_calculating = false;

    DocNoEdit* m_docNo = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_d1 = nullptr;
    QLineEdit* m_d1Date = nullptr;
    QLineEdit* m_d2 = nullptr;
    QLineEdit* m_d2Date = nullptr;
    QLineEdit* m_expenseCode = nullptr;
    QLineEdit* m_expenseName = nullptr;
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

    QPushButton* m_print = nullptr;
    QPushButton* m_voucher = nullptr;
};
