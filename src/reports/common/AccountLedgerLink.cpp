#include "reports/common/AccountLedgerLink.h"

#include "reports/common/LedgerReopen.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"

#include <QWidget>

namespace AccountLedgerLink {

bool open(AppContext& ctx, const QString& accCode, QWidget* parent)
{
    if (!Rights::check(ctx, LedgerRight, parent))
        return false;
    if (accCode.isEmpty() || !ctx.Host)
        return false;
    ctx.AccCodeRef = accCode;
    ctx.BOpen = true;
    LedgerReopen::bringUpAnew(ctx, QStringLiteral("AccLedgers"));
    return true;
}

} // namespace AccountLedgerLink
