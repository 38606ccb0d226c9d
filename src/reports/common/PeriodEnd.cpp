/*
 * Works out the dates a report opens with and the period line of its heading, from the financial
 * year and a given today. The forms taking the context pass its year end on to those taking a
 * date.
 */
#include "reports/common/PeriodEnd.h"

#include "print/Format.h"
#include "shell/AppContext.h"

namespace PeriodEnd {

QDate of(const AppContext& ctx, const QDate& today)
{
    return of(ctx.FYEnd, today);
}

QDate of(const QDate& yearEnd, const QDate& today)
{
    // A year ended 30 June gives 30 June when today is 10 August, but today when it is 10 May. An
    // invalid year end also gives today.
    return yearEnd.isValid() && yearEnd < today ? yearEnd : today;
}

Span opening(const AppContext& ctx, const QDate& today)
{
    if (ctx.FYStart <= today && today <= ctx.FYEnd)
        return {today, today};
    return {ctx.FYStart, ctx.FYEnd};
}

QString line(const AppContext& ctx, const Span* period, const QDate& today)
{
    return line(ctx.FYEnd, period, today);
}

QString line(const QDate& yearEnd, const Span* period, const QDate& today)
{
    if (period)
        return QStringLiteral("For The Period From  ") + Format::date(period->from, Format::HeadingDate) +
               QStringLiteral("  To  ") + Format::date(period->to, Format::HeadingDate);
    return QStringLiteral("For The Period Ended On  ") +
           Format::date(of(yearEnd, today), Format::HeadingDate);
}

} // namespace PeriodEnd
