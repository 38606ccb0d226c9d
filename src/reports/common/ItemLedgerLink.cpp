#include "reports/common/ItemLedgerLink.h"

#include "reports/common/LedgerReopen.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

#include <QWidget>

namespace ItemLedgerLink {

bool open(AppContext& ctx, const QString& itemCode, QWidget* parent)
{
    if (!Rights::check(ctx, LedgerRight, parent))
        return false;
    if (itemCode.isEmpty() || !ctx.Host)
        return false;
    ctx.BalCodeRef = itemCode;
    ctx.BOpen = true;
    LedgerReopen::bringUpAnew(ctx, QStringLiteral("InventoryLedgers"));
    return true;
}

bool bringUp(AppContext& ctx, QWidget* parent)
{
    if (!Rights::check(ctx, LedgerRight, parent) || !ctx.Host)
        return false;
    ctx.Host->bringUp(QStringLiteral("InventoryLedgers"));
    return true;
}

} // namespace ItemLedgerLink
