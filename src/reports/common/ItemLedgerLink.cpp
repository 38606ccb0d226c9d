#include "reports/common/ItemLedgerLink.h"

#include "reports/common/LedgerReopen.h"
#include "shell/AppContext.h"

namespace ItemLedgerLink {

bool open(AppContext& ctx, const QString& itemCode, QWidget* parent)
{
    return LedgerReopen::open(ctx, LedgerRight, &AppContext::BalCodeRef, itemCode,
                              QStringLiteral("InventoryLedgers"), parent);
}

} // namespace ItemLedgerLink
