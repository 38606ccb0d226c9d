/*
 * Renders the inventory chart and price list into documents and compares the texts on their pages,
 * in order, with what the rows in the database should give. The tests call StockList::render
 * directly with a selection and a fixed date, except the last, which goes through the editor's
 * button numbers and collects the previewed documents in a recorder. Since the comparisons are by
 * position, an added or moved text in a header, heading or footer breaks several tests at once.
 */
#include "masters/inventory/StockList.h"
#include "masters/inventory/InvPrints.h"

#include "print/PrintRecorders.h"
#include "support/DbFixture.h"

using namespace Print;

namespace {

// Two categories besides Service; category A has two sub-categories, one of them empty.
class StockListTest : public DbFixture
{
protected:
    // Fixed, so that the footer's date text is known beforehand: 07-03-2024.
    const QDate printed{2024, 3, 7};

    void SetUp() override
    {
        DbFixture::SetUp();
        // The rows go in out of order, B before A and A02 before A01, so the sorted output
        // expected below can't come from the order of insertion.
        db.insert("StockLevel1", {"CatID", "CatName"}, {"B", "Beverages"});
        db.insert("StockLevel1", {"CatID", "CatName"}, {"A", "Appliances"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"A02", "Large", "A"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"A01", "Small", "A"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"B01", "Soft", "B"});
        addItem("A020001", "Fridge", "A", 125.5);
        addItem("A020002", "Freezer", "A", 1234567.891, true);
        addItem("B010001", "Cola", "B", -3);
    }

    void addItem(const QString& code, const QString& name, const QString& cat, double price,
                 bool inactive = false)
    {
        // The sub-category is cut from the item code: "A020001" goes under "A02". A test item
        // therefore needs a code that starts with the id of an existing sub-category.
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "SellingPrice", "Unit", "Status", "CatID", "SubCatID"},
                  {code, name, 1, price, "Crtns", inactive ? 1 : 0, cat, code.left(3)});
    }

    // The body of page 1: the texts between the report header and the page footer.
    static QStringList body(const Document& doc)
    {
        // Drops the two header texts (business name and heading) and the three footer texts (date,
        // page and user), five in all. A page with nothing but these gives an empty list.
        const QStringList t = doc.pages[0].texts();
        return t.mid(2, t.size() - 5);
    }
};

TEST_F(StockListTest, ChartListsEveryCategoryButServiceWithInactiveItemsAndCounts)
{
    const Document doc = StockList::render(ctx, StockList::Which::Chart, {}, printed);
    EXPECT_EQ(doc.title, "Chart of Inventory Items");
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = doc.pages[0].texts();
    EXPECT_EQ(t.mid(0, 2), QStringList({ctx.BizName, "Chart of Inventory Items"}));
    // A category's sub-categories are all listed before its first item, and A01 appears although
    // it has no items. The count of 2 for category A includes the inactive Freezer.
    EXPECT_EQ(body(doc), QStringList({"A",
                                      "Appliances",
                                      "A01",
                                      "Small",
                                      "A02",
                                      "Large",
                                      "A020001",
                                      "Fridge",
                                      "A020002",
                                      "Freezer",
                                      "Total Number of Items :-",
                                      "2",
                                      "B",
                                      "Beverages",
                                      "B01",
                                      "Soft",
                                      "B010001",
                                      "Cola",
                                      "Total Number of Items :-",
                                      "1"}));
    EXPECT_EQ(t.mid(t.size() - 3),
              QStringList({"Date 07-03-2024", "Page  1  of  1", "Printed By: " + ctx.UName}));
    EXPECT_FALSE(t.contains("Service"));
}

TEST_F(StockListTest, SelectionsOfTheEditorsButtons)
{
    // The expected codes stand in print order. Choosing a sub-category still prints the line of
    // its category, and the empty A01 prints its headings without items. The last id matches no
    // category, as the whole text is compared as one value.
    const struct
    {
        StockList::Selection selection;
        QStringList codes;
    } cases[] = {
        {StockList::Selection::category("A"), {"A", "A01", "A02", "A020001", "A020002"}},
        {StockList::Selection::subCategory("A", "A02"), {"A", "A02", "A020001", "A020002"}},
        {StockList::Selection::subCategory("A", "A01"), {"A", "A01"}},
        {StockList::Selection::category(""), {}}, // no current category prints no chart
        {StockList::Selection::category("Service"), {}},
        {StockList::Selection::category("A' OR 'x'='x"), {}},
    };
    for (const auto& c : cases) {
        const Document doc = StockList::render(ctx, StockList::Which::Chart, c.selection, printed);
        QStringList codes;
        // Picks the codes out of the mixed texts by their shape: a single capital letter, or a
        // capital followed by a digit, at most seven characters long. "A", "A02" and "A020001"
        // pass; "Large" fails on its second character and the count "2" on its first.
        for (const QString& s : body(doc))
            if (s.size() <= 7 && !s.isEmpty() && s[0].isUpper() && (s.size() == 1 || s[1].isDigit()))
                codes << s;
        EXPECT_EQ(codes, c.codes) << c.selection.catId.toStdString() << "/"
                                  << c.selection.subCatId.toStdString();
    }
}

