#include "reports/common/TradeHeading.h"

#include "print/Format.h"
#include "reports/common/PeriodEnd.h"

namespace TradePrint {

QString periodLine(const Heading& h, const QDate& today)
{
    if (h.period)
        return QStringLiteral("For The Period From  ") + Format::date(h.from, Format::HeadingDate) +
               QStringLiteral("  To  ") + Format::date(h.to, Format::HeadingDate);
    return QStringLiteral("For The Period Ended On  ") +
           Format::date(PeriodEnd::of(h.yearEnd, today), Format::HeadingDate);
}

QString typeName(int tranType)
{
    switch (tranType) {
    case 32:
        return QStringLiteral("SALES INVOICES");
    case 35:
        return QStringLiteral("SALE RETURNS");
    case 22:
        return QStringLiteral("PURCHASES");
    case 25:
        return QStringLiteral("PURCHASE RETURNS");
    default:
        return {};
    }
}

} // namespace TradePrint
