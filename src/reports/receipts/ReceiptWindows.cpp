#include "reports/receipts/ReceiptReport.h"
#include "shell/WindowRegistry.h"

void registerReceiptReportWindows(WindowRegistry& registry)
{
    for (const RecPaySide side : {RecPaySide::Receipts, RecPaySide::Payments})
        registry.add(side == RecPaySide::Receipts ? QStringLiteral("ReceiptReport")
                                                  : QStringLiteral("PaymentReport"),
                     WindowRegistry::Kind::Child, [side](AppContext& ctx, QWidget* parent) -> QWidget* {
                         return new ReceiptReport(ctx, side, parent);
                     });
}
