/*
 * Hands the registry a factory lambda for each of four child windows, so a window is built when
 * its lambda is called and not at registration. One class serves both directions of a pair, and
 * the Mode argument alone separates receipts from payments.
 */
#include "documents/cash/CashWindow.h"
#include "documents/cash/PettyCashWindow.h"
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
    // The petty pair takes its Mode from PettyCashWindow, a type of its own that CashWindow::Mode
    // cannot replace.
    registry.add(QStringLiteral("CashReceipts"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new PettyCashWindow(PettyCashWindow::Mode::Receipt, ctx, parent);
                 });
    registry.add(QStringLiteral("CashPayments"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new PettyCashWindow(PettyCashWindow::Mode::Payment, ctx, parent);
                 });
}
