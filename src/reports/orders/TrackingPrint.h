#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"
#include "reports/orders/OrderTracking.h"

#include <QDate>

class QWidget;
struct AppContext;

// The printed tracking rows: SOTrack for sale orders, POTrack for purchase orders. Landscape,
// one line per tracking row in the rows' own order, no groups.
namespace TrackingPrint {

Print::Layout layout(const AppContext& ctx, OrderTracking::Side side);
// Every row the filter keeps, read as the print comes to them: a year's order lines are too
// many to hold.
Print::ReportData rows(const OrderTracking& tracking, const OrderTracking::Filter& filter);
Print::Document render(const AppContext& ctx, OrderTracking::Side side, const Print::ReportData& rows,
                       const QDate& printDate = QDate::currentDate());
// Shows the rows in the print preview, modally.
void preview(const AppContext& ctx, OrderTracking::Side side, const Print::ReportData& rows, QWidget* parent);

} // namespace TrackingPrint
