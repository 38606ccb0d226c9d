#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reading and rounding amounts: the money arithmetic that documents, grids and the number
// formats share. Rounding works on the decimal value a person reads (2.675 -> 2.68), never on
// the binary approximation.
namespace Amount {

// Largest magnitude a document figure may reach: its cents stay exact in a double.
inline constexpr double Limit = 1e13;

// The WHOLE text as a number: "1,000.50", "1,234,567", " 12 ", "-3", "(50.00)" (negative) and
// "5." read; "", "1e9", "12abc", "5-5" and "--1" do not. Commas separate thousands only: every
// group after the first has three digits ("1,5", "12,50" and "1,0000" are no numbers).
std::optional<double> read(const QString& text);
// A cell value: numbers as they are, text by read(); empty or null is not a number.
std::optional<double> read(const QVariant& value);
// read(), or 0 when it is not a number.
double value(const QString& text);
double value(const QVariant& value);
// The plain number at the start of the text ("12abc" 12, "1,000.5x" 1000.5); 0 when it starts
// with none, which includes a figure in parentheses.
double leading(const QString& text);

// Rounded half away from zero at the given decimal places; a value that is not finite stays.
double round(double value, int places);
// The digits of |value| rounded half away from zero at `places` decimals: the whole part
// without leading zeros ("0" for none) and exactly `places` decimals. The number formats print
// these.
struct Digits
{
    QString whole;
    QString fraction;
};
Digits digits(double value, int places);

// Rounded to cents, halves away from zero; 0 for a value that is not finite.
qint64 cents(double value);
double fromCents(qint64 cents);
// Rounded to two decimals, halves away from zero.
double round2(double value);
// Rounded to a whole number, halves to the even neighbour; nullopt when not finite or beyond
// the Limit.
std::optional<qint64> wholeHalfEven(double value);
// The same on an amount held in cents.
qint64 wholeHalfEvenCents(qint64 cents);

// True when |value| stays below the Limit.
bool inRange(double value);

} // namespace Amount
