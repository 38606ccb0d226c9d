#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/inventory/ItemLedger.h"
#include "reports/inventory/ItemLedgerPrint.h"

#include <optional>

class CodePickBox;
class LineOpener;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The item ledger window "Inventory Ledgers": one item's stock card for the
// year or a period, at one location or all, with the balance brought forward,
// the running balance of every line and the totals; prints the bin card,
// exports, and opens a line's document on a double-click or Return.
class InventoryLedgers : public ReportWindow
{
    Q_OBJECT
public:
    explicit InventoryLedgers(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the ledger for the item in the code box, the location and the
    // period as the window shows them.
    void BuildLedger();

    PagedRowsModel* ledgerModel() const { return m_model; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    CodePickBox* m_pick;
    QCheckBox* m_locationOpt;
    MatchCombo* m_location;
    QCheckBox* m_dateOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_ob[2];
    QTableView* m_grid;
    PagedRowsModel* m_model;
    QLineEdit* m_totalIn;
    QLineEdit* m_totalOut;
    QLineEdit* m_balance;
    LineOpener* m_lines;
    QPushButton* m_multi;
    // What the last run showed: what its print and sheet are made of.
    ItemLedgerPrint::Heading m_shown;
    std::optional<ItemLedger::Figures> m_figures;
};
