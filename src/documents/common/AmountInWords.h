#pragma once

#include <QString>

// An amount of money in English words with the hundredths as a fraction:
// 1234.56 -> "one thousand, two hundred thirty-four and 56/100". A negative amount is
// "minus " and the words of its size. More than 15 whole digits, or no number, gives "#Error#".
QString amountInWords(double amount);
