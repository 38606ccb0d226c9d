#pragma once

#include "documents/tracking/OrderTracking.h"
#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>

class QWidget;
struct AppContext;

// The printed tracking rows: SOTrack for sale orders, POTrack for purchase orders. Landscape,
// one line per tracking row in the rows' own order, no groups.
namespace TrackingPrint {

Print::Layout layout(const AppContext& ctx, OrderTracking::Side side);
Print::Document render(const AppContext& ctx, OrderTracking::Side side, const Recordset& rows,
                       const QDate& printDate = QDate::currentDate());
// Shows the rows in the print preview, modally.
void preview(const AppContext& ctx, OrderTracking::Side side, const Recordset& rows, QWidget* parent);

} // namespace TrackingPrint
