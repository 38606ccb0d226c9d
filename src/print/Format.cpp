/*
 * Turns values into text by patterns with quoted literals, escapes and, for numbers, sections
 * split at ";". value() chooses the path: no pattern gives plain text, a date pattern leads to
 * formatDateTime(), and the rest goes to number(). There the pattern is split by sections(), read
 * by parseSection() and filled by applySection() with digits that Amount::digits() has already
 * rounded. Null or invalid input gives an empty text, and text that does not fit its pattern comes
 * back as it is.
 */
#include "print/Format.h"

#include "money/Amount.h"

#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// Splits a pattern at ';' outside quotes.
QStringList sections(const QString& pattern)
{
    // Quotes and backslashes stay in the pieces, because parseSection() resolves them later. The
    // list has at least one entry, even for an empty pattern.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // Copying the escaped character here keeps "\;" from splitting the pattern and an escaped
        // quote from opening a quoted stretch.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

struct NumberSection
{
    QString prefix, suffix;
    // Count of "0" before the point; shorter whole parts are padded with zeros to this length.
    int minInt = 0;
    // Decimals that print even when they are zero, counted up to the last "0" after the point.
    // Between minDec and maxDec trailing zeros are dropped.
    int minDec = 0;
    int maxDec = 0;
    bool group = false;
    // False for a section of pure literal text, which is then held in `prefix` and printed without
    // the number.
    bool hasDigits = false;
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Finds the first and last placeholder, takes the literals outside them as prefix and suffix, and
// counts the placeholders between. "Rs "#,##0.00 with its quotes gives the prefix Rs and a space,
// grouping on, minInt 1, minDec 2 and maxDec 2.
NumberSection parseSection(const QString& text)
{
    // Tokens: literal text (quotes and escapes resolved) or a placeholder character.
    struct Token
    {
        bool placeholder;
        QString text;
    };
    QList<Token> tokens;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            const int end = text.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed runs to the end of the section.
            const int stop = end < 0 ? int(text.size()) : end;
            tokens.append({false, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            tokens.append({false, QString(text[++i])});
        } else {
            tokens.append({isPlaceholder(c), QString(c)});
        }
    }
    NumberSection s;
    int first = -1, last = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].placeholder) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        for (const Token& t : tokens)
            s.prefix += t.text;
        return s;
    }
    s.hasDigits = true;
    for (int i = 0; i < first; ++i)
        s.prefix += tokens[i].text;
    for (int i = last + 1; i < tokens.size(); ++i)
        s.suffix += tokens[i].text;
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        // Literals between placeholders are not printed.
        if (!tokens[i].placeholder)
            continue;
        const QChar c = tokens[i].text.at(0);
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                s.group = true;
        } else if (afterPoint) {
            ++s.maxDec;
            // "0.0#" ends with minDec 1 and maxDec 2; "0.#0" has 2 for both, since the last "0"
            // also forces the places before it.
            if (c == QLatin1Char('0'))
                s.minDec = s.maxDec;
        } else if (c == QLatin1Char('0')) {
            ++s.minInt;
        }
    }
    return s;
}

QString applySection(const NumberSection& s, const QString& intDigits, const QString& fracDigits)
{
    if (!s.hasDigits)
        return s.prefix;
    QString ip = intDigits;
    // A whole part of zero prints no digit unless the pattern has a "0" for it: one half is ".50"
    // under "#.00" and "0.50" under "0.00".
    if (ip == QLatin1String("0"))
        ip.clear();
    while (ip.size() < s.minInt)
        ip.prepend(QLatin1Char('0'));
    if (s.group) {
        // Runs from the right so that earlier insertions do not shift later ones: "1234567"
        // becomes "1234,567" and then "1,234,567".
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, QLatin1Char(','));
    }
    QString fp = fracDigits;
    // Under "0.0#" the decimals "50" shrink to "5". When nothing is left the point is omitted too,
    // so 12 under "0.##" prints "12".
    while (fp.size() > s.minDec && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    QString out = s.prefix + ip;
    if (!fp.isEmpty())
        out += QLatin1Char('.') + fp;
    return out + s.suffix;
}

