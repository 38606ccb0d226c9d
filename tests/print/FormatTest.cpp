/*
 * Checks how Format turns numbers, dates and database values into text by pattern, and how
 * Amount::read turns number text back into a value. The tests are largely tables whose rows hold
 * an input, a pattern and the exact text expected, blanks and parentheses included. The last test
 * joins the two directions: it prints values with the named formats and reads them back, so a
 * change to the printed form that the reader cannot parse fails there.
 */
#include "print/Format.h"

#include "money/Amount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct NumberCase
{
    double value;
    const char* pattern;
    const char* expected;
};

// Semicolons part a pattern into sections for positive, negative and zero values. Rounding comes
// before grouping, so 999.999 becomes 1000.00 and then gains its comma. A 0 in the pattern forces
// a digit, while # prints one only if the number has it: 3 with "00" gives 03, 0 with "#" gives
// nothing, and 0.5 with "#.00" gives .50.
TEST(FormatTest, NumberPatterns)
{
    const NumberCase cases[] = {
        // Money in layouts: negatives in parentheses without a sign.
        {1234567.891, "#,##0.00;(#,##0.00)", "1,234,567.89"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0, "#,##0.00;(#,##0.00)", "0.00"},
        {0.5, "#,##0.00;(#,##0.00)", "0.50"},
        {999.999, "#,##0.00;(#,##0.00)", "1,000.00"},
        {-999999.996, "#,##0.00;(#,##0.00)", "(1,000,000.00)"},
        // The negative section keeps its own leading blank.
        {-5, "#,##0.00; (#,##0.00)", " (5.00)"},
        {5, "#,##0.00; (#,##0.00)", "5.00"},
        {-12.3, "0.00; (0.00)", " (12.30)"},
        {1234.5, "0.00; (0.00)", "1234.50"},
        {-0.25, "#0.00; (#0.00)", " (0.25)"},
        {0.25, "#0.00; (#0.00)", "0.25"},
        {-1234567, "#,##0;(#,##0)", "(1,234,567)"},
        {1234.5, "#,##0;(#,##0)", "1,235"},
        {-3.2, "0.00;(0.00)", "(3.20)"},
        // Single section: a minus sign.
        {-3.2, "0.00", "-3.20"},
        {-1234.5, "#,##0", "-1,235"},
        {7, "0.00", "7.00"},
        {12, "00", "12"},
        {3, "00", "03"},
        {12.5, "0", "13"},
        // Positive in parentheses (discount rows): zero takes the positive section.
        {250, "(#,##0.00); #,##0.00", "(250.00)"},
        {-250, "(#,##0.00); #,##0.00", " 250.00"},
        {0, "(#,##0.00); #,##0.00", "(0.00)"},
        {0, "(0.00); 0.00", "(0.00)"},
        {12, "0;(0)", "12"},
        {-12, "0;(0)", "(12)"},
        // A value that rounds to zero is zero, not a negative.
        {-0.001, "#,##0.00;(#,##0.00)", "0.00"},
        {-0.004, "0.00", "0.00"},
        // Zero section when given.
        {0, "#,##0.00;(#,##0.00);\"Nil\"", "Nil"},
        {0.5, "#", "1"},
        {0, "#", ""},
        {0.5, "#.00", ".50"},
        {1.5, "0.0#", "1.5"},
        {1.567, "0.0#", "1.57"},
        {12, "0 ", "12 "},
        {42, "\"Rs. \"#,##0", "Rs. 42"},
    };
    // The rows share this one assertion, so the message names the value and pattern of the row
    // that failed.
    for (const NumberCase& c : cases)
        EXPECT_EQ(Format::number(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
}

// The half goes away from zero, not to the even digit: 0.125 and 2.5 are exact in binary, and
// rounding to even would give 0.12 and 2 in place of 0.13 and 3. 2.6749 lies below the half even
// as a decimal and stays 2.67.
TEST(FormatTest, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    // Each of these lies just below the half in binary; read as decimals they round up.
    const NumberCase cases[] = {
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00;(0.00)", "(2.68)"},
        {1.005, "0.00", "1.01"},
        {1234567.005, "#,##0.00;(#,##0.00)", "1,234,567.01"},
        {0.285, "0.00", "0.29"},
        {1.115, "0.00", "1.12"},
        {8.345, "#,##0.00", "8.35"},
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.665, "0.00", "2.67"},
        {2.6749, "0.00", "2.67"},
        {99999999.995, "#,##0.00", "100,000,000.00"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(Format::number(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
}

TEST(FormatTest, DatePatternsAreEnglishAndTreatMmAsMonth)
{
    // Day and month are different single digits, so a swap of the two or a lost leading zero shows
    // in the text.
    const QDate d(2024, 3, 7);
    const struct
    {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd-MM-yyyy", "07-03-2024"},
        {"dd-mm-yyyy", "07-03-2024"}, // mm is the month here
        {"dd-MM-yy", "07-03-24"},
        {"mmmm dd, yyyy", "March 07, 2024"},
        {"MMMM dd, yyyy", "March 07, 2024"},
        {"mmm d, yyyy", "Mar 7, 2024"},
        {"mmm dd, yyyy", "Mar 07, 2024"},
        {"d-M-yyyy", "7-3-2024"},
        {"dd/MM/yyyy", "07/03/2024"},
        {"MM-dd-yyyy", "03-07-2024"},
        {"dddd, d mmmm yyyy", "Thursday, 7 March 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::date(d, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern;

    EXPECT_EQ(Format::date(QDate(2023, 12, 25), Format::HeadingDate), "December 25, 2023");
    // An invalid date prints as empty text.
    EXPECT_EQ(Format::date(QDate(), Format::VoucherDate), "");
    // Minutes only right after an hour.
    EXPECT_EQ(Format::dateTime(QDateTime(QDate(2024, 1, 5), QTime(14, 9, 3)), "dd-mm-yyyy hh:mm:ss"),
              "05-01-2024 14:09:03");
    // Here nn stands for the minutes, and AM/PM switches the hour to twelve-hour form, so 14
    // prints as 2.
    EXPECT_EQ(Format::dateTime(QDateTime(QDate(2024, 1, 5), QTime(14, 9)), "h:nn AM/PM"), "2:09 PM");
}

TEST(FormatTest, MonthNamesStayEnglishUnderAnotherLocale)
{
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault changes it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString text = Format::date(QDate(2024, 8, 1), "mmmm dd, yyyy");
    const QString money = Format::number(1234.5, Format::Money);
    // The default locale is shared by the whole process; it is put back before the checks so that
    // later tests do not run in French.
    QLocale::setDefault(saved);
    EXPECT_EQ(text, "August 01, 2024");
    EXPECT_EQ(money, "1,234.50");
}

TEST(FormatTest, DatabaseValues)
{
    // A null prints as nothing, not as 0.00.
    EXPECT_EQ(Format::value(QVariant(), Format::Money), "");
    EXPECT_EQ(Format::value(QVariant(-1500.0), Format::Money), "(1,500.00)");
    EXPECT_EQ(Format::value(QVariant(qlonglong(42)), "0.00"), "42.00");
    EXPECT_EQ(Format::value(QVariant("125.5"), "#,##0.00"), "125.50") << "numeric text formats as a number";
    // Text that is neither a number nor a date passes through unchanged.
    EXPECT_EQ(Format::value(QVariant("abc"), "#,##0.00"), "abc");
    EXPECT_EQ(Format::value(QVariant("2024-02-29"), "dd-mm-yyyy"), "29-02-2024") << "ISO date text";
    // The time in the text is accepted, but the pattern asks only for the date.
    EXPECT_EQ(Format::value(QVariant("2024-02-29 10:30:00"), "dd-MM-yy"), "29-02-24");
    EXPECT_EQ(Format::value(QVariant(QDate(2024, 2, 29)), "mmm d, yyyy"), "Feb 29, 2024");
    EXPECT_EQ(Format::value(QVariant(125.5)), "125.5") << "no pattern: the plain number";
    EXPECT_EQ(Format::value(QVariant(qlonglong(10001001))), "10001001");
    // Without a pattern text is not read as a number, so a code such as 0012 keeps its leading
    // zeros.
    EXPECT_EQ(Format::value(QVariant(QString("0012"))), "0012");
    EXPECT_TRUE(Format::isDatePattern("dd-MM-yyyy"));
    EXPECT_FALSE(Format::isDatePattern("#,##0.00;(#,##0.00)"));
    EXPECT_FALSE(Format::isDatePattern("0"));
}

TEST(FormatTest, ReadsFormattedNumbersBack)
{
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1,234.50", true, 1234.5},
        {"(1,234.50)", true, -1234.5},
        {" (5.00)", true, -5},
        {"-3", true, -3},
        {"0", true, 0},
        {"  12  ", true, 12},
        {"", false, 0},
        {"abc", false, 0},
        {"()", false, 0},
        {"1.2.3", false, 0},
        {"--3", false, 0},
        {"inf", false, 0},
    };
    // Parentheses mean a negative, and blanks around the text are ignored. Where ok is false the
    // value column is only a filler and is not compared.
    for (const auto& c : cases) {
        const std::optional<double> v = Amount::read(QString::fromLatin1(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The optional is opened only when it holds a value; a missing one has already failed the
        // check above.
        if (c.ok && v)
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // What the formats print reads back as the rounded value.
    for (double v : {-1234567.891, -0.5, 0.0, 99.995, 1234567.0}) {
        for (const QString& pattern : {Format::Grid, Format::Money, Format::Whole, Format::Entry}) {
            const QString printed = Format::number(v, pattern);
            const std::optional<double> back = Amount::read(printed);
            ASSERT_TRUE(back.has_value()) << printed.toStdString();
            // The value read back is compared with the rounded input, because the digits cut by
            // the format are gone: -1234567.891 at two places comes back as -1234567.89.
            // Format::Whole keeps no decimals, the other three keep two.
            EXPECT_DOUBLE_EQ(*back, Amount::round(v, pattern == Format::Whole ? 0 : 2))
                << printed.toStdString();
        }
    }
}

} // namespace
