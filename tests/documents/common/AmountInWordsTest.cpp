/*
 * Compares the text amountInWords returns with the exact wording for a table of amounts, covering
 * small numbers, each group word up to trillion, rounding, negatives and input that cannot be
 * worded.
 */
#include "documents/common/AmountInWords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AmountInWordsTest, WordsForAmounts)
{
    struct Case
    {
        double amount;
        const char* words;
    };
    // The whole part is worded in groups of three digits: 1001000 is 1, 001 and 000, giving "one
    // million, one thousand" with the empty last group left out. Fifteen digits fill the five
    // groups up to trillion, so 1000000000000000, with sixteen, gives the error text, as NaN does.
    // The sign follows the rounded amount: -0.004 comes to no hundredths and loses its "minus".
    const Case cases[] = {
        {0, "zero and 00/100"},
        {0.07, "zero and 07/100"},
        {5, "five and 00/100"},
        {15, "fifteen and 00/100"},
        {20, "twenty and 00/100"},
        {21.5, "twenty-one and 50/100"},
        {100, "one hundred and 00/100"},
        {110, "one hundred ten and 00/100"},
        {250, "two hundred fifty and 00/100"},
        {1000, "one thousand and 00/100"},
        {1001, "one thousand, one and 00/100"},
        {1020, "one thousand, twenty and 00/100"},
        {1234.56, "one thousand, two hundred thirty-four and 56/100"},
        {21000, "twenty-one thousand and 00/100"},
        {9999999, "nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100"},
        {999999999999999,
         "nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine hundred "
         "ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and "
         "00/100"},
        {1000000000000000, "#Error#"},
        // Groups with nothing of their own are skipped; the comma only follows a group word
        // when a lower group has words.
        {1000000, "one million and 00/100"},
        {1001000, "one million, one thousand and 00/100"},
        {1000010, "one million, ten and 00/100"},
        {100100, "one hundred thousand, one hundred and 00/100"},
        {212, "two hundred twelve and 00/100"},
        {90.09, "ninety and 09/100"},
        // Hundredths on the decimal value: 2.675 is 2.68, and .995 carries into the whole part.
        {2.675, "two and 68/100"},
        {0.995, "one and 00/100"},
        {-1234.56, "minus one thousand, two hundred thirty-four and 56/100"},
        {-0.004, "zero and 00/100"},
        {std::nan(""), "#Error#"},
    };
    // Converting to std::string makes the comparison one of contents and lets a failure print
    // readable text.
    for (const Case& c : cases)
        EXPECT_EQ(amountInWords(c.amount).toStdString(), c.words) << c.amount;
}

} // namespace
