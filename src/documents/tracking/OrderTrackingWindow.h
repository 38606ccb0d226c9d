#pragma once

#include "data/Recordset.h"
#include "documents/tracking/OrderTracking.h"

#include <QWidget>

class AccountPicker;
class MatchCombo;
class PagedRowsModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
struct AppContext;

// The order tracking report, SaleOrdersTracking or PurchaseOrdersTracking by its side: filters
// by party, order and item, the tracking rows of the year's orders, the supplying lines of the
// current row, which open their document, and the print.
class OrderTrackingWindow : public QWidget
{
    Q_OBJECT
public:
    OrderTrackingWindow(AppContext& ctx, OrderTracking::Side side, QWidget* parent = nullptr);

    // The tracking rows the grid holds (SOTrackingRst / POTrackingRst): the first page after
    // Display, more as the grid scrolls down. Print lays out every row.
    PagedRowsModel* trackingModel() const { return m_orders; }
    const Recordset& detailRows() const { return m_detail; }

    // Display and Print: the checks, then the rows; Print ends in the preview.
    bool display();
    void print();

private:
    bool checks();
    OrderTracking::Filter filter() const;
    void loadTracking();
    void loadDetail(int row);

    AppContext& m_ctx;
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
    QPushButton* m_view;
    QPushButton* m_print;
    QTableView* m_orderGrid;
    PagedRowsModel* m_orders;
    QTableView* m_detailGrid;
    AccountPicker* m_accounts;
    AccountPicker* m_items;
    Recordset m_detail;
};
