#pragma once

#include "documents/common/DocumentWindow.h"
#include "documents/sales/SaleInvoice.h"
#include "documents/sales/SaleInvoiceMath.h"
#include "documents/sales/SaleInvoicePrint.h"

#include <optional>

class AccountPicker;
class DocNoEdit;
class ItemPickList;
class LineGrid;
class MatchCombo;
class MoneyEdit;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StockPanel;

// The sale invoice window (type 32): the document shell with the invoice's header, its
// 14-column line grid with the item pick list and stock panel, the customer and income-account
// pickers and the totals panel. The figures, checks and posting are the sale invoice logic's.
class SaleInvoicesSimple : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr int TranType = 32;
    static constexpr int BlankRows = 200;

    explicit SaleInvoicesSimple(AppContext& ctx, QWidget* parent = nullptr);
    ~SaleInvoicesSimple() override;

    static Params invoiceParams();

    // Recomputes one line (its quantity, gross, discount and net), then every total.
    void CalcLine(int line);
    // Recomputes every total from the lines and the totals boxes.
    void CalcTotals();
    // Shows the customer's balance of the year in PartyBal.
    void ShowPartyBalance();

    double PartyBalAmt = 0;
    double PartyCreditLimit = 0;

    // The invoice as the window shows it.
    SaleInvoice invoice() const;
    const SaleInvoiceTotals& totals() const { return m_totals; }
    // The header and totals boxes as the invoice layouts read them.
    SaleInvoicePrint::Shown shown() const;

protected:
    void printDocument() override;
    void clearDocument(qint64 nextDocNo) override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printVoucher() override;

private:
    void buildHeader();
    void buildGrid();
    void buildTotals();
    void buildButtons();
    void fillLists();

    void putItem(int line, int itemRow, const class Recordset& items);
    void afterCellUpdate(int line, int column);
    void customerLooked(int chartRow, bool found, bool chartRead);
    void incomeLooked(int chartRow, bool found, bool chartRead);
    void showStockInfo(const QString& itemCode);
    void rateEdited();
    void lookUpOrderDate();
    void newCustomer();
    void newItem();
    void printSettings();

    QVector<SaleInvoiceLine> gridLines() const;

    std::optional<SaleInvoice::Stored> m_stored;
    SaleInvoiceTotals m_totals;
    bool m_calculating = false;

    DocNoEdit* m_docNo = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_d1 = nullptr;
    QLineEdit* m_d1Date = nullptr;
    QLineEdit* m_d2 = nullptr;
    QLineEdit* m_d2Date = nullptr;
    QLineEdit* m_incomeCode = nullptr;
    QLineEdit* m_incomeName = nullptr;
    QGroupBox* m_customer = nullptr;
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

    MoneyEdit* m_discRate = nullptr;
    MoneyEdit* m_discount = nullptr;
    QLineEdit* m_gTotal = nullptr;
    MoneyEdit* m_carriage = nullptr;
    QLineEdit* m_netTotal = nullptr;
    MoneyEdit* m_received = nullptr;
    QLineEdit* m_balance = nullptr;

    QPushButton* m_print = nullptr;
    QPushButton* m_voucher = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_newCustomer = nullptr;
    QPushButton* m_newItem = nullptr;
    QPushButton* m_convert = nullptr;
};
