/*
 * Checks how amounts are read from text and cells, rounded to cents and to whole numbers, and put
 * into words. Reading comes in a strict form, which takes the whole text or nothing, and a lenient
 * one, which takes the number at the start. Rounding comes in two kinds that must not be mixed up:
 * cents round a half away from zero, whole numbers round a half to the even neighbour. Each test
 * is a table of inputs and results with one loop over it.
 */
#include "documents/common/Amount.h"
#include "documents/common/AmountInWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AmountTest, ReadsTheWholeText)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    // Parentheses mean a negative amount, and blanks around the text are ignored. A comma may
    // stand only between digits of the whole part: not first, last, doubled or after the point.
    // Only one sign is allowed, so "-(5)" and "--1" give no amount, and neither do a plus sign,
    // exponents, hex or the words inf and nan.
    const Case cases[] = {
        {"1,000", 1000},
        {"1,000.50", 1000.5},
        {" 12 ", 12},
        {"(50.00)", -50},
        {" (1,234.50)", -1234.5},
        {"-3", -3},
        {"0", 0},
        {"5.", 5},
        {".5", 0.5},
        {"99999999", 99999999},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"1e9", std::nullopt},
        {"12abc", std::nullopt},
        {"5-5", std::nullopt},
        {"--1", std::nullopt},
        {"-(5)", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.3", std::nullopt},
        {",100", std::nullopt},
        {"100,", std::nullopt},
        {"1,,000", std::nullopt},
        {"1.000,5", std::nullopt},
        {"+5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = Amount::read(QString::fromUtf8(c.text));
        // This has to stop the test on a mismatch, because the values are dereferenced next and an
        // empty optional has none.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got)
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
    }
    // Where read reports that there is no amount, value gives zero, so a caller of value cannot
    // tell bad text from a real 0.
    EXPECT_DOUBLE_EQ(Amount::value(QStringLiteral("abc")), 0.0);
}

TEST(AmountTest, ReadsCellValues)
{
    EXPECT_EQ(Amount::read(QVariant()), std::nullopt);
    EXPECT_EQ(Amount::read(QVariant(QString())), std::nullopt);
    // A cell that already holds a number is still checked: infinity is no amount, just like an
    // empty cell or a null string.
    EXPECT_EQ(Amount::read(QVariant(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_DOUBLE_EQ(*Amount::read(QVariant(12.5)), 12.5);
    EXPECT_DOUBLE_EQ(*Amount::read(QVariant(qint64(7))), 7.0);
    EXPECT_DOUBLE_EQ(*Amount::read(QVariant(QStringLiteral("2,500.25"))), 2500.25);
}

TEST(AmountTest, LeadingNumberStopsAtTheFirstForeignCharacter)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Parentheses are a foreign character here, so "(50.00)" gives 0, where read gives -50. A
    // comma with no digit after it ends the number without spoiling it: "1,000," is 1000.
    const Case cases[] = {
        {"12abc", 12},    {"1,000.5x", 1000.5}, {" 7.25 ", 7.25},
        {"(50.00)", 0},   {" (50.00)", 0},      {"", 0},
        {"abc", 0},       {"-4.5", -4.5},       {"12.", 12},
        {"1,000,", 1000}, {"9999999", 9999999}, {"1,000", 1000},
        {"3-", 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Amount::leading(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(AmountTest, RoundsOnTheDecimalValue)
{
    struct Case
    {
        double value;
        qint64 cents;
    };
    // A double cannot hold 1.005 exactly and keeps a value slightly below it, so rounding the
    // binary value would give 100 cents; rounding the decimal value gives 101. Halves go away from
    // zero on both sides: 2.675 gives 268 and -2.675 gives -268. NaN counts as 0 cents.
    const Case cases[] = {
        {2.675, 268},      {-2.675, -268}, {1.005, 101},
        {0.125, 13},       {0.124999, 12}, {1234.565, 123457},
        {0.1 + 0.2, 30},   {-0.004, 0},    {999999999999.995, 100000000000000},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Amount::cents(c.value), c.cents) << c.value;
        if (std::isfinite(c.value))
            EXPECT_DOUBLE_EQ(Amount::round2(c.value), double(c.cents) / 100.0) << c.value;
    }
}

TEST(AmountTest, WholeNumbersRoundHalfToEven)
{
    struct Case
    {
        double value;
        std::optional<qint64> whole;
    };
    // Only an exact half looks at the neighbour: 1234.5 goes down to the even 1234 and 1235.5 up
    // to the even 1236, while 1234.51 is past the half and goes up to 1235. An amount of 1e13 or
    // an infinite one has no result.
    const Case cases[] = {
        {1234.5, 1234},
        {1235.5, 1236},
        {1234.51, 1235},
        {1234.49, 1234},
        {-1234.5, -1234},
        {-1235.5, -1236},
        {0.5, 0},
        {-0.5, 0},
        {2.5, 2},
        {950, 950},
        // Far beyond 32 bits, still exact.
        {5000000000.5, 5000000000},
        {5000000001.5, 5000000002},
        {1e13, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amount::wholeHalfEven(c.value), c.whole) << c.value;

    struct CentsCase
    {
        qint64 cents;
        qint64 whole;
    };
    // The same rule on whole cents, where no binary fraction is involved: 50 cents lie between 0
    // and 1 and go to 0, 150 lie between 1 and 2 and go to 2, and the negatives mirror this.
    const CentsCase centsCases[] = {{123450, 1234},   {123550, 1236}, {123451, 1235}, {-123450, -1234},
                                    {-123550, -1236}, {49, 0},        {50, 0},        {150, 2},
                                    {-150, -2},       {0, 0}};
    for (const CentsCase& c : centsCases)
        EXPECT_EQ(Amount::wholeHalfEvenCents(c.cents), c.whole) << c.cents;
}

TEST(AmountInWordsTest, WordsForAmounts)
{
    struct Case
    {
        double amount;
        const char* words;
    };
    // 1234.56 shows the parts together: group 1 gives "one thousand", the comma follows because
    // group 234 has words, tens and units join with a hyphen, and the 56 hundredths stay in
    // figures.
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
    for (const Case& c : cases)
        EXPECT_EQ(amountInWords(c.amount).toStdString(), c.words) << c.amount;
}

} // namespace
