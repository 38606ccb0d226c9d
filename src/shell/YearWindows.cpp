/*
 * Registers the windows for financial years, clearing, inventory settings and printing, all as
 * modal. The first three have fixed names, while the print-settings windows take theirs from the
 * store's description of their kind.
 */
#include "shell/ClearTransactions.h"
#include "shell/FinancialYears.h"
#include "shell/InventorySettings.h"
#include "shell/PrintSettings.h"
#include "shell/WindowRegistry.h"

void registerYearWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    registry.add(
        QStringLiteral("FinancialYears"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new FinancialYears(ctx, parent); });
    registry.add(
        QStringLiteral("ClearTransactions"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ClearTransactions(ctx, parent); });
    registry.add(
        QStringLiteral("InventorySettings"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new InventorySettings(ctx, parent); });

    // The three print-settings dialogs are one window over different columns.
    using PrintKind = PrintSettingsStore::Kind;
    // A further print kind needs an entry in this list, or its window is not registered.
    for (const PrintKind kind : {PrintKind::Invoice, PrintKind::PurchaseOrder, PrintKind::DeliveryChallan})
        registry.add(QString::fromLatin1(PrintSettingsStore::info(kind).windowName), Kind::Modal,
                     [kind](AppContext& ctx, QWidget* parent) -> QWidget* {
                         // The kind is captured by value because the factory runs long after the
                         // loop variable is gone.
                         return new PrintSettings(ctx, kind, parent);
                     });
}
