#pragma once

#include "documents/cash/PettyVoucher.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentWindow.h"

class AccountGrid;
class AccountPicker;
class QLabel;
class QLineEdit;

// Petty receipts (CashReceipts, type 39) and petty payments (CashPayments, type 29): one cash or
// bank account with its balance and the cheque's details, and up to 100 lines on any accounts
// in the journal's account grid, whose total the cash or bank account takes on the other side.
class PettyCashWindow : public DocumentWindow
{
    Q_OBJECT
public:
    using Mode = PettyVoucher::Mode;
    static constexpr int Rows = 100;
    enum Column { AccCode, AccName, Desc, Amount };

    PettyCashWindow(Mode mode, AppContext& ctx, QWidget* parent = nullptr);
    ~PettyCashWindow() override;

    static Params paramsFor(Mode mode);

    // Recomputes the total and the amount in words from the lines.
    void CalcTotals();

    // The voucher as the window shows it.
    PettyVoucher voucher() const;
    AccountGrid* grid() const { return m_grid; }

protected:
    void clearDocument(qint64 nextDocNo) override;
    QStringList ownAccounts() const override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    void printVoucher() override;

private:
    void buildHeader();
    void buildCashBox();
    void buildLines();
    void buildButtons();
    void bankLooked(int lookup, int chartRow);

    Mode m_mode;

    DocumentControls::Header m_header;
    DocumentControls::CashAccount m_cash;
    AccountGrid* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
    QLabel* m_words = nullptr;
    AccountPicker* m_accounts = nullptr;
};
