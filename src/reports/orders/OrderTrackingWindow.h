#pragma once

#include "data/Recordset.h"
#include "reports/common/ReportWindow.h"
#include "reports/orders/OrderTracking.h"

class AccountPicker;
class MatchCombo;
class QCheckBox;
class QLineEdit;
class QTableView;
struct AppContext;

// The order tracking report, SaleOrdersTracking or PurchaseOrdersTracking by its side: filters
// by party, order and item, the tracking rows of the year's orders, the supplying lines of the
// current row, which open their document, and the print (Display and Print: the checks, then
// the rows; Print ends in the preview).
class OrderTrackingWindow : public ReportWindow
{
    Q_OBJECT
public:
    OrderTrackingWindow(AppContext& ctx, OrderTracking::Side side, QWidget* parent = nullptr);

    // The tracking rows the grid holds (SOTrackingRst / POTrackingRst): the first page after
    // Display, more as the grid scrolls down. Print lays out every row.
    PagedRowsModel* trackingModel() const { return m_orders; }
    const Recordset& detailRows() const { return m_detail; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    OrderTracking::Filter filter() const;
    void loadDetail(int row);

    OrderTracking::Side m_side;
    OrderTracking m_query;
    QCheckBox* m_partyOpt;
    QCheckBox* m_orderOpt;
    QCheckBox* m_itemOpt;
    MatchCombo* m_orderList;
    QLineEdit* m_partyCode;
    QLineEdit* m_partyName;
    QLineEdit* m_itemCode;
    QLineEdit* m_itemName;
    QTableView* m_orderGrid;
    PagedRowsModel* m_orders;
    QTableView* m_detailGrid;
    AccountPicker* m_accounts;
    AccountPicker* m_items;
    Recordset m_detail;
};
