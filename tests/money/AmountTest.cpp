/*
 * Pins down how amounts are read from text and cells and how they are rounded, mostly through
 * tables of input and expected result. Three ways of reading are told apart: read gives no value
 * unless the whole text is a number, value turns such a failure into 0, and leading takes the
 * number at the front and ignores the rest. Rounding to places or cents takes halves away from
 * zero, while the whole-number functions take them to the even neighbour.
 */
#include "money/Amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ReadCase
{
    const char* text;
    std::optional<double> expected;
};

// Taking the array by reference lets the compiler deduce its length. A failed ASSERT returns from
// this helper only: the table's remaining cases are skipped, but the calling test goes on.
template <std::size_t N> void expectReads(const ReadCase (&cases)[N])
{
    for (const ReadCase& c : cases) {
        const std::optional<double> got = Amount::read(QString::fromUtf8(c.text));
        // Checked first, so that both optionals are known to hold a value when they are
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got)
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
    }
}

TEST(AmountTest, ReadsTheWholeText)
{
    // Blanks around the number are accepted, blanks inside it are not. A negative is written with
    // a minus or with parentheses, never both, and a plus sign is refused. The point may lack
    // digits on one side, but not on both.
    const ReadCase cases[] = {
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
    expectReads(cases);
    EXPECT_DOUBLE_EQ(Amount::value(QStringLiteral("abc")), 0.0);
}

TEST(AmountTest, ThousandsCommasComeInGroupsOfThree)
{
    // The first group may have one to three digits, later ones exactly three, and no comma may
    // follow the point. "1234,567" fails on its first group and "1,0000" on its last.
    const ReadCase cases[] = {
        {"1,000", 1000},
        {"12,345.50", 12345.5},
        {"1,234,567", 1234567},
        {"999,999,999.99", 999999999.99},
        {"(1,234,567.5)", -1234567.5},
        {"-12,345", -12345},
        {"1,5", std::nullopt},
        {"12,50", std::nullopt},
        {"1,0000", std::nullopt},
        {"1,000,00", std::nullopt},
        {"1234,567", std::nullopt},
        {",100", std::nullopt},
        {"100,", std::nullopt},
        {"1,,000", std::nullopt},
        {"1,000.5,0", std::nullopt},
        {",", std::nullopt},
        {"(12,50)", std::nullopt},
    };
    expectReads(cases);
    // A cell holding such text is no number either.
    EXPECT_EQ(Amount::read(QVariant(QStringLiteral("12,50"))), std::nullopt);
    EXPECT_DOUBLE_EQ(Amount::value(QStringLiteral("1,5")), 0.0);
}

TEST(AmountTest, ReadsCellValues)
{
    EXPECT_EQ(Amount::read(QVariant()), std::nullopt);
    EXPECT_EQ(Amount::read(QVariant(QString())), std::nullopt);
    // A cell that already holds a double is still checked: infinity counts as no number.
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
    // Parentheses don't mean a negative here: "(50.00)" gives 0, where read gives -50. A trailing
    // comma just ends the number, so "1,000," gives 1000, where read refuses it.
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
    // The double nearest to 2.675 lies slightly below it, so rounding the stored binary value
    // would give 267 cents. The expected 268 comes from rounding the decimal number as written;
    // 1.005 is the same case.
    const Case cases[] = {
        {2.675, 268},      {-2.675, -268}, {1.005, 101},
        {0.125, 13},       {0.124999, 12}, {1234.565, 123457},
        {0.1 + 0.2, 30},   {-0.004, 0},    {999999999999.995, 100000000000000},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Amount::cents(c.value), c.cents) << c.value;
        // NaN gives 0 cents but has no rounded amount to compare, so it is left out here.
        if (std::isfinite(c.value))
            EXPECT_DOUBLE_EQ(Amount::round2(c.value), double(c.cents) / 100.0) << c.value;
    }
}

TEST(AmountTest, RoundsAtAnyPlacesHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(Amount::round(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(Amount::round(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(Amount::round(1234567.005, 2), 1234567.01);
    EXPECT_DOUBLE_EQ(Amount::round(0.1 + 0.2, 2), 0.3);
    EXPECT_DOUBLE_EQ(Amount::round(1e15 + 0.3, 0), 1e15);
    EXPECT_DOUBLE_EQ(Amount::round(12.344, 2), 12.34);
    EXPECT_DOUBLE_EQ(Amount::round(-0.004, 2), 0.0);
    EXPECT_DOUBLE_EQ(Amount::round(99.995, 2), 100.0);
    // Away from zero gives -1235, where wholeHalfEven turns the same value into -1234.
    EXPECT_DOUBLE_EQ(Amount::round(-1234.5, 0), -1235.0);
    EXPECT_TRUE(std::isnan(Amount::round(std::nan(""), 2)));

    // The digits come after rounding and without the sign: -0.995 at two places carries over to
    // 1.00, giving "1" and "00".
    const Amount::Digits d = Amount::digits(-0.995, 2);
    EXPECT_EQ(d.whole, "1");
    EXPECT_EQ(d.fraction, "00");
    const Amount::Digits small = Amount::digits(0.04, 1);
    EXPECT_EQ(small.whole, "0");
    EXPECT_EQ(small.fraction, "0");
}

TEST(AmountTest, WholeNumbersRoundHalfToEven)
{
    struct Case
    {
        double value;
        std::optional<qint64> whole;
    };
    // Only an exact half goes to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236, but
    // 1234.51 is past the half and gives 1235. Values too large, such as 1e13, and infinity give
    // no result.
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
    // The same rule on integer cents: 50 is half of 100 and goes to 0, while 150 goes to 2.
    const CentsCase centsCases[] = {{123450, 1234},   {123550, 1236}, {123451, 1235}, {-123450, -1234},
                                    {-123550, -1236}, {49, 0},        {50, 0},        {150, 2},
                                    {-150, -2},       {0, 0}};
    for (const CentsCase& c : centsCases)
        EXPECT_EQ(Amount::wholeHalfEvenCents(c.cents), c.whole) << c.cents;
}

} // namespace
