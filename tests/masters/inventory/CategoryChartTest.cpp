/*
 * Tests the CategoryChart functions straight on the database, with no window. The check functions
 * return a refusal with title, message and the control to focus, or nothing when the action may go
 * on; the save and remove functions then do the writing as separate calls. An Entry holds the code
 * and name, whether the chart has rows, whether a row is being added, and the code of the row
 * being edited.
 */
#include "masters/inventory/CategoryChart.h"

#include "InvChartFixture.h"

namespace {

using CategoryChart::Entry;

class CategoryChartTest : public InvChartFixture
{
};

TEST_F(CategoryChartTest, SubCategoryCodesRunFrom01To99UnderTheirCategory)
{
    addCategory("7", "Seven");
    addCategory("AB", "Letters");
    addCategory("70", "Seventy");
    // With no sub-category stored, the numbering starts at 01 after the category's own code.
    EXPECT_EQ(CategoryChart::nextSubCategoryCode(db, "7"), "701");

    addSubCategory("701", "a", "7");
    addSubCategory("707", "b", "7");
    addSubCategory("7001", "of 70", "70"); // another category's codes do not count
    // The next code is the highest plus one, so 707 gives 708 and the gap from 702 to 706 is not
    // filled. "7001" also starts with 7 but belongs to category 70 and is left out.
    EXPECT_EQ(CategoryChart::nextSubCategoryCode(db, "7"), "708");

    addSubCategory("799", "last", "7");
    // Once 99 is taken there is no next code, even though lower numbers are free.
    EXPECT_EQ(CategoryChart::nextSubCategoryCode(db, "7"), "");

    addSubCategory("AB98", "x", "AB");
    EXPECT_EQ(CategoryChart::nextSubCategoryCode(db, "AB"), "AB99");
    addSubCategory("AB99", "y", "AB");
    EXPECT_EQ(CategoryChart::nextSubCategoryCode(db, "AB"), "");
}

TEST_F(CategoryChartTest, CategorySaveChecksInOrder)
{
    addCategory("FOOD", "Food");
    addCategory("DRINK", "Drinks");
    struct Case
    {
        const char* why;
        Entry entry;
        QString message;
        QString focus;
    };
    const QString dup = "A category is already present with the same code. Give a different code.";
    const QString barCode = "A category code can hold only capital letters A to Z, digits 0 to 9, blanks and "
                            "the characters - . $ / + %, so that its items' bar codes can be printed.";
    // The order of the checks shows in the entries that break two rules. "food" and "Service"
    // contain small letters, yet they are refused as duplicates, so that check comes before the
    // one on characters. It also ignores case, as "food" meets the stored "FOOD".
    const QList<Case> cases = {
        {"empty chart, no Add",
         {"X", "x", false, false, ""},
         "Click on Add Button before adding record.",
         "CatCode"},
        {"no code", {"", "x", true, true, ""}, "Enter category code to save.", "CatCode"},
        {"no name", {"NEW", "", true, true, ""}, "Enter inventory category name to save.", "CatCodeTxt"},
        {"new code taken", {"FOOD", "x", true, true, ""}, dup, "CatCode"},
        {"new code taken in other case", {"food", "x", true, true, ""}, dup, "CatCode"},
        {"the built-in service category", {"Service", "x", true, true, ""}, dup, "CatCode"},
        {"edited row given another's code", {"DRINK", "x", true, false, "FOOD"}, dup, "CatCode"},
        {"small letters", {"tea", "x", true, true, ""}, barCode, "CatCode"},
        {"the bar code's own start and stop", {"A*B", "x", true, true, ""}, barCode, "CatCode"},
        {"a letter outside A to Z", {"ÇAY", "x", true, true, ""}, barCode, "CatCode"},
        {"an underscore", {"A_B", "x", true, true, ""}, barCode, "CatCode"},
    };
    for (const Case& c : cases) {
        const auto refusal = CategoryChart::checkCategory(db, c.entry);
        // Fatal because the refusal is dereferenced below, which an empty optional does not allow.
        ASSERT_TRUE(refusal.has_value()) << c.why;
        EXPECT_EQ(refusal->title, "Cannot Save") << c.why;
        EXPECT_EQ(refusal->message, c.message) << c.why;
        EXPECT_EQ(refusal->focus, c.focus) << c.why;
    }
    // The last field names the row being edited, so its own code is not taken for a duplicate.
    EXPECT_FALSE(CategoryChart::checkCategory(db, {"FOOD", "Food and more", true, false, "FOOD"}).has_value())
        << "editing a category under its own code passes";
    EXPECT_FALSE(CategoryChart::checkCategory(db, {"NEW", "New", true, true, ""}).has_value());
    EXPECT_FALSE(CategoryChart::checkCategory(db, {"A-1 $", "Signs", true, true, ""}).has_value())
        << "every character a bar code carries";
    // "old" would be refused as a new code for its small letters. Edited under an unchanged code
    // it passes, so older rows do not become impossible to rename.
    addCategory("old", "Stored before the check");
    EXPECT_FALSE(CategoryChart::checkCategory(db, {"old", "Renamed", true, false, "old"}).has_value())
        << "such a category can still be renamed";
}

TEST_F(CategoryChartTest, SavingAddsOrRenamesAndTheServiceCategoryStaysHidden)
{
    // B is stored before A, so finding A in row 0 below shows that the list is sorted and not in
    // order of entry.
    CategoryChart::saveCategory(db, {"B", "Bee", false, true, ""});
    CategoryChart::saveCategory(db, {"A", "Ay", true, true, ""});
    // With adding off, the last field picks the row to change, so A is renamed and the count stays
    // at 2.
    CategoryChart::saveCategory(db, {"A", "Renamed", true, false, "A"});

    const Recordset cats = CategoryChart::categories(db);
    ASSERT_EQ(cats.recordCount(), 2);
    EXPECT_EQ(cats.value(0, "CatID").toString(), "A");
    EXPECT_EQ(cats.value(0, "CatName").toString(), "Renamed");
    EXPECT_EQ(cats.value(1, "CatID").toString(), "B");
    // The service category is in the table although categories() did not return it among its two
    // rows.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel1 WHERE CatID='Service'").toInt(), 1);
}

TEST_F(CategoryChartTest, SubCategorySaveChecksInOrder)
{
    addCategory("7", "Seven");
    addSubCategory("701", "One", "7");
    addSubCategory("702", "Two", "7");
    const QString dup = "A sub category is already present with the same code. Give a different code.";
    struct Case
    {
        const char* why;
        Entry entry;
        QString message;
        QString focus;
    };
    // An empty code here means that no number was left, as nextSubCategoryCode() returns "" after
    // 99. It is therefore reported as a full category and not as a missing code.
    const QList<Case> cases = {
        {"no rows, no Add",
         {"703", "x", false, false, ""},
         "Click on Add Button before adding record.",
         "SubCatCodeTxt"},
        {"category full",
         {"", "x", true, true, ""},
         "You have added maximum number of sub categories in the selected main category.",
         "SubCatCode"},
        {"no name",
         {"703", "", true, true, ""},
         "Enter sub inventory category name to save.",
         "SubCatCodeTxt"},
        {"code taken", {"701", "x", true, true, ""}, dup, "SubCatCode"},
        {"edited row with another's code", {"702", "x", true, false, "701"}, dup, "SubCatCode"},
    };
    for (const Case& c : cases) {
        const auto refusal = CategoryChart::checkSubCategory(db, c.entry);
        ASSERT_TRUE(refusal.has_value()) << c.why;
        EXPECT_EQ(refusal->message, c.message) << c.why;
        EXPECT_EQ(refusal->focus, c.focus) << c.why;
    }
    EXPECT_FALSE(CategoryChart::checkSubCategory(db, {"701", "Uno", true, false, "701"}).has_value());

    // The category is passed apart from the entry and is stored with the new row, as the CatID of
    // 703 shows below.
    CategoryChart::saveSubCategory(db, {"703", "Three", true, true, ""}, "7");
    CategoryChart::saveSubCategory(db, {"701", "Uno", true, false, "701"}, "7");
    const Recordset subs = CategoryChart::subCategories(db, "7");
    ASSERT_EQ(subs.recordCount(), 3);
    // Rows come in code order, 701, 702, 703, so row 0 is the renamed one and row 2 the added one.
    EXPECT_EQ(subs.value(0, "SubCatName").toString(), "Uno");
    EXPECT_EQ(subs.value(2, "SubCatID").toString(), "703");
    EXPECT_EQ(subs.value(2, "CatID").toString(), "7");
    // An empty category code gives an empty set and not the sub-categories of all categories.
    EXPECT_EQ(CategoryChart::subCategories(db, "").recordCount(), 0);
}

TEST_F(CategoryChartTest, DeleteGuardsKeepTheTreeWhole)
{
    addCategory("A", "With subs");
    addCategory("B", "Bare");
    addSubCategory("A01", "Empty sub", "A");
    addSubCategory("A02", "Sub with item", "A");
    // The item hangs under A02, which leaves A01 as a sub-category that may be deleted.
    addItem("A020001", "Thing", "A02", "A");

    auto cat = CategoryChart::checkCategoryDelete(db, "A", true);
    ASSERT_TRUE(cat.has_value()) << "sub-categories without items still block";
    EXPECT_EQ(cat->title, "Cannot Delete");
    EXPECT_EQ(cat->message,
              "There have been sub categories present in this category. Delete them before deleting it.");
    // The last argument tells whether there is a row to delete. B has no sub-categories, so this
    // refusal can come from that flag alone, and the same call with true passes.
    cat = CategoryChart::checkCategoryDelete(db, "B", false);
    ASSERT_TRUE(cat.has_value());
    EXPECT_EQ(cat->title, "No Category");
    EXPECT_EQ(cat->message, "There is no category to be deleted.");
    EXPECT_FALSE(CategoryChart::checkCategoryDelete(db, "B", true).has_value());

    // A sub-category is held by its items, as a category is by its sub-categories, so a tree is
    // taken down from the bottom up.
    auto sub = CategoryChart::checkSubCategoryDelete(db, "A02", true);
    ASSERT_TRUE(sub.has_value());
    EXPECT_EQ(sub->title, "Cannot Delete");
    EXPECT_EQ(sub->message,
              "There have been items present in this sub category. Delete them before deleting it.");
    sub = CategoryChart::checkSubCategoryDelete(db, "A01", false);
    ASSERT_TRUE(sub.has_value());
    EXPECT_EQ(sub->title, "No Sub Category");
    EXPECT_FALSE(CategoryChart::checkSubCategoryDelete(db, "A01", true).has_value());

    // The remove calls do the deleting, and they come after the checks above have let both codes
    // through.
    CategoryChart::removeSubCategory(db, "A01");
    CategoryChart::removeCategory(db, "B");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID='A01'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel1 WHERE CatID='B'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel2").toInt(), 2) << "Service01 and A02 remain";
}

} // namespace
