/*
 * Checks how a table for printing gets its rows: by hanging child rows on parents through a shared
 * key, and by copying a filtered and sorted Recordset. Both read values back by column name in
 * another letter case.
 */
#include "print/ReportData.h"

#include <gtest/gtest.h>

using Print::ReportData;

TEST(ReportDataTest, RelateJoinsChildRowsByKeyInChildOrder)
{
    ReportData parents({"TypeID", "Type"},
                       {{110, "Banks"}, {"120", "Customers"}, {QVariant(), "No code"}, {130, "Empty"}});
    // Code 12002 stands before 12001 on purpose: a join that sorted its children would give the
    // reverse.
    const ReportData kids(
        {"Level2ID", "TypeID"},
        {{12002, 120}, {11001, "110"}, {12001, "120"}, {99001, QVariant()}, {11002, 110.0}});
    parents.relate("Level2", kids, "typeid", "TYPEID");

    auto codes = [&](int row) {
        QStringList out;
        // A null pointer and an empty child table both end as an empty list here, so the two are
        // told apart by the direct children() checks below.
        if (const ReportData* c = parents.children(row, "level2"))
            for (int i = 0; i < c->rowCount(); ++i)
                out << c->value(i, "Level2ID").toString();
        return out;
    };
    EXPECT_EQ(codes(0), QStringList({"11001", "11002"})) << "110, \"110\" and 110.0 are one key";
    EXPECT_EQ(codes(1), QStringList({"12002", "12001"})) << "child order is kept";
    EXPECT_EQ(codes(2), QStringList()) << "a null key matches nothing, not even a null";
    EXPECT_EQ(codes(3), QStringList());
    ASSERT_TRUE(parents.children(3, "LEVEL2")) << "every row gets the member, maybe empty";
    EXPECT_EQ(parents.children(0, "other"), nullptr);
    EXPECT_EQ(parents.children(9, "level2"), nullptr);
}

TEST(ReportDataTest, FromRecordsetTakesTheCurrentView)
{
    Recordset rs({"Code", "Name"}, {{"B", "Beta"}, {"A", "Alpha"}, {"C", "Gamma"}});
    // The filter drops C and the sort puts A first, so row 0 is Alpha although Beta was stored
    // before it.
    rs.setFilter([](const Recordset& r, int i) { return r.sourceValue(i, "Code").toString() != "C"; });
    rs.sort("Code");
    const ReportData d(rs);
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.value(0, "name").toString(), "Alpha");
    EXPECT_EQ(d.value(1, "NAME").toString(), "Beta");
    EXPECT_FALSE(d.value(0, "Missing").isValid());
}
