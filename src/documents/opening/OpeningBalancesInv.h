#pragma once

#include <QWidget>

#include <optional>

class ItemPickList;
class LineGrid;
class MatchCombo;
class QLineEdit;
class QPushButton;
class StockPanel;
struct AppContext;

// "Inventory Opening Balances": the stock each location held when the year began, as StockFlow
// lines of the year-opening transaction, one location at a time.
class OpeningBalancesInv : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SpareRows = 500;

    explicit OpeningBalancesInv(AppContext& ctx, QWidget* parent = nullptr);
    ~OpeningBalancesInv() override;

    // Recomputes the quantity, bonus, stock and amount totals from every row.
    void TotalValue();
    // Re-reads the chosen location's stored lines, dropping unsaved edits.
    void reload();
    // Writes the chosen location's lines; false when refused or failed (said already).
    bool save();

    std::optional<qint64> tranNo() const { return m_tranNo; }
    std::optional<int> locationId() const;
    LineGrid* grid() const { return m_grid; }

private:
    void importItems();
    void printList();
    void find(bool fromStart);
    void setButtonsEnabled(bool on);

    AppContext& m_ctx;
    std::optional<qint64> m_tranNo;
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
    QLineEdit* m_search = nullptr;
    QList<QPushButton*> m_buttons;
};
