#pragma once

#include "reports/common/LedgerWindow.h"
#include "reports/inventory/ItemLedger.h"
#include "reports/inventory/ItemLedgerPrint.h"

#include <optional>

class MatchCombo;

// The item ledger window "Inventory Ledgers": one item's stock card for the
// year or a period, at one location or all, with the balance brought forward,
// the running balance of every line and the totals; prints the bin card,
// exports, and opens a line's document on a double-click or Return.
class InventoryLedgers : public LedgerWindow
{
    Q_OBJECT
public:
    explicit InventoryLedgers(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the ledger for the item in the code box, the location and the
    // period as the window shows them.
    void BuildLedger();

protected:
    void showLedger() override { BuildLedger(); }
    QList<Check> checks(Action action) const override;
    void print() override;
    void exportSheet() override;

private:
    QCheckBox* m_locationOpt;
    MatchCombo* m_location;
    // What the last run showed: what its print and sheet are made of.
    ItemLedgerPrint::Heading m_shown;
    std::optional<ItemLedger::Figures> m_figures;
};
