/*
 * Registers the password dialog as a modal window, with a factory that creates it on demand.
 */
#include "shell/Password.h"
#include "shell/WindowRegistry.h"

void registerPasswordWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Password"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new Password(ctx, parent); });
}
