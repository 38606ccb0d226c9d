/*
 * Registers three windows by name, each with a kind and a factory that creates it for a given
 * context and parent. The trial balance is registered as a child window and the two statements as
 * modal ones.
 */
#include "reports/statements/AccBalances.h"
#include "reports/statements/BalanceSheet.h"
#include "reports/statements/IncomeStatement.h"
#include "shell/WindowRegistry.h"

// The trial balance and the two statements.
void registerStatementWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("AccBalances"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new AccBalances(ctx, parent); });
    registry.add(QStringLiteral("BalanceSheet"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new BalanceSheet(ctx, parent); });
    registry.add(
        QStringLiteral("IncomeStatement"), WindowRegistry::Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new IncomeStatement(ctx, parent); });
}
