#pragma once

#include "documents/opening/OpeningStore.h"
#include "documents/opening/OpeningWindow.h"

#include <QMap>

class AccountGrid;
class QLabel;

// "Accounts Opening Balances": the account lines of the year-opening transaction. The open
// invoices and bills typed in the parties' dialogs are kept here until Save, which writes them
// with the lines in one transaction.
class OpeningBalancesAcc : public OpeningWindow
{
    Q_OBJECT
public:
    enum Column { AccCode, AccName, Desc, Debit, Credit };
    static constexpr int SpareLines = 500;

    explicit OpeningBalancesAcc(AppContext& ctx, QWidget* parent = nullptr);

    // Recomputes the debit and credit totals and the difference from all lines.
    void TotalValue();
    void reload(Lines shown = Lines::WithBlanks) override;
    bool save() override;

    AccountGrid* grid() const { return m_grid; }
    QList<OpeningStore::AccountLine> accountLines() const;

private:
    void openItems(OpeningStore::Side side);
    // The debit (less any credit) the lines give Opening Inventory.
    double openingInventory() const;
    // Reads the opening stock's value again and shows it beside Opening Inventory's.
    void showStockValue();

    int m_accountCount = 0;
    AccountGrid* m_grid = nullptr;
    QLineEdit* m_dTot = nullptr;
    QLineEdit* m_cTot = nullptr;
    QLabel* m_diff = nullptr;
    QLabel* m_stock = nullptr;
    double m_stockValue = 0;
    // Open items edited in the dialogs since the last save, by side and party.
    QMap<QPair<int, qint64>, OpeningStore::PartyItems> m_parties;
};
