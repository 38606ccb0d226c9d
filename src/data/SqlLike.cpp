/*
 * Backslash-escapes typed text and, for substring matches, wraps the result in wildcards.
 */
#include "data/SqlLike.h"

namespace SqlLike {

QString literal(const QString& text)
{
    QString escaped = text;
    // Backslashes go first: done later, those added before % and _ would themselves be doubled.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

QString contains(const QString& text)
{
    return QLatin1Char('%') + literal(text) + QLatin1Char('%');
}

} // namespace SqlLike
