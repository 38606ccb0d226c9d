#include "reports/common/PeriodEnd.h"

#include "shell/AppContext.h"

namespace PeriodEnd {

QDate of(const AppContext& ctx, const QDate& today)
{
    return of(ctx.FYEnd, today);
}

QDate of(const QDate& yearEnd, const QDate& today)
{
    return yearEnd.isValid() && yearEnd < today ? yearEnd : today;
}

Span opening(const AppContext& ctx, const QDate& today)
{
    if (ctx.FYStart <= today && today <= ctx.FYEnd)
        return {today, today};
    return {ctx.FYStart, ctx.FYEnd};
}

} // namespace PeriodEnd
