/*
 * Checks that, once Fonts::install() has run, the font names used in layouts resolve to fixed
 * installed families, Arial to Liberation Sans for example.
 */
#include "print/Fonts.h"
#include "print/Layout.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

TEST(FontsTest, LayoutFontNamesResolveToMetricCompatibleFamilies)
{
    Fonts::install();
    const struct
    {
        const char* name;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Century", "TeX Gyre Schola"},
    };
    const QStringList installed = QFontDatabase::families();
    for (const auto& c : cases) {
        // Qt substitutes another font for an absent family, so the miss is reported here by name
        // and the loop goes on.
        if (!installed.contains(QString::fromLatin1(c.family))) {
            ADD_FAILURE() << c.family << " is not installed (scripts/deps.sh installs it)";
            continue;
        }
        const Print::Font f(QString::fromLatin1(c.name), 9.75, Print::Font::Bold);
        EXPECT_EQ(QFontInfo(f.toQFont()).family(), QString::fromLatin1(c.family)) << c.name;
    }
}
