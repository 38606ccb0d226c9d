#pragma once

#include "documents/opening/OpeningStore.h"

#include <QMap>
#include <QWidget>

#include <optional>

class AccountGrid;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// "Accounts Opening Balances": the account lines of the year-opening transaction. The open
// invoices and bills typed in the parties' dialogs are kept here until Save, which writes them
// with the lines in one transaction.
class OpeningBalancesAcc : public QWidget
{
    Q_OBJECT
public:
    enum Column { AccCode, AccName, Desc, Debit, Credit };
    static constexpr int SpareLines = 500;

    explicit OpeningBalancesAcc(AppContext& ctx, QWidget* parent = nullptr);
    ~OpeningBalancesAcc() override;

    // Recomputes the debit and credit totals and the difference from all lines.
    void TotalValue();
    // Re-reads the stored lines (after an import or Cancel) and drops unsaved edits.
    void reload();
    // Writes the lines and the edited open items; false when refused or failed (said already).
    bool save();

    std::optional<qint64> tranNo() const { return m_tranNo; }
    AccountGrid* grid() const { return m_grid; }
    QList<OpeningStore::AccountLine> accountLines() const;

private:
    void openItems(OpeningStore::Side side);
    void printList();
    void find(bool fromStart);
    void setButtonsEnabled(bool on);

    AppContext& m_ctx;
    std::optional<qint64> m_tranNo;
    int m_accountCount = 0;
    AccountGrid* m_grid = nullptr;
    QLineEdit* m_tranNoBox = nullptr;
    QLineEdit* m_dTot = nullptr;
    QLineEdit* m_cTot = nullptr;
    QLabel* m_diff = nullptr;
    QLineEdit* m_search = nullptr;
    QList<QPushButton*> m_buttons;
    // Open items edited in the dialogs since the last save, by side and party.
    QMap<QPair<int, qint64>, OpeningStore::PartyItems> m_parties;
};
