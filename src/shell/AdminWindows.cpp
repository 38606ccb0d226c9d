/*
 * Registers the user, company, logo and about windows by name as modal windows, each with a
 * factory that builds the window when it is called.
 */
#include "shell/About.h"
#include "shell/CompanyInfo.h"
#include "shell/LogoSetting.h"
#include "shell/UserLogins.h"
#include "shell/UserRights.h"
#include "shell/WindowRegistry.h"

void registerAdminWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    // The factories capture nothing: the context and the parent arrive with the call, so
    // registration can run before either exists. Each call makes a new window.
    registry.add(QStringLiteral("UserLogins"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new UserLogins(ctx, parent); });
    registry.add(QStringLiteral("UserRights"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new UserRights(ctx, parent); });
    registry.add(QStringLiteral("CompanyInfo"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new CompanyInfo(ctx, parent); });
    registry.add(QStringLiteral("LogoSetting"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new LogoSetting(ctx, parent); });
    registry.add(QStringLiteral("About"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new About(ctx, parent); });
}
