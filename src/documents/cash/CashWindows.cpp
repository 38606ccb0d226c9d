#include "documents/cash/CashWindow.h"
#include "shell/WindowRegistry.h"

void registerCashWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("BankReceipts"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new CashWindow(CashWindow::Mode::Receipt, ctx, parent);
                 });
    registry.add(QStringLiteral("BankPayments"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new CashWindow(CashWindow::Mode::Payment, ctx, parent);
                 });
}
