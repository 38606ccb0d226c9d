/*
 * Walks one four-row recordset through lookup, search, sort, filter and cursor moves, each step
 * working on the state the last one left.
 */
#include "data/Recordset.h"

#include <gtest/gtest.h>

TEST(RecordsetTest, NavigateFindFilterSort)
{
    Recordset rs({"Code", "Name", "Qty"},
                 {{"B01", "Beta", 5}, {"a01", "alpha", 2}, {"C01", "Gamma", 9}, {"A02", "Alpha two", 1}});
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.value("code").toString(), "B01") << "column names ignore case";

    EXPECT_TRUE(rs.find("Code", "A01")) << "text compares without regard to case";
    EXPECT_EQ(rs.value("Name").toString(), "alpha");
    EXPECT_FALSE(rs.find("Code", "Z99"));
    EXPECT_TRUE(rs.eof());

    // False sorts downwards: quantity 9 comes first and 1 last.
    rs.sort("Qty", false);
    EXPECT_EQ(rs.value(0, "Code").toString(), "C01");
    EXPECT_EQ(rs.value(3, "Code").toString(), "A02");

    rs.setFilter([](const Recordset& r, int i) {
        return r.sourceValue(i, "Name").toString().contains("alpha", Qt::CaseInsensitive);
    });
    EXPECT_EQ(rs.recordCount(), 2);
    // The cursor moves within the two filtered rows, so one step past the last reaches the end
    // although four rows are held.
    rs.moveLast();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.clearFilter();
    EXPECT_EQ(rs.recordCount(), 4);
}
