#pragma once

#include "reports/analysis/ItemAnalysis.h"
#include "reports/common/ReportWindow.h"

class CodePickBox;
class PagedRowsModel;
class QLineEdit;
class QTableView;
class TradeFilterPanel;

// InventorySaleAnalysis / InventoryPurchAnalysis: every sale (or purchase) line of the item
// picked, under the panel's filters, with the column totals under the grid. A row opens its
// document; Print runs the analysis again and prints it (PurchSaleAnalysis); two buttons bring
// up the inventory ledgers and the inventory balances. Nothing runs until Display or Print.
class ItemAnalysisWindow : public ReportWindow
{
    Q_OBJECT
public:
    ItemAnalysisWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

    TradeSide side() const { return m_query.side(); }
    PagedRowsModel* model() const { return m_model; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    void showKey();

    ItemAnalysis m_query;
    CodePickBox* m_item = nullptr;
    TradeFilterPanel* m_panel = nullptr;
    PagedRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_tranNo = nullptr;
    QLineEdit* m_tranType = nullptr;
    QList<QLineEdit*> m_totals;
    QString m_itemName; // of the rows shown
};