TEST_F(StockListTest, PriceListShowsTheInstallationsCurrencySymbol)
{
    // Set before rendering, since the symbol is read from the context at that time.
    ctx.CurrencySymbol = QStringLiteral("$");
    const Document doc =
        StockList::render(ctx, StockList::Which::PriceList, StockList::Selection::category("A"), printed);
    EXPECT_EQ(doc.title, "Inventory Price List");
    const QStringList t = doc.pages[0].texts();
    EXPECT_EQ(t[1], "Chart of Inventory Items - Price List");
    // The symbol and "Price" are repeated after each sub-category, even the empty one, and
    // 1234567.891 is printed with two decimals as 1,234,567.89.
    EXPECT_EQ(body(doc),
              QStringList({"A", "Appliances", "A01", "Small", "$", "Price", "A02", "Large", "$", "Price",
                           "A020001", "Fridge", "$", "125.50", "A020002", "Freezer", "$", "1,234,567.89"}));
    EXPECT_FALSE(t.contains("Rs."));
    EXPECT_FALSE(t.contains("Total Number of Items :-"));

    const Document cola =
        StockList::render(ctx, StockList::Which::PriceList, StockList::Selection::category("B"), printed);
    EXPECT_TRUE(cola.pages[0].texts().contains("(3.00)")) << "negatives in parentheses";
}

TEST_F(StockListTest, LongChartKeepsEachCategoryWithItsFirstItemAndFootsEveryPage)
{
    // The number is padded to four digits, so 7 gives "A010007". These 40 items join Fridge and
    // Freezer, which makes 42 in category A.
    for (int i = 1; i <= 40; ++i)
        addItem(QStringLiteral("A01%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Small %1").arg(i),
                "A", i);
    // Starts at 2 because Cola already has the code B010001; the 14 new items bring category B to
    // 15.
    for (int i = 2; i <= 15; ++i)
        addItem(QStringLiteral("B01%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Soft %1").arg(i),
                "B", i);
    const Document doc = StockList::render(ctx, StockList::Which::Chart, {}, printed);
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(doc.pages[p].texts().last(), "Printed By: " + ctx.UName);
    // Category B starts where its heading and first item fit, and runs on to page 2.
    const QStringList first = doc.pages[0].texts();
    ASSERT_TRUE(first.contains("Beverages"));
    EXPECT_EQ(first.mid(first.indexOf("Beverages") + 1, 3), QStringList({"B01", "Soft", "B010001"}));
    // Page 1 ends with B010002. The second page goes straight on with the next item, repeating
    // neither the report header nor the category heading.
    EXPECT_EQ(doc.pages[1].texts().first(), "B010003");
    EXPECT_TRUE(first.contains("42")) << "A's count: 2 + 40";
    // The last five texts are the label and count of category B followed by the three footer
    // texts.
    EXPECT_EQ(doc.pages[1].texts().mid(doc.pages[1].texts().size() - 5, 2),
              QStringList({"Total Number of Items :-", "15"}));
}

TEST_F(StockListTest, EditorButtonsOpenTheirPrints)
{
    // Collects the documents that printButton previews, so it must exist before the first button
    // is tried.
    PreviewRecorder previews;
    // Even buttons give the chart and odd ones the price list. The pairs narrow from all
    // categories (0 and 1) to category A (2 and 3) to sub-category A02 (4 and 5). "Small" is the
    // name of A01, so it drops out in the last pair, and "Beverages" shows in the first pair
    // alone.
    const struct
    {
        int button;
        QString title;
        bool hasSmall;
    } cases[] = {
        {0, "Chart of Inventory Items", true},  {1, "Inventory Price List", true},
        {2, "Chart of Inventory Items", true},  {3, "Inventory Price List", true},
        {4, "Chart of Inventory Items", false}, {5, "Inventory Price List", false},
    };
    for (const auto& c : cases) {
        previews.documents.clear();
        InvPrints::printButton(ctx, c.button, "A", "A02", "A020001", nullptr);
        ASSERT_EQ(previews.documents.size(), 1) << c.button;
        EXPECT_EQ(previews.documents[0].title, c.title) << c.button;
        const QStringList t = previews.documents[0].texts();
        EXPECT_EQ(t.contains("Small"), c.hasSmall) << c.button;
        EXPECT_EQ(t.contains("Beverages"), c.button < 2) << c.button;
    }
    previews.documents.clear();
    // Both calls pass the same item; the buttons differ in how many elements named ItemCode their
    // first page holds, 1 against 24.
    InvPrints::printButton(ctx, 6, "A", "A02", "A020001", nullptr);
    InvPrints::printButton(ctx, 7, "A", "A02", "A020001", nullptr);
    ASSERT_EQ(previews.documents.size(), 2);
    EXPECT_EQ(previews.documents[0].pages[0].named("ItemCode").size(), 1);
    EXPECT_EQ(previews.documents[1].pages[0].named("ItemCode").size(), 24);
}

} // namespace
