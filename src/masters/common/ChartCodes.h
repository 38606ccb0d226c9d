#pragma once

#include <QString>
#include <QStringList>

// Generated codes of the chart editors. A child code is its parent's code followed by a
// fixed number of digits: the first child ends in 01 (001, 0001), each later one is the
// highest held plus 1, and after the last (99, 999, 9999) there is none: an empty code,
// which the level's Save then refuses with its "maximum number" message.
//
//   ChartCodes::nextChild("100", {}, 2)          -> "10001"
//   ChartCodes::nextChild("10001", "10001007", 3) -> "10001008"
//   ChartCodes::nextChild("10001", "10001999", 3) -> ""
//   ChartCodes::nextAfter("140", 2)               -> "141"   (main types: no parent prefix)
//
// Codes of one level have one width, so the highest in text order is the highest in number
// order too; callers pass the highest code they hold (or an empty one when they hold none).
namespace ChartCodes {

// The parent's code followed by 01, 001, 0001... for `digits` digits.
QString firstChild(const QString& parent, int digits);

// The parent's code followed by the last `digits` digits of `highest` plus 1, written with
// `digits` digits. Empty when those digits are all 9 or are not digits at all; the first
// child when `highest` is empty.
QString nextChild(const QString& parent, const QString& highest, int digits);

// `highest` plus 1, keeping its width; empty when its last `digits` digits are all 9, or when
// `highest` is empty or not a number.
QString nextAfter(const QString& highest, int digits);

// The highest of the codes: the longest, and among those the last in text order (number
// order for codes of digits);
// empty for none.
QString highest(const QStringList& codes);

} // namespace ChartCodes
