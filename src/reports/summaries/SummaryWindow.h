#pragma once

#include "reports/common/TradeReportWindow.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// SaleReportParty / PurchaseReportParty (one row per party, Print through SalePurchParty) and
// SaleReportItem / PurchaseReportItem (one row per item, Print through SalePurchItems) on the trade
// reports' filter panel; Excel writes the grid's rows with the totals boxes' texts under them.
// A summary holds its rows (a party or an item each) and shows them a page at a time.
class SummaryWindow : public TradeReportWindow
{
    Q_OBJECT
protected:
    using TradeReportWindow::TradeReportWindow;

    // Shows the rows (their last field RowNo, their place) in the grid and keeps them.
    void showSummary(const QStringList& fields, const QList<QVariantList>& rows);
    const QList<QVariantList>& shownRows() const { return m_rows; }
    // Writes the sheet and opens it.
    void openSheet(const class XlsxExport& sheet);

private:
    QList<QVariantList> m_rows;
};
