/*
 * Checks the Code 39 encoder by turning its bars back into a string of modules, and the image by
 * sampling its pixels against that same string. Widths are worked out from the number of
 * characters, and text that can't be encoded must give a reason and no bars.
 */
#include "print/BarCode.h"

#include <gtest/gtest.h>

namespace {

// The symbol as a string of modules, '1' for bar and '0' for space, quiet zones included.
QString modules(const BarCode::Symbol& s)
{
    // Starts as all spaces, quiet zones included, and then paints the bars over them.
    QString out(qRound(s.modules), QLatin1Char('0'));
    for (const BarCode::Bar& b : s.bars)
        for (int i = qRound(b.x); i < qRound(b.x + b.width); ++i)
            out[i] = QLatin1Char('1');
    return out;
}

TEST(BarCodeTest, Code39PatternReadsBackAsStartTextStop)
{
    // Code 39 patterns (1 = narrow bar module), each character followed by a one-module gap.
    const QString start = "100101101101"; // '*'
    const QString a = "110101001011";     // 'A'
    const QString one = "110100101011";   // '1'
    const QString quiet(10, QLatin1Char('0'));

    const BarCode::Symbol s = BarCode::code39("A1");
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    // Twelve modules per character and a gap between neighbours: 10 + 4 × 12 + 3 + 10 = 71
    // modules.
    EXPECT_EQ(modules(s), quiet + start + "0" + a + "0" + one + "0" + start + quiet);
}

TEST(BarCodeTest, WidthGrowsThirteenModulesPerCharacter)
{
    // Outer asterisks aren't counted, so "*ITEM0001*" has 8 characters. For "A" the width is 20 +
    // 13 × 3 - 1 = 58 modules.
    const struct
    {
        const char* text;
        int characters;
    } cases[] = {{"A", 1}, {"AB", 2}, {"0012", 4}, {"ABC-12.5", 8}, {"*ITEM0001*", 8}, {"a b", 3}};
    for (const auto& c : cases) {
        const BarCode::Symbol s = BarCode::code39(c.text);
        ASSERT_TRUE(s.ok) << c.text << ": " << s.error.toStdString();
        // Quiet zones of 10, start and stop, 13 modules per character less the last gap.
        EXPECT_DOUBLE_EQ(s.modules, 20 + 13 * (c.characters + 2) - 1) << c.text;
        EXPECT_DOUBLE_EQ(s.bars.first().x, 10) << c.text;
    }
    EXPECT_EQ(modules(BarCode::code39("*ABC*")), modules(BarCode::code39("ABC")))
        << "the asterisks written for a bar-code font are the encoder's own start and stop";
    EXPECT_EQ(modules(BarCode::code39("abc")), modules(BarCode::code39("ABC")));
}

TEST(BarCodeTest, InvalidTextIsRefusedWithAReason)
{
    // An asterisk is refused inside the text, and "**" has nothing left once the outer pair is
    // taken off.
    for (const char* bad : {"A*B", "A!", "", "**", "x\xc3\xa9y", "tab\there"}) {
        const BarCode::Symbol s = BarCode::code39(QString::fromUtf8(bad));
        EXPECT_FALSE(s.ok) << bad;
        EXPECT_FALSE(s.error.isEmpty()) << bad;
        EXPECT_TRUE(s.bars.isEmpty()) << bad;
        QString why;
        EXPECT_TRUE(BarCode::image(QString::fromUtf8(bad), 2, 40, &why).isNull()) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
}

TEST(BarCodeTest, ImageHasQuietZonesAndBars)
{
    QString why;
    const QImage img = BarCode::image("ITEM01", 3, 50, &why);
    ASSERT_FALSE(img.isNull()) << why.toStdString();
    const BarCode::Symbol s = BarCode::code39("ITEM01");
    EXPECT_EQ(img.width(), qRound(s.modules * 3));
    EXPECT_EQ(img.height(), 50);
    const QString m = modules(s);
    for (int i = 0; i < m.size(); ++i) {
        // At 3 pixels a module, i * 3 + 1 is the middle column of module i, and row 25 is halfway
        // down, so the samples keep clear of the edges.
        const bool black = qGray(img.pixel(i * 3 + 1, 25)) < 128;
        EXPECT_EQ(black, m[i] == QLatin1Char('1')) << "module " << i;
    }
}

} // namespace
