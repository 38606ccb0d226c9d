/*
 * Spells the whole part of an amount in words and leaves the hundredths as digits. amountInWords()
 * first rounds to whole cents, so the sign, the words and the fraction all come from one integer
 * and cannot disagree. wholeWords() then takes the digits in threes from the right, prepending
 * each group to the text built so far.
 */
#include "documents/common/AmountInWords.h"

#include "money/Amount.h"

#include <array>
#include <cmath>

namespace {

const std::array<const char*, 10> Units = {"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
const std::array<const char*, 10> Teens = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                           "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const std::array<const char*, 10> Tens = {"",      "ten",   "twenty",  "thirty", "forty",
                                          "fifty", "sixty", "seventy", "eighty", "ninety"};
const std::array<const char*, 5> Groups = {"", "thousand", "million", "billion", "trillion"};

// Words of a whole number written as decimal digits, group by group from the lowest.
QString wholeWords(const QString& digits)
{
    const int n = int(digits.size());
    auto digit = [&](int pos) { // position from the right, 1-based; 0 beyond the left end
        return pos <= n ? digits[n - pos].digitValue() : 0;
    };
    QString result;
    // A group name takes a comma only when words follow it: 1000 gives "one thousand ", 1234 gives
    // "one thousand, two hundred thirty-four ".
    bool lowerWritten = false;
    for (int group = 0; group * 3 < n; ++group) {
        const int unitPos = group * 3 + 1;
        const int u = digit(unitPos), t = digit(unitPos + 1), h = digit(unitPos + 2);
        const bool hasTens = unitPos + 1 <= n;
        const bool hasHundreds = unitPos + 2 <= n;
        QString words;
        bool present = false;
        // The leading digit stands alone in its group; only this branch can write "zero", for the
        // text "0".
        if (unitPos == n) {
            words = QString::fromLatin1(Units[u]) + QLatin1Char(' ');
            present = true;
        } else if (t == 1) {
            words = QString::fromLatin1(Teens[u]) + QLatin1Char(' ');
            present = true;
        } else if (u > 0) {
            words = QString::fromLatin1(Units[u]) + QLatin1Char(' ');
            present = true;
        } else {
            // A group such as 20 or 300 has no unit word but still needs its name; 000 is skipped,
            // so 1000000 reads "one million ".
            present = (hasTens && t != 0) || (hasHundreds && h != 0);
        }
        if (present && group > 0)
            words += QString::fromLatin1(Groups[group]) +
                     (lowerWritten ? QStringLiteral(", ") : QStringLiteral(" "));
        if (present)
            lowerWritten = true;
        // Tens and hundreds go in front once the group name is on: 21000 is "one thousand ", then
        // "twenty-one thousand ".
        if (hasTens && t > 1)
            words.prepend(QString::fromLatin1(Tens[t]) + (u != 0 ? QLatin1Char('-') : QLatin1Char(' ')));
        if (hasHundreds && h > 0)
            words.prepend(QString::fromLatin1(Units[h]) + QStringLiteral(" hundred "));
        result.prepend(words);
    }
    return result;
}

} // namespace

QString amountInWords(double amount)
{
    const QString error = QStringLiteral("#Error#");
    // Keeps the cents below about 1e17, well within a qint64.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15)
        return error;
    const qint64 c = Amount::cents(amount);
    const qint64 size = c < 0 ? -c : c;
    const QString digits = QString::number(size / 100);
    if (digits.size() > int(Groups.size()) * 3)
        return error;
    const QString hundredths = QStringLiteral("%1").arg(size % 100, 2, 10, QLatin1Char('0'));
    const QString words = wholeWords(digits) + QStringLiteral("and ") + hundredths + QStringLiteral("/100");
    // The sign is that of the rounded cents, so -0.004 gets no "minus".
    return c < 0 ? QStringLiteral("minus ") + words : words;
}
