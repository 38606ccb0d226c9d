#pragma once

#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentWindow.h"
#include "documents/journal/JournalVoucher.h"

class AccountGrid;
class ItemPickList;
class LineGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The general journal window (type 41): the document shell with the voucher's header, its
// five-column grid of ledger lines with the account pick list, and the debit and credit totals
// with the difference and the amount in words.
class GeneralJournal : public DocumentWindow
{
    Q_OBJECT
public:
    static constexpr int BlankRows = 200;
    enum Column { AccCode, AccName, Desc, Debit, Credit };

    explicit GeneralJournal(AppContext& ctx, QWidget* parent = nullptr);
    ~GeneralJournal() override;

    static Params journalParams();

    // Recomputes the totals, the difference and the amount in words from the lines.
    void CalcTotals();

    // The voucher as the window shows it.
    JournalVoucher voucher() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printVoucher() override;
    void focusControl(const QString& objectName) override;

private:
    void buildHeader();
    void buildGrid();
    void buildTotals();
    void buildButtons();
    void newAccount();

    DocumentControls::Header m_header;
    AccountGrid* m_grid = nullptr;
    ItemPickList* m_accountList = nullptr;
    QLineEdit* m_dTot = nullptr;
    QLineEdit* m_cTot = nullptr;
    QLabel* m_diff = nullptr;
    QLabel* m_words = nullptr;
    QPushButton* m_newAccount = nullptr;
    QPushButton* m_voucher = nullptr;
};
