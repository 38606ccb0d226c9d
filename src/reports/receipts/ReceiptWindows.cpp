/*
 * Registers one window class under two names, one for each side; each factory captures its side by
 * value, so it does not depend on the loop variable.
 */
#include "reports/receipts/ReceiptReport.h"
#include "shell/WindowRegistry.h"

void registerReceiptReportWindows(WindowRegistry& registry)
{
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase})
        registry.add(side == TradeSide::Sale ? QStringLiteral("ReceiptReport")
                                             : QStringLiteral("PaymentReport"),
                     WindowRegistry::Kind::Child, [side](AppContext& ctx, QWidget* parent) -> QWidget* {
                         return new ReceiptReport(ctx, side, parent);
                     });
}
