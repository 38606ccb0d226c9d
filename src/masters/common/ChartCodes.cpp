/*
 * Treats the end of a text code as a zero-padded counter to work out the next code of a level.
 * nextChild and nextAfter both hand the highest code to incrementedTail, and its empty result
 * travels back through them as the sign that no further code can be given.
 */
#include "masters/common/ChartCodes.h"

#include <algorithm>

namespace {

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The last `digits` characters of a code plus 1, written with `digits` digits; empty past the end.
QString incrementedTail(const QString& code, int digits)
{
    if (digits <= 0 || code.size() < digits)
        return {};
    const QString tail = code.right(digits);
    if (!allDigits(tail) || tail == QString(digits, u'9'))
        return {};
    // The field width puts the leading zeros back: tail "007" becomes 8, then "008".
    return QStringLiteral("%1").arg(tail.toLongLong() + 1, digits, 10, QLatin1Char('0'));
}

} // namespace

namespace ChartCodes {

QString firstChild(const QString& parent, int digits)
{
    if (digits <= 0)
        return {};
    return parent + QString(digits - 1, u'0') + u'1';
}

QString nextChild(const QString& parent, const QString& highest, int digits)
{
    if (highest.isEmpty())
        return firstChild(parent, digits);
    const QString tail = incrementedTail(highest, digits);
    return tail.isEmpty() ? QString() : parent + tail;
}

QString nextAfter(const QString& highest, int digits)
{
    if (!allDigits(highest))
        return {};
    const QString tail = incrementedTail(highest, digits);
    // With "140" and 2 digits the tail "40" becomes "41" and the untouched front is "1", giving
    // "141".
    return tail.isEmpty() ? QString() : highest.left(highest.size() - digits) + tail;
}

QString highest(const QStringList& codes)
{
    QString best;
    // Length is compared first because text order alone would put "999" above "1000".
    for (const QString& c : codes)
        if (best.isEmpty() || c.size() > best.size() || (c.size() == best.size() && c > best))
            best = c;
    return best;
}

} // namespace ChartCodes
