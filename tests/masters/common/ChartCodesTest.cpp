#include "masters/common/ChartCodes.h"

#include <gtest/gtest.h>

namespace {

struct ChildCase
{
    const char* parent;
    const char* highest; // "" when the parent holds no child yet
    int digits;
    const char* expected;
};

class ChartCodesNextChild : public ::testing::TestWithParam<ChildCase>
{
};

TEST_P(ChartCodesNextChild, GivesTheNextCodeOrNoneAfterTheLast)
{
    const ChildCase c = GetParam();
    EXPECT_EQ(ChartCodes::nextChild(c.parent, c.highest, c.digits), QString(c.expected))
        << c.parent << " / " << c.highest;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChartCodesNextChild,
                         ::testing::Values(
                             // first child of each kind of level
                             ChildCase{"100", "", 2, "10001"}, ChildCase{"10001", "", 3, "10001001"},
                             ChildCase{"ABC01", "", 4, "ABC010001"},
                             // highest plus one, carrying across digits
                             ChildCase{"100", "10001", 2, "10002"}, ChildCase{"100", "10009", 2, "10010"},
                             ChildCase{"10001", "10001007", 3, "10001008"},
                             ChildCase{"10001", "10001099", 3, "10001100"},
                             ChildCase{"ABC01", "ABC010041", 4, "ABC010042"},
                             // the last code of the level leaves none
                             ChildCase{"100", "10098", 2, "10099"}, ChildCase{"100", "10099", 2, ""},
                             ChildCase{"10001", "10001998", 3, "10001999"},
                             ChildCase{"10001", "10001999", 3, ""}, ChildCase{"ABC01", "ABC019999", 4, ""},
                             // a held code whose ending is not a number gives none rather than a wrong code
                             ChildCase{"ABC", "ABCX1", 2, ""}));

TEST(ChartCodes, NextMainTypeCodeHasNoParentPrefix)
{
    EXPECT_EQ(ChartCodes::nextAfter("140", 2), "141");
    EXPECT_EQ(ChartCodes::nextAfter("109", 2), "110");
    EXPECT_EQ(ChartCodes::nextAfter("198", 2), "199");
    EXPECT_EQ(ChartCodes::nextAfter("199", 2), "");
    EXPECT_EQ(ChartCodes::nextAfter("", 2), "") << "nothing to count from";
    EXPECT_EQ(ChartCodes::nextAfter("1a0", 2), "");
}

TEST(ChartCodes, HighestOfCodesOfOneLevel)
{
    EXPECT_EQ(ChartCodes::highest({"10002", "10010", "10009"}), "10010");
    EXPECT_EQ(ChartCodes::highest({"0041", "0100", "0099"}), "0100");
    EXPECT_EQ(ChartCodes::highest({}), "");
}

} // namespace
