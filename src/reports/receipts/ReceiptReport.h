#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/receipts/ReceiptQuery.h"

#include <QList>

class PagedRowsModel;
class TradeFilterPanel;
class QLineEdit;
class QTableView;

// ReceiptReport (customer and petty receipts) and PaymentReport (vendor and petty payments): the
// year's documents that the ticked filters keep, by number, with their totals; a row opens its
// document, Print prints the rows just shown.
class ReceiptReport : public ReportWindow
{
    Q_OBJECT
public:
    ReceiptReport(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

    TradeSide side() const { return m_query.side(); }
    // The rows last shown (ReceiptReportRst / PaymentReportRst).
    PagedRowsModel* model() const { return m_model; }
    // The filters as the ticked boxes and their controls give them.
    ReceiptFilter filter() const;

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    void showCurrent();

    ReceiptQuery m_query;
    ReceiptFilter m_ran; // the filters of the rows shown
    TradeFilterPanel* m_panel = nullptr;
    PagedRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_tranNo = nullptr;
    QLineEdit* m_tranType = nullptr;
    QList<QLineEdit*> m_totals;
};
