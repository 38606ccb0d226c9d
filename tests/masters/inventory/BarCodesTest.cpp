/*
 * Renders bar code labels into a Document in memory and checks its page size, texts and bars
 * without a printer. The fixture stores two items with their category and sub-category and sets
 * the currency symbol; render() then finds the item by its code. The bars are box items named
 * ItemBarCode, which bars() picks out by the area they lie in.
 */
#include "masters/inventory/BarCodes.h"

#include "support/DbFixture.h"

using namespace Print;

namespace {

class BarCodesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts below need its database.
        DbFixture::SetUp();
        db.insert("StockLevel1", {"CatID", "CatName"}, {"A", "Appliances"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"A01", "Small", "A"});
        addItem("A010001", "Kettle", 125.5);
        addItem("A010002", "Toaster", 40);
        ctx.CurrencySymbol = QStringLiteral("$");
    }

    void addItem(const QString& code, const QString& name, double price)
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "SellingPrice", "Unit", "CatID", "SubCatID"},
                  {code, name, 1, price, "Crtns", "A", "A01"});
    }

    // Returns pointers into the page, so the page must outlive the list. contains() wants the
    // whole rectangle inside, so a bar that sticks out of the area is not counted.
    static QList<const PageItem*> bars(const Page& p, const QRect& within)
    {
        QList<const PageItem*> out;
        for (const PageItem* i : p.named("ItemBarCode"))
            if (i->kind == PageItem::Kind::Box && within.contains(i->rect))
                out << i;
        return out;
    }
};

TEST_F(BarCodesTest, SmallLabelPrintsTheBarCodeCodeNameAndPlainPrice)
{
    const struct
    {
        QString code;
        // The price is printed without padding: 125.5 stays "125.5" and 40 gets no decimals.
        QString price;
    } cases[] = {{"A010001", "$ 125.5"}, {"A010002", "$ 40"}};
    for (const auto& c : cases) {
        const Document doc = BarCodes::render(ctx, BarCodes::Label::Small, c.code);
        EXPECT_EQ(doc.title, "Bar Codes");
        ASSERT_EQ(doc.pageCount(), 1);
        const Page& p = doc.pages[0];
        // Label paper: the label with its margins, whatever paper the printer holds.
        EXPECT_EQ(p.size, QSize(50 + 3165 + 50, 100 + 1140 + 100));
        EXPECT_TRUE(p.ownPaper);
        EXPECT_EQ(p.texts(), QStringList({c.code, c.code == "A010001" ? "Kettle" : "Toaster", c.price}));
        const PageItem* code = p.find("ItemCode");
        ASSERT_TRUE(code);
        // The code line starts where the bars end: 100 of margin plus 420 of bars puts its top at
        // 520.
        EXPECT_EQ(code->rect, QRect(50, 100 + 420, 3165, 240));
        EXPECT_EQ(code->align, Qt::AlignHCenter);
        // The bars stand in the label's top 420 twips.
        const QList<const PageItem*> b = bars(p, QRect(50, 100, 3165, 420));
        EXPECT_GT(b.size(), 20) << c.code.toStdString();
        // Equal counts mean that every item named ItemBarCode is a box within that strip.
        EXPECT_EQ(b.size(), p.named("ItemBarCode").size());
    }
    // Different codes draw different bars.
    const auto barRects = [&](const QString& code) {
        // The document must outlive the loop: named() points into its pages.
        const Document doc = BarCodes::render(ctx, BarCodes::Label::Small, code);
        QList<QRect> r;
        for (const PageItem* i : doc.pages[0].named("ItemBarCode"))
            r << i->rect;
        return r;
    };
    EXPECT_NE(barRects("A010001"), barRects("A010002"));
}

TEST_F(BarCodesTest, SheetPrintsTwentyFourLabelsOfTheSameItem)
{
    const Document doc = BarCodes::render(ctx, BarCodes::Label::Sheet, "A010001");
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    EXPECT_EQ(p.size, QSize(11906, 16838)) << "an A4 sheet of labels";
    EXPECT_TRUE(p.ownPaper);
    EXPECT_EQ(p.texts().count("A010001"), 24);
    EXPECT_EQ(p.texts().count("Kettle"), 24);
    EXPECT_EQ(p.texts().count("$ 125.5"), 24);
    const int lefts[] = {0, 3888, 7776};
    const int widths[] = {3450, 3465, 3450};
    // The bar count of one small label is the measure for each label on the sheet. The search area
    // is larger than the page, so it takes in all its bars. The temporary document lives until the
    // end of the statement, long enough for size() to be taken.
    const int single =
        int(bars(BarCodes::render(ctx, BarCodes::Label::Small, "A010001").pages[0], QRect(0, 0, 20000, 20000))
                .size());
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 3; ++col) {
            // The bar strip of one label: row 7, column 2 starts at 300 + 7776 = 8076 across and
            // 800 + 7 * 2016 = 14912 down.
            const QRect label(300 + lefts[col], 800 + row * 2016, widths[col], 420);
            EXPECT_EQ(bars(p, label).size(), single) << row << "," << col;
        }
}

TEST_F(BarCodesTest, AnItemNotStoredPrintsNoLabel)
{
    const Document doc = BarCodes::render(ctx, BarCodes::Label::Small, "A010099");
    // An unknown code still gives one page, left blank, and not a document without pages.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].texts().isEmpty());
    EXPECT_TRUE(doc.pages[0].named("ItemBarCode").isEmpty());
}

} // namespace
