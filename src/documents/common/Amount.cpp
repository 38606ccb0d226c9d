/*
 * Reads amounts from text or variants and rounds them to cents or whole units. The strict readers
 * return nullopt for anything that is not entirely a number; value turns that into zero, and
 * leading accepts a number followed by other text. Rounding decides on decimal digits or integer
 * cents, so that the binary form of a fraction does not tip a half the wrong way.
 */
#include "documents/common/Amount.h"

#include "print/Format.h"

#include <QLocale>

#include <cmath>

namespace Amount {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits with optional thousands commas between them, an optional point and decimals.
// Returns the text without commas, or an empty text when it is no such number.
QString plainDigits(const QString& t)
{
    QString out;
    bool point = false;
    bool digits = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            out += c;
            digits = true;
        } else if (c == QLatin1Char(',') && !point) {
            // A separator sits between digits.
            if (i == 0 || !isDigit(t[i - 1]) || i + 1 >= t.size() || !isDigit(t[i + 1]))
                return {};
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            out += c;
        } else {
            return {};
        }
    }
    // A lone point holds no digit and counts as no number.
    return digits ? out : QString();
}

} // namespace

std::optional<double> read(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    // Parentheses mean a negative amount: "(1,250.50)" gives -1250.5. A minus inside them is
    // refused, so the sign is not given twice.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        if (negative)
            return std::nullopt;
        negative = true;
        t = t.mid(1);
    }
    const QString digits = plainDigits(t);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<double> read(const QVariant& value)
{
    // Null stays distinct from zero here; value is the reader that merges them.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // Numbers skip the text parser, whose digits and point would refuse an exponent.
    case QMetaType::ULongLong: {
        const double v = value.toDouble();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    default:
        return read(value.toString());
    }
}

double value(const QString& text)
{
    return read(text).value_or(0.0);
}

double value(const QVariant& v)
{
    return read(v).value_or(0.0);
}

double leading(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    QString t;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(','))
            t += c;
        else
            break;
    }
    // Cut back to the longest start that reads as a number ("12." and "1,000," end early).
    while (!t.isEmpty() && plainDigits(t).isEmpty())
        t.chop(1);
    if (t.isEmpty())
        return 0.0;
    const double v = QLocale::c().toDouble(plainDigits(t));
    return negative ? -v : v;
}

qint64 cents(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Through the decimal text: large amounts times 100 would pick up binary noise.
    QString t = QString::number(Format::round(v, 2), 'f', 2);
    // Dropping the point from two fixed decimals multiplies by 100 exactly: 1234.5 becomes
    // "1234.50", then 123450. The minus stays in front, so "-0.05" gives -5.
    t.remove(QLatin1Char('.'));
    return t.toLongLong();
}

double fromCents(qint64 c)
{
    return double(c) / 100.0;
}

double round2(double v)
{
    return Format::round(v, 2);
}

qint64 wholeHalfEvenCents(qint64 c)
{
    const bool negative = c < 0;
    const qint64 a = negative ? -c : c;
    qint64 whole = a / 100;
    const qint64 rest = a % 100;
    // An exact half goes to the even neighbour: 250 cents give 2, 350 give 4 and 251 give 3.
    // Working on the absolute value makes -350 give -4.
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        ++whole;
    return negative ? -whole : whole;
}

std::optional<qint64> wholeHalfEven(double v)
{
    // Tested first, so that NaN and infinity do not reach the logarithm or the conversion to
    // digits.
    if (!inRange(v))
        return std::nullopt;
    // Read the value as the 15 significant digits a person typed, then decide on the digits.
    const double a = std::fabs(v);
    const int mag = a > 0 ? int(std::floor(std::log10(a))) : 0;
    // The decimals shrink as the whole part grows: 1234.5 has magnitude 3 and gets 11. A sum that
    // landed at 3.4999999999999996 prints as 3.50000000000000, counts as a half and rounds to 4.
    const QString s = QString::number(a, 'f', std::clamp(14 - mag, 0, 60));
    const int dot = s.indexOf(QLatin1Char('.'));
    qint64 whole = (dot < 0 ? s : s.left(dot)).toLongLong();
    const QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (!frac.isEmpty()) {
        const QChar first = frac[0];
        bool restZero = true;
        for (int i = 1; i < frac.size(); ++i)
            restZero = restZero && frac[i] == QLatin1Char('0');
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (!restZero || whole % 2 == 1)))
            ++whole;
    }
    return v < 0 ? -whole : whole;
}

bool inRange(double v)
{
    // The limit itself is already out of range, on both sides of zero.
    return std::isfinite(v) && std::fabs(v) < Limit;
}

} // namespace Amount
