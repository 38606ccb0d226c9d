/*
 * Words a ledger's heading, with the same gap at each join; `ended` is read only when the period
 * is off, `from` and `to` only when it is on.
 */
#include "reports/common/LedgerPeriod.h"

#include "print/Format.h"

QString LedgerPeriod::title(const QDate& ended, bool sheet) const
{
    using Format::date;
    using Format::HeadingDate;
    const QString gap = sheet ? QStringLiteral(" ") : QStringLiteral("  ");
    if (!on)
        return QStringLiteral("Ledger For The Period Ended On") + gap + date(ended, HeadingDate);
    return QStringLiteral("Ledger For The Period From") + gap + date(from, HeadingDate) + gap +
           QStringLiteral("To") + gap + date(to, HeadingDate);
}
