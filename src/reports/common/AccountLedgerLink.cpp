/*
 * Supplies the account ledger's right, code field and window name to the shared reopening routine
 * and returns its answer unchanged.
 */
#include "reports/common/AccountLedgerLink.h"

#include "reports/common/LedgerReopen.h"
#include "shell/AppContext.h"

namespace AccountLedgerLink {

bool open(AppContext& ctx, const QString& accCode, QWidget* parent)
{
    return LedgerReopen::open(ctx, LedgerRight, &AppContext::AccCodeRef, accCode,
                              QStringLiteral("AccLedgers"), parent);
}

} // namespace AccountLedgerLink
