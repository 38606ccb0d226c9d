/*
 * Checks the item and account lists that are loaded once into ctx and shared by the windows. Each
 * test changes the tables, calls a reload and reads the list back from ctx, because a change in
 * the database does not show until then. The item list is a join that leaves out inactive and
 * incomplete items, while the account list is the whole chart. The last test covers what holders
 * of a list see after a reload that works and after one that fails.
 */
#include "shell/CachedLists.h"

#include "support/DbFixture.h"

namespace {

class CachedListsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("StockLevel1", {"CatID", "CatName"}, {"FOOD", "Food"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"FOOD01", "Snacks", "FOOD"});
        // A sub-category whose category row is missing.
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"GONE01", "Orphans", "GONE"});
        acme = db.insert("Brands", {"BrandName"}, {"Acme"});
    }

    // Adds an item with fixed prices and promotions. The numbers differ from each other, so a
    // column read from the wrong place gives a wrong value. Status 0 is active and 1 inactive.
    void addItem(const QString& code, const QString& name, const QString& subCat, qint64 brand, int status)
    {
        // The category is the sub-category code without its last two characters, so FOOD01 belongs
        // to FOOD and GONE01 to GONE. Neither the brand nor the category has to exist, which is
        // how the tests make incomplete items.
        db.insert(
            "StockLevel3",
            {"ItemCode",  "ItemName",  "Description",  "BrandID",        "PurchasePrice",  "SellingPrice",
             "DiscRateP", "DiscRateS", "PromoPPcs",    "PromoPFOC",      "PromoSPcs",      "PromoSFOC",
             "Packing",   "Unit",      "ReorderLevel", "valuationCost1", "ValuationCost2", "ValuationType",
             "Status",    "CatID",     "SubCatID"},
            {code,  name, "desc " + name, brand,   8.5, 12.25, 1,   2, 3,      4,
             5,     6,    "12x1",         "Crtns", 0,   7,     7.5, 1, status, subCat.left(subCat.size() - 2),
             subCat});
    }

    // The id of the one brand that exists, set when SetUp inserts it.
    qint64 acme = 0;
};

TEST_F(CachedListsTest, ItemListColumnsTextsAndMembership)
{
    // Entered out of code order, so the result shows that the list sorts. Each of the four items
    // after these two fails on one point alone: status, brand, sub-category or category.
    addItem("FOOD010002", "Crisps", "FOOD01", acme, 0);
    addItem("FOOD010001", "Chips", "FOOD01", acme, 0);
    addItem("FOOD010003", "Retired", "FOOD01", acme, 1); // inactive
    addItem("FOOD010004", "No brand", "FOOD01", 999, 0); // brand row missing
    addItem("FOOD990001", "No sub", "FOOD99", acme, 0);  // sub-category row missing
    addItem("GONE010001", "No cat", "GONE01", acme, 0);  // category row missing

    ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    const Recordset& list = ctx.InvListRst;
    // The order counts as well as the names, so adding or moving a column in the query means
    // changing this list.
    EXPECT_EQ(list.columns(), (QStringList{"ItemCode", "ItemName", "ItemNameFull", "PurchasePrice",
                                           "ValuationCost2", "SellingPrice", "InvItem", "Description", "Unit",
                                           "Packing", "DiscRateP", "DiscRateS", "PromoPPcs", "PromoPFOC",
                                           "PromoSPcs", "PromoSFOC", "Status", "ItemCategory"}));
    QStringList codes;
    for (int r = 0; r < list.recordCount(); ++r)
        codes << list.value(r, "ItemCode").toString();
    // The built-in "Service" item is active and complete, so it is listed too.
    EXPECT_EQ(codes, (QStringList{"FOOD010001", "FOOD010002", "Service"}));

    // Row 0 is Chips, entered second but first by code. The full name adds the brand in brackets,
    // InvItem puts the code before that, and the category adds its sub-category.
    EXPECT_EQ(list.value(0, "ItemNameFull").toString(), QStringLiteral("Chips (Acme)"));
    EXPECT_EQ(list.value(0, "InvItem").toString(), QStringLiteral("FOOD010001 Chips (Acme)"));
    EXPECT_EQ(list.value(0, "ItemCategory").toString(), QStringLiteral("Food (Snacks)"));
    EXPECT_DOUBLE_EQ(list.value(0, "PurchasePrice").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(list.value(0, "SellingPrice").toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(list.value(0, "ValuationCost2").toDouble(), 7.5);
    EXPECT_EQ(list.value(0, "Packing").toString(), QStringLiteral("12x1"));
    EXPECT_EQ(list.value(0, "PromoSFOC").toInt(), 6);
    EXPECT_EQ(list.value(0, "Status").toInt(), 0);
}

TEST_F(CachedListsTest, AccountListIsTheWholeChartByCode)
{
    ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    const Recordset& list = ctx.AccListRst;
    // The expected columns are read from the table itself in their defined order, so a new account
    // column must appear in the list without a change here.
    const Recordset columns = db.query("SELECT name FROM pragma_table_info('AccLevel3') ORDER BY cid");
    QStringList expected;
    for (int r = 0; r < columns.recordCount(); ++r)
        expected << columns.value(r, 0).toString();
    EXPECT_EQ(list.columns(), expected);
    EXPECT_EQ(list.recordCount(), db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt());
    // With fewer than two accounts the loop below would compare nothing and pass.
    ASSERT_GT(list.recordCount(), 1);
    // Codes are compared as numbers, and strictly, so a repeated code fails as well as a wrong
    // order.
    for (int r = 1; r < list.recordCount(); ++r)
        EXPECT_LT(list.value(r - 1, "AccCode").toLongLong(), list.value(r, "AccCode").toLongLong());
}

TEST_F(CachedListsTest, ReloadReplacesTheListInPlaceAndAFailureLeavesItClosed)
{
    ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    // Points at the recordset inside ctx, so the new count is read through an address taken before
    // the reload.
    const Recordset* held = &ctx.InvListRst; // what a window keeps
    const int before = held->recordCount();
    addItem("FOOD010009", "Nuts", "FOOD01", acme, 0);
    ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    EXPECT_EQ(held->recordCount(), before + 1);
    EXPECT_GE(held->indexOf("ItemCode", "food010009"), 0) << "codes are looked up without regard to case";

    // The item query needs the brands, so renaming their table makes the next reload fail.
    db.exec("ALTER TABLE Brands RENAME TO BrandsElsewhere");
    EXPECT_FALSE(CachedLists::reloadInvList(ctx));
    // A failed reload does not keep the earlier rows: the list is closed and counts zero, so a
    // caller has to check the result before using it.
    EXPECT_FALSE(ctx.InvListRst.isOpen());
    EXPECT_EQ(ctx.InvListRst.recordCount(), 0);
    // A count of one also shows that the two successful reloads said nothing. The failure is told
    // once, as information.
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(msgs.calls()[0].text.startsWith("The list of items could not be loaded"));

    db.exec("ALTER TABLE AccLevel3 RENAME TO AccountsElsewhere");
    EXPECT_FALSE(CachedLists::reloadAccList(ctx));
    EXPECT_FALSE(ctx.AccListRst.isOpen());
    // The account list fails in the same way and adds one message of its own.
    EXPECT_EQ(msgs.calls().size(), 2);
}

} // namespace
