#include "reports/common/PeriodEnd.h"

#include "print/Format.h"
#include "shell/AppContext.h"

namespace PeriodEnd {

QDate of(const AppContext& ctx, const QDate& today)
{
    return ctx.FYEnd.isValid() && ctx.FYEnd < today ? ctx.FYEnd : today;
}

Span opening(const AppContext& ctx, const QDate& today)
{
    if (ctx.FYStart <= today && today <= ctx.FYEnd)
        return {today, today};
    return {ctx.FYStart, ctx.FYEnd};
}

QString line(const AppContext& ctx, const Span* period, const QDate& today)
{
    if (period)
        return QStringLiteral("For The Period From  ") + Format::date(period->from, Format::HeadingDate) +
               QStringLiteral("  To  ") + Format::date(period->to, Format::HeadingDate);
    return QStringLiteral("For The Period Ended On  ") + Format::date(of(ctx, today), Format::HeadingDate);
}

} // namespace PeriodEnd
