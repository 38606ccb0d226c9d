#pragma once

#include "reports/activity/ActivityFilter.h"
#include "reports/activity/ActivityPrint.h"
#include "reports/common/ReportWindow.h"

#include <QList>

class TradeFilterPanel;
class QGroupBox;
class QLineEdit;

// What the invoice-wise and party-wise activity windows share: the filter panel (party type,
// party, employee, period), its checks in order, the period the window opens on and the totals
// frames. A window adds its grids, its run and its print.
class ActivityReportWindow : public ReportWindow
{
    Q_OBJECT
public:
    TradeSide side() const { return m_side; }
    // The filters as the ticked boxes and their controls give them.
    ActivityFilter filter() const;

protected:
    struct Names
    {
        QString sale, purchase;
    };
    ActivityReportWindow(AppContext& ctx, TradeSide side, const Names& objectName, const Names& caption,
                         QWidget* parent);

    QList<Check> checks(Action action) const override;

    // A frame (`frameName`) with "Totals " and the currency (`labelName`) and a box per name.
    QList<QLineEdit*> addTotalsFrame(const QString& frameName, const QString& labelName,
                                     const QStringList& boxes);
    static void showTotals(const QList<QLineEdit*>& boxes, const QList<double>& values);

    // The heading of a print of the filters as they stand.
    ActivityPrint::Heading heading() const;
    void hidePartyList();

    TradeSide m_side;

private:
    TradeFilterPanel* m_panel = nullptr;
};