// Looks at rounded digits, so it is also true for a small value that rounds to zero. An empty
// fraction counts as zero.
bool isZero(const QString& intDigits, const QString& fracDigits)
{
    auto allZero = [](const QString& d) {
        return std::all_of(d.begin(), d.end(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    return allZero(intDigits) && allZero(fracDigits);
}

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
// Starts on Monday because QDate::dayOfWeek() counts Monday as 1.
const char* const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Walks through the pattern in runs of one repeated letter, whose length picks the form: 5 March
// 2024 under "d/mm/yy" gives "5/03/24", and "mmm" gives "Mar". The date must be valid, since month
// and weekday index the name tables; date() and dateTime() check that.
QString formatDateTime(const QDate& d, const QTime& t, const QString& pattern)
{
    QString out;
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    // Tells minutes from months. In "hh:mm" the hour sets it, the colon leaves it set, and "mm"
    // prints minutes; in "dd/mm" it is clear and "mm" is the month. Three or more m's are the
    // month name in either case.
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? int(pattern.size()) : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        // Tested before the runs are read, or the "M" of the marker would be taken for a month or
        // minute.
        if (twelveHour && pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == lc)
            ++n;
        if (lc == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += twoDigits(d.day());
            else if (n == 3)
                out += QString::fromLatin1(DayNames[d.dayOfWeek() - 1]).left(3);
            else
                out += QString::fromLatin1(DayNames[d.dayOfWeek() - 1]);
            afterHour = false;
        } else if (lc == QLatin1Char('m') && !(afterHour && n <= 2)) {
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += twoDigits(d.month());
            else if (n == 3)
                out += QString::fromLatin1(MonthNames[d.month() - 1]).left(3);
            else
                out += QString::fromLatin1(MonthNames[d.month() - 1]);
        } else if (lc == QLatin1Char('m') || lc == QLatin1Char('n')) {
            out += n >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            if (n <= 2)
                out += twoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            int h = t.hour();
            // Hours 0 and 12 both print as 12, and 13 prints as 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n >= 2 ? twoDigits(h) : QString::number(h);
            afterHour = true;
        } else if (lc == QLatin1Char('s')) {
            out += n >= 2 ? twoDigits(t.second()) : QString::number(t.second());
            afterHour = false;
        } else {
            out += pattern.mid(i, n);
        }
        i += n;
    }
    return out;
}

} // namespace

namespace Format {

QString number(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QString();
    const QStringList parts = sections(pattern);
    const NumberSection positive = parseSection(parts.value(0));
    const bool negative = value < 0;
    // A section for negatives brings its own sign, so no minus is added: -1234.5 under
    // "#,##0.00;(#,##0.00)" gives "(1,234.50)", and under the first section alone "-1,234.50".
    const bool ownNegative = negative && parts.size() >= 2 && !parts[1].isEmpty();
    const NumberSection chosen = ownNegative ? parseSection(parts[1]) : positive;

    const Amount::Digits d = Amount::digits(value, chosen.maxDec);
    // Decided after rounding, so -0.004 under "0.00" prints "0.00" without a minus.
    if (isZero(d.whole, d.fraction)) {
        // Zero, also a value that rounds to zero, takes the zero section or else the positive one.
        const NumberSection zero =
            parts.size() >= 3 && !parts[2].isEmpty() ? parseSection(parts[2]) : positive;
        // Digits are made again because the zero section may have another number of decimals.
        const Amount::Digits z = Amount::digits(0.0, zero.maxDec);
        return applySection(zero, z.whole, z.fraction);
    }
    const QString text = applySection(chosen, d.whole, d.fraction);
    return negative && !ownNegative ? QLatin1Char('-') + text : text;
}

QString date(const QDate& d, const QString& pattern)
{
    if (!d.isValid())
        return QString();
    // A plain date prints its time fields as midnight.
    return formatDateTime(d, QTime(0, 0), pattern);
}

QString dateTime(const QDateTime& dt, const QString& pattern)
{
    if (!dt.isValid())
        return QString();
    return formatDateTime(dt.date(), dt.time(), pattern);
}

bool isDatePattern(const QString& pattern)
{
    bool quoted = false;
    bool letters = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // An unquoted "#" or "0" settles it as a number pattern, whatever letters came before;
        // quoted and escaped characters have no say.
        if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            return false;
        if (QStringLiteral("dmyhns").contains(c.toLower()))
            letters = true;
    }
    return letters;
}

QString value(const QVariant& v, const QString& pattern)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const int type = v.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                         type == QMetaType::UInt || type == QMetaType::LongLong ||
                         type == QMetaType::ULongLong || type == QMetaType::Long || type == QMetaType::Short;
    if (pattern.isEmpty()) {
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3".
        if (type == QMetaType::Double || type == QMetaType::Float)
            return QString::number(v.toDouble(), 'g', 15);
        if (type == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString();
    }
    if (isDatePattern(pattern)) {
        if (type == QMetaType::QDate)
            return date(v.toDate(), pattern);
        if (type == QMetaType::QDateTime)
            return dateTime(v.toDateTime(), pattern);
        const QString text = v.toString().trimmed();
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        // The length test sends a text that also has a time on to the next step, where the time is
        // kept.
        if (d.isValid() && text.size() == 10)
            return date(d, pattern);
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dateTime(dt, pattern);
        return v.toString();
    }
    if (numeric)
        return number(v.toDouble(), pattern);
    // Numbers held as text are formatted too, read with a decimal point whatever the system
    // locale.
    bool ok = false;
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok ? number(d, pattern) : v.toString();
}

} // namespace Format
