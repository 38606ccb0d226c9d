/*
 * Registers four modal windows by name, each with a factory that builds a new window from the
 * application context and the parent it is handed.
 */
#include "masters/accounts/ChartofAccounts.h"
#include "masters/accounts/ModifyAccounts.h"
#include "masters/accounts/Regions.h"
#include "masters/accounts/Sectors.h"
#include "shell/WindowRegistry.h"

void registerChartWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    // The factories capture nothing and receive the context at each call, so registering creates
    // no window. The name is the lookup key and must match what callers ask for.
    registry.add(
        QStringLiteral("ModifyAccounts"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ModifyAccounts(ctx, parent); });
    // Brought up by name there is no editor to move: the finder then only lists.
    registry.add(
        QStringLiteral("ChartofAccounts"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ChartofAccounts(ctx, parent); });
    registry.add(QStringLiteral("Regions"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new Regions(ctx, parent); });
    registry.add(QStringLiteral("Sectors"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new Sectors(ctx, parent); });
}
