#pragma once

#include "print/Layout.h"
#include "reports/receipts/ReceiptQuery.h"

#include <QStringList>

struct AppContext;

// The prints of the receipts and payments reports (RecReport, PayReport): one line per document
// of the report's rows in their order, the four sums after the last.
namespace ReceiptPrint {

// The columns of the report's rows the layout reads.
QStringList fields();

// `period`: the heading's period line (reports/common/PeriodEnd::line).
Print::Layout layout(const AppContext& ctx, TradeSide side, const QString& period);

} // namespace ReceiptPrint
