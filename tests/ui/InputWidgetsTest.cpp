#include "data/Recordset.h"
#include "ui/MatchCombo.h"
#include "ui/NumberFilter.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(MatchComboTest, MatchesOnlyAWholeName)
{
    MatchCombo combo;
    combo.setRows(Recordset({"ID", "Name"}, {{1, "North"}, {2, "North East"}, {3, "O'Hara"}}), "ID", "Name");
    combo.setCurrentId(2);
    EXPECT_EQ(combo.currentText(), "North East");
    EXPECT_EQ(combo.matchedId().toInt(), 2);

    const struct
    {
        const char* text;
        int id;
    } cases[] = {{"North", 1}, {"north", 1}, {"o'hara", 3}, {"Nor", 0}, {"", 0}, {"North East ", 0}};
    for (const auto& c : cases) {
        combo.setEditText(c.text);
        EXPECT_EQ(combo.matchedId().toInt(), c.id) << c.text;
        EXPECT_EQ(combo.matches(), c.id != 0) << c.text;
    }
    combo.setCurrentId(99);
    EXPECT_TRUE(combo.currentText().isEmpty()) << "an unknown id shows nothing";
}

TEST(NumberFilterTest, TypedKeysFollowTheRules)
{
    QLineEdit money;
    NumberFilter::install(&money, {true, 9999999});
    QTest::keyClicks(&money, "12a3.4.5-");
    EXPECT_EQ(money.text(), "123.45") << "letters, a second point and a sign are refused";

    money.setText("10000000");
    money.setCursorPosition(8);
    QTest::keyClicks(&money, "1");
    EXPECT_EQ(money.text(), "10000000") << "past the limit only deleting works";
    QTest::keyClick(&money, Qt::Key_Backspace);
    EXPECT_EQ(money.text(), "1000000");

    QLineEdit days;
    NumberFilter::install(&days, {false, 0});
    QTest::keyClicks(&days, "3.0");
    EXPECT_EQ(days.text(), "30");
}
