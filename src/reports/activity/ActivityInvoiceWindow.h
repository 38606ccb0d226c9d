#pragma once

#include "reports/activity/ActivityReportWindow.h"
#include "reports/activity/InvoiceActivity.h"

#include <optional>

class LineOpener;
class PagedRowsModel;
class QLineEdit;
class QTableView;
class RecordsetModel;

// SaleActivityReportInvoice / PurchaseActivityReportInvoice: the year's invoices (bills) with
// what realised them, a page at a time, and under them the history of the current one (its own
// row, its returns and settlements), each history row opening its document. The history follows
// the current invoice and is read again (or cleared) after every run.
class ActivityInvoiceWindow : public ActivityReportWindow
{
    Q_OBJECT
public:
    ActivityInvoiceWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

    PagedRowsModel* model() const { return m_model; }
    RecordsetModel* historyModel() const { return m_historyModel; }
    QTableView* grid() const { return m_grid; }
    QTableView* historyGrid() const { return m_historyGrid; }

protected:
    void run() override;
    void print() override;

private:
    void showHistory(bool again);
    void clearHistory();

    InvoiceActivity m_query;
    PagedRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_historyModel = nullptr;
    QTableView* m_historyGrid = nullptr;
    QList<QLineEdit*> m_totals;
    QList<QLineEdit*> m_historyTotals;
    std::optional<InvoiceActivity::Key> m_shown; // the invoice whose history is shown
    ActivityPrint::Heading m_ran;                // the filters of the rows shown
};
