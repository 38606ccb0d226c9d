/*
 * Opens the inventory ledgers in two ways under the same right: for a given item through the
 * shared reopening routine, or just as the window stands.
 */
#include "reports/common/ItemLedgerLink.h"

#include "reports/common/LedgerReopen.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

namespace ItemLedgerLink {

bool open(AppContext& ctx, const QString& itemCode, QWidget* parent)
{
    return LedgerReopen::open(ctx, LedgerRight, &AppContext::BalCodeRef, itemCode,
                              QStringLiteral("InventoryLedgers"), parent);
}

bool bringUp(AppContext& ctx, QWidget* parent)
{
    // The right is checked before the host, and BalCodeRef is left alone.
    if (!Rights::check(ctx, LedgerRight, parent) || !ctx.Host)
        return false;
    ctx.Host->bringUp(QStringLiteral("InventoryLedgers"));
    return true;
}

} // namespace ItemLedgerLink
