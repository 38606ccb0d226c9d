#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reading and rounding the amounts of document boxes and grid cells. Rounding works on the
// decimal value a person reads (2.675 -> 2.68), never on the binary approximation.
namespace Amount {

// Largest magnitude a document figure may reach: its cents stay exact in a double.
inline constexpr double Limit = 1e13;

// The WHOLE text as a number: "1,000.50", " 12 ", "-3", "(50.00)" (negative) and "5." read;
// "", "1e9", "12abc", "5-5" and "--1" do not.
std::optional<double> read(const QString& text);
// A cell value: numbers as they are, text by read(); empty or null is not a number.
std::optional<double> read(const QVariant& value);
// read(), or 0 when it is not a number.
double value(const QString& text);
double value(const QVariant& value);
// The plain number at the start of the text ("12abc" 12, "1,000.5x" 1000.5); 0 when it starts
// with none, which includes a figure in parentheses.
double leading(const QString& text);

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
