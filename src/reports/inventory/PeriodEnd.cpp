/*
 * Gives the earlier of the financial year's end and today, or today when FYEnd is invalid.
 */
#include "reports/inventory/PeriodEnd.h"

#include "shell/AppContext.h"

namespace PeriodEnd {

QDate of(const AppContext& ctx, const QDate& today)
{
    return ctx.FYEnd.isValid() && ctx.FYEnd < today ? ctx.FYEnd : today;
}

} // namespace PeriodEnd
