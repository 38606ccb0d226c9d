/*
 * Registers four modal master-data windows by name, each with a small function that creates the
 * window from the context and parent it is given.
 */
#include "masters/accounts/Employees.h"
#include "masters/accounts/ModifyBanks.h"
#include "masters/accounts/ModifyCustomers.h"
#include "masters/accounts/ModifySuppliers.h"
#include "shell/WindowRegistry.h"

void registerPartyWindows(WindowRegistry& registry)
{
    using Kind = WindowRegistry::Kind;
    // The lambda captures nothing and only runs when called, so registering constructs no window.
    // The name is the lookup key and equals windowName in the customer settings.
    registry.add(
        QStringLiteral("ModifyCustomers"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ModifyCustomers(ctx, parent); });
    registry.add(
        QStringLiteral("ModifySuppliers"), Kind::Modal,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ModifySuppliers(ctx, parent); });
    registry.add(QStringLiteral("ModifyBanks"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new ModifyBanks(ctx, parent); });
    registry.add(QStringLiteral("Employees"), Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new Employees(ctx, parent); });
}
