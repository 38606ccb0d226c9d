#pragma once

#include "documents/opening/OpeningWindow.h"

class ItemPickList;
class QLabel;
class MatchCombo;
class StockPanel;

// "Inventory Opening Balances": the stock each location held when the year began, as StockFlow
// lines of the year-opening transaction, one location at a time.
class OpeningBalancesInv : public OpeningWindow
{
    Q_OBJECT
public:
    static constexpr int SpareRows = 500;

    explicit OpeningBalancesInv(AppContext& ctx, QWidget* parent = nullptr);

    // Recomputes the quantity, bonus, stock and amount totals from every row.
    void TotalValue();
    // Re-reads the chosen location's stored lines.
    void reload(Lines shown = Lines::WithBlanks) override;
    // Writes the chosen location's lines.
    bool save() override;

    std::optional<int> locationId() const;
    LineGrid* grid() const { return m_grid; }

private:
    void importItems();
    void printList();
    // Says which stored lines of the year came with a negative quantity.
    void showNegativeLines();

    int m_itemCount = 0;
    int m_shownLocation = -1;
    MatchCombo* m_location = nullptr;
    LineGrid* m_grid = nullptr;
    ItemPickList* m_itemList = nullptr;
    StockPanel* m_stockPanel = nullptr;
    QLineEdit* m_tCtn = nullptr;
    QLineEdit* m_tBonus = nullptr;
    QLineEdit* m_tQty = nullptr;
    QLineEdit* m_grTot = nullptr;
    QLabel* m_negative = nullptr;
};
