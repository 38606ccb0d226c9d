/*
 * Reads amounts from text or cell values and rounds them on their decimal digits. Reading goes
 * through plainDigits(), which checks the grouping and strips the commas before the text becomes a
 * double. Rounding goes through digits(), which carries by hand on a decimal string; round() turns
 * that back into a number, and cents() and round2() build on round(). The two half-even functions
 * decide for themselves, one on digits and one on integer cents.
 */
#include "money/Amount.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Amount {

namespace {

// Compares with ASCII digits because QChar::isDigit() also accepts the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty text, which is what lets "5." and ".5" pass in plainDigits().
bool allDigits(const QString& t)
{
    return std::all_of(t.begin(), t.end(), isDigit);
}

// Digits with optional thousands commas in the whole part, an optional point and decimals.
// Returns the text without commas, or an empty text when it is no such number.
QString plainDigits(const QString& t)
{
    // Splits at the first point; a second one, or a comma after it, lands in the fraction and
    // fails the digit test there.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    QString whole = point < 0 ? t : t.left(point);
    if (!allDigits(fraction))
        return {};
    if (whole.contains(QLatin1Char(','))) {
        // "1,234,567": a first group of one to three digits, then groups of exactly three.
        const QStringList groups = whole.split(QLatin1Char(','));
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return {};
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (!allDigits(groups[i]) || (i > 0 && groups[i].size() != 3))
                return {};
        whole = groups.join(QString());
    } else if (!allDigits(whole)) {
        return {};
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    return point < 0 ? whole : whole + QLatin1Char('.') + fraction;
}

} // namespace

std::optional<double> read(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        // "(-5)" carries two signs and is refused.
        if (negative)
            return std::nullopt;
        negative = true;
        // Not trimmed again, so "- 5" is no number.
        t = t.mid(1);
    }
    const QString digits = plainDigits(t);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    // A digit string too large for a double is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<double> read(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double v = value.toDouble();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    // Other types are judged by their text, so a boolean, which reads "true" or "false", is no
    // number.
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
    // Collects more than may be valid and then shortens it: "12,5kg" gives "12,5", then "12,",
    // then "12", which reads. A sign with no digit after it leaves nothing and gives 0.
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

// The value must be finite, since the exponent is cast to int below; round() and Format::number()
// test that first. `places` must lie between 0 and 60 for the clamp to hold.
Digits digits(double value, int places)
{
    // Written first with 15 significant digits, which is what a person typed, so the binary
    // error of 2.675 (2.67499999...) cannot decide the rounding.
    const double a = std::fabs(value);
    // Power of ten of the first digit, so 14 - mag decimals make 15 significant digits. 2.675 has
    // mag 0 and is written "2.67500000000000"; the third decimal, 5, then rounds it up to 2.68.
    const int mag = a > 0 ? int(std::floor(std::log10(a))) : 0;
    const int prec = std::clamp(14 - mag, places, 60);
    const QString s = QString::number(a, 'f', prec);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    const bool up = fp.size() > places && fp.at(places) >= QLatin1Char('5');
    fp.truncate(places);
    if (up) {
        // Whole part and decimals are joined so a carry can cross the point: 9.995 at two places
        // is "999", turns into "000", gets a leading 1 and splits into "10" and "00".
        QString all = ip + fp;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        ip = all.left(all.size() - places);
        fp = all.right(places);
    }
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    return {ip, fp};
}

double round(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    const Digits d = digits(value, places);
    const double a =
        QLocale::c().toDouble(d.fraction.isEmpty() ? d.whole : d.whole + QLatin1Char('.') + d.fraction);
    // Without the test for zero, -0.001 at two places would come back as negative zero.
    return value < 0 && a != 0 ? -a : a;
}

qint64 cents(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Through the decimal text: large amounts times 100 would pick up binary noise.
    QString t = QString::number(round(v, 2), 'f', 2);
    // Exactly two decimals are written, so dropping the point multiplies by 100: "1234.50" becomes
    // 123450. A figure too long for qint64 gives 0.
    t.remove(QLatin1Char('.'));
    return t.toLongLong();
}

double fromCents(qint64 c)
{
    return double(c) / 100.0;
}

double round2(double v)
{
    return round(v, 2);
}

qint64 wholeHalfEvenCents(qint64 c)
{
    const bool negative = c < 0;
    // Works on the magnitude because % keeps the sign in C++. 250 gives 2, 350 gives 4 and -350
    // gives -4.
    const qint64 a = negative ? -c : c;
    qint64 whole = a / 100;
    const qint64 rest = a % 100;
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        ++whole;
    return negative ? -whole : whole;
}

std::optional<qint64> wholeHalfEven(double v)
{
    if (!inRange(v))
        return std::nullopt;
    // Read the value as the 15 significant digits a person typed, then decide on the digits.
    const double a = std::fabs(v);
    const int mag = a > 0 ? int(std::floor(std::log10(a))) : 0;
    const QString s = QString::number(a, 'f', std::clamp(14 - mag, 0, 60));
    const int dot = s.indexOf(QLatin1Char('.'));
    qint64 whole = (dot < 0 ? s : s.left(dot)).toLongLong();
    const QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (!frac.isEmpty()) {
        const QChar first = frac[0];
        // A 5 is a tie only when zeros follow it: 2.5 stays 2, 3.5 goes to 4, but 2.51 goes to 3.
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
    // The Limit itself is already out of range.
    return std::isfinite(v) && std::fabs(v) < Limit;
}

} // namespace Amount
