/*
 * Seeds a small chart of categories, items and brands and drives an ItemFinder over it. Calls to
 * reload, narrow and sortByHeading change what rows() holds, and the item codes are compared after
 * them. The finder keeps its sort from one call to the next, so the steps of the narrowing test
 * build on one another.
 */
#include "masters/inventory/ItemFinder.h"

#include "InvChartFixture.h"

namespace {

class ItemFinderTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        InvChartFixture::SetUp();
        // Category B goes in before A and B010002 before B010001, so rows left in insertion order
        // would not match the code order expected below.
        addCategory("B", "Beverages");
        addCategory("A", "Assorted");
        addSubCategory("B01", "Tea", "B");
        addSubCategory("A01", "Misc", "A");
        const qint64 teaCo = db.insert("Brands", {"BrandName"}, {"TeaCo"});
        addItem("B010002", "Green", "B01", "B");
        addItem("B010001", "Black", "B01", "B", 1, /*inactive*/ true);
        addItem("A010001", "Zest", "A01", "A", teaCo);
        addItem("A010002", "Apples", "A01", "A");
        // A010003 is in none of the expected lists: an item whose brand key finds no brand is left
        // out.
        addItem("A010003", "Orphan", "A01", "A", 999); // brand row missing
    }

    static QStringList codes(const Recordset& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, "ItemCode").toString();
        return out;
    }
};

TEST_F(ItemFinderTest, ListsEveryItemButServicesWithItsNames)
{
    ItemFinder finder(db);
    finder.reload();
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010001", "A010002", "B010001", "B010002"}));
    EXPECT_EQ(finder.rows().value(0, "CatName").toString(), "Assorted");
    EXPECT_EQ(finder.rows().value(0, "SubCatName").toString(), "Misc");
    EXPECT_EQ(finder.rows().value(0, "BrandName").toString(), "TeaCo");
    EXPECT_EQ(finder.rows().value(0, "SubCatID").toString(), "A01");
}

TEST_F(ItemFinderTest, NarrowingSortingAndEmptying)
{
    ItemFinder finder(db);
    finder.reload();
    // "tea" is in a sub-category name (B01) and a brand name (Zest), in any case.
    finder.narrow("tEa");
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010001", "B010001", "B010002"}));
    finder.narrow("apples"); // narrows again from the full list, not from the last result
    EXPECT_EQ(codes(finder.rows()), QStringList{"A010002"});
    finder.narrow("tea");

    EXPECT_TRUE(finder.sortByHeading("Item Name"));
    EXPECT_EQ(codes(finder.rows()), (QStringList{"B010001", "B010002", "A010001"}));
    // An "e" occurs in a name of all four items, so the full list shows in name order: Apples,
    // Black, Green, Zest.
    finder.narrow("e"); // the sort stays while narrowing
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010002", "B010001", "B010002", "A010001"}));

    EXPECT_TRUE(finder.sortByHeading("Category Name"));
    // Ties within a category fall back to the code. Keeping the earlier name order would put
    // Apples, A010002, ahead of Zest, A010001.
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010001", "A010002", "B010001", "B010002"}));
    EXPECT_FALSE(finder.sortByHeading("Brand Name"));
    EXPECT_FALSE(finder.sortByHeading("Sub Category Name"));
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010001", "A010002", "B010001", "B010002"}));

    // Sorts by name first so that the next check can tell the sort was dropped; by name the list
    // would begin with A010002.
    finder.sortByHeading("Item Name");
    finder.narrow(""); // emptied: read again in code order
    EXPECT_EQ(codes(finder.rows()), (QStringList{"A010001", "A010002", "B010001", "B010002"}));
    finder.narrow("Apples");
    EXPECT_EQ(codes(finder.rows()), QStringList{"A010002"});
}

} // namespace
