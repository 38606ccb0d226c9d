#pragma once

#include "data/Recordset.h"
#include "documents/cash/ReceiptPayment.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentWindow.h"
#include "documents/common/PendingQuery.h"

#include <optional>

class AccountPicker;
class AgingGrid;
class MoneyEdit;
class QLabel;
class QLineEdit;

// Customer receipts (BankReceipts, type 38) and vendor payments (BankPayments, type 28): a party
// and a cash or bank account, the settlement grid of the party's open invoices or bills, an
// advance, and the totals the cash or cheque and the party's account take.
class CashWindow : public DocumentWindow
{
    Q_OBJECT
public:
    using Mode = ReceiptPayment::Mode;

    CashWindow(Mode mode, AppContext& ctx, QWidget* parent = nullptr);
    ~CashWindow() override;

    static Params paramsFor(Mode mode);

    // Recomputes the total boxes and the amount in words from the rows and the advance.
    void TotalValue2();

    // The document as the window shows it.
    ReceiptPayment document() const;
    AgingGrid* grid() const { return m_grid; }
    // The party's open invoices, read when first searched: loading a document shows none of them.
    const Recordset& pending() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    QStringList ownAccounts() const override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    void printVoucher() override;
    void focusControl(const QString& objectName) override;

private:
    void build();
    void partyLooked(int chartRow, bool found);
    void bankLooked(int chartRow, bool found);
    void openPicker();

    Mode m_mode;
    PendingQuery m_query;
    mutable Recordset m_pending;
    // The party whose open invoices are still to be read into m_pending.
    mutable std::optional<qint64> m_pendingParty;
    std::optional<ReceiptPayment::Stored> m_stored;
    ReceiptPaymentTotals m_totals;

    DocumentControls::Header m_header;
    DocumentControls::CashAccount m_cash;
    QLineEdit* m_partyCode = nullptr;
    QLineEdit* m_partyName = nullptr;
    QLineEdit* m_partyBal = nullptr;
    AgingGrid* m_grid = nullptr;
    QLabel* m_f4Label = nullptr;
    MoneyEdit* m_advance = nullptr;
    QLineEdit* m_advTtl = nullptr;
    QLineEdit* m_amt = nullptr;
    QLineEdit* m_whTax = nullptr;
    QLineEdit* m_advAdj = nullptr;
    QLineEdit* m_disc = nullptr;
    QLineEdit* m_amt2Party = nullptr;
    QLabel* m_words = nullptr;
    AccountPicker* m_accounts = nullptr;
};
