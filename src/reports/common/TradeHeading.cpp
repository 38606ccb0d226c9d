/*
 * Turns a heading's dates and a document's type number into the texts printed above a trade
 * report's rows.
 */
#include "reports/common/TradeHeading.h"

#include "reports/common/PeriodEnd.h"

namespace TradePrint {

QString periodLine(const Heading& h, const QDate& today)
{
    const PeriodEnd::Span period{h.from, h.to};
    // A null span is how PeriodEnd::line() learns that no period was chosen.
    return PeriodEnd::line(h.yearEnd, h.period ? &period : nullptr, today);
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
