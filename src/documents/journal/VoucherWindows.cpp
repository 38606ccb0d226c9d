/*
 * Registers PrintVouchers as a modal window, with a factory that builds a new dialog when called.
 */
#include "documents/journal/PrintVouchers.h"
#include "shell/WindowRegistry.h"

void registerVoucherWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("PrintVouchers"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PrintVouchers(ctx, parent); });
}
