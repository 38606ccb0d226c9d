/*
 * Registers the navigation window as a child and the help form as a modal, each with a factory
 * that builds it under the given parent.
 */
#include "shell/HelpForm.h"
#include "shell/Navigation.h"
#include "shell/WindowRegistry.h"

void registerWelcomeWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Navigation"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new Navigation(ctx, parent); });
    registry.add(QStringLiteral("HelpForm"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new HelpForm(ctx, parent); });
}
