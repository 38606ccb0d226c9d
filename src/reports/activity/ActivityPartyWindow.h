#pragma once

#include "reports/activity/ActivityReportWindow.h"
#include "reports/activity/PartyActivity.h"

class QLineEdit;
class QTableView;
class RecordsetModel;

// SaleActivityReportParty / PurchaseActivityReportParty: the year's realisation per party (per
// vendor and employee on the purchase side), with the totals under the grid.
class ActivityPartyWindow : public ActivityReportWindow
{
    Q_OBJECT
public:
    ActivityPartyWindow(AppContext& ctx, TradeSide side, QWidget* parent = nullptr);

    RecordsetModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

protected:
    void run() override;
    void print() override;

private:
    PartyActivity m_query;
    RecordsetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QList<QLineEdit*> m_totals;
    ActivityPrint::Heading m_ran;
};
