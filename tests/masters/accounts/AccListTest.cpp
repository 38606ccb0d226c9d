/*
 * Renders the chart of accounts from the fixture database and compares the resulting pages with
 * literal texts, rectangles and fonts. AccList::render returns a Document directly, while
 * AccList::print is observed through a PreviewRecorder. The tests share the seeded accounts, the
 * login context and one fixed print date, and add rows before rendering where they need more.
 * Expected texts follow print order: company name and title first, then the chart, then three
 * footer texts.
 */
#include "masters/accounts/AccList.h"

#include "print/PrintRecorders.h"
#include "support/DbFixture.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Print;

namespace {

class AccListTest : public DbFixture
{
protected:
    // Fixed so that the footer can be compared literally on any day. Day and month differ, so
    // swapping them would show as 03-07-2024 instead of 07-03-2024.
    const QDate printed{2024, 3, 7};

    // Codes start at 101 within the sub type, clear of the seeded ones that start at 001: level2Id
    // 12002 with i = 1 gives 12002101. A count above 899 would run into the codes of the next sub
    // type.
    void addAccounts(int level2Id, int count, const QString& prefix)
    {
        // A sub type code is its main type followed by two digits, so 12002 / 100 = 120.
        const int typeId = level2Id / 100;
        for (int i = 1; i <= count; ++i)
            db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                      {qlonglong(level2Id) * 1000 + 100 + i, QStringLiteral("%1 %2").arg(prefix).arg(i),
                       typeId, level2Id});
    }

    static QList<const PageItem*> textItems(const Page& p)
    {
        QList<const PageItem*> out;
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Kind::Text)
                out << &i;
        return out;
    }
};

TEST_F(AccListTest, PrintsTheSeededChartLevelByLevel)
{
    ASSERT_FALSE(ctx.BizName.isEmpty() && ctx.UName.isEmpty()) << "the login fills the context";
    const Document doc = AccList::render(ctx, {}, printed);
    ASSERT_EQ(doc.title, "Chart of Accounts");
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = doc.pages[0].texts();

    // Guards the two index reads below, which would be out of range on a shorter page.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[0], ctx.BizName);
    EXPECT_EQ(t[1], "Chart of Accounts");
    // Main type, its sub type, its accounts, each in code order; a main type without sub
    // types still prints its heading.
    const QStringList cashToCustomers = {
        "100", "Cash",      "10001", "Cash in Hand",  "10001001", "Cash in Hand",           "110", "Banks",
        "120", "Customers", "12001", "Trade Debtors", "12001001", "Walk-in (Cash) Customer"};
    // Skips the company name and the title, so the comparison starts at the first main type.
    EXPECT_EQ(t.mid(2, cashToCustomers.size()), cashToCustomers);
    // indexOf gives -1 for a missing code, and mid would then compare the wrong stretch of texts.
    const int sales = int(t.indexOf("40001"));
    ASSERT_GT(sales, 0);
    EXPECT_EQ(t.mid(sales, 8), QStringList({"40001", "Sales", "40001001", "Sales", "40001002", "Sale Returns",
                                            "40001003", "Discount Earned"}));
    // Codes appear in ascending order.
    QList<qlonglong> accounts;
    // Account codes have eight digits, main types three and sub types five. An eight-letter name
    // converts to 0 and is passed over as well.
    for (const QString& s : t)
        if (s.size() == 8 && s.toLongLong() > 0)
            accounts << s.toLongLong();
    EXPECT_EQ(accounts.size(), db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt());
    EXPECT_TRUE(std::is_sorted(accounts.begin(), accounts.end()));

    EXPECT_EQ(t.mid(t.size() - 3),
              QStringList({"Date 07-03-2024", "Page  1  of  1", "Printed By: " + ctx.UName}));
}

// Positions are written as sums so that each part can be traced: 1200 and 300 are the left and top
// of the page's content, 850 is the height above the first main type, and the rest is the offset
// inside a section.
TEST_F(AccListTest, GeometryAndFontsOfTheLayout)
{
    const Document doc = AccList::render(ctx, {}, printed);
    const Page& p = doc.pages[0];
    EXPECT_EQ(p.size, QSize(11906, 16838)) << "A4";
    const PageItem* co = p.find("CoName");
    ASSERT_TRUE(co);
    EXPECT_EQ(co->rect, QRect(1200, 300, 9360, 435));
    EXPECT_EQ(co->font, Font("Arial", 14.25, Font::Bold));
    EXPECT_EQ(p.find("RptLbl")->font, Font("Arial", 12, Font::Bold | Font::Italic));

    const PageItem* typeId = p.find("typeid");
    ASSERT_TRUE(typeId);
    // Works out to x 1344 and y 1294. The grey band below shares this y and height but starts at
    // the left edge, 144 further out.
    EXPECT_EQ(typeId->rect, QRect(1200 + 144, 300 + 850 + 144, 1152, 285))
        << "first main type under the header";
    EXPECT_EQ(typeId->font, Font("Arial", 11.25, Font::Bold | Font::Italic));
    const PageItem* band = p.find("TypeBox");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->fill, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(band->rect, QRect(1200, 300 + 850 + 144, 9360, 285));
    // Both pointers lead into p.items, so subtracting the start of the array gives each item's
    // index, and the lower index is drawn first.
    EXPECT_LT(band - p.items.data(), typeId - p.items.data()) << "the band is drawn behind the fields";

    const PageItem* sub = p.find("l2accname");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->rect, QRect(1200 + 1440, 300 + 850 + 550, 7770, 285));
    EXPECT_EQ(sub->font, Font("Arial", 9.75, Font::Bold | Font::Italic));
    const PageItem* code = p.find("acccode");
    ASSERT_TRUE(code);
    // One row height of 285 below the sub type heading: 1700 + 285 = 1985.
    EXPECT_EQ(code->rect, QRect(1200 + 144, 300 + 850 + 550 + 285, 1152, 285));
    EXPECT_EQ(code->font, Font("Arial", 9, Font::Italic));

    const PageItem* by = p.find("PrintByLbl");
    ASSERT_TRUE(by);
    // Measured up from the bottom of the page, giving y 16220. The right edge, 1200 + 5616 + 3744
    // = 10560, is also that of the company name, 1200 + 9360.
    EXPECT_EQ(by->rect, QRect(1200 + 5616, 16838 - 300 - 390 + 72, 3744, 285));
    EXPECT_EQ(by->align, Qt::AlignRight);
    EXPECT_EQ(p.find("PageLbl")->align, Qt::AlignHCenter);
    EXPECT_EQ(p.find("PageLbl")->font, Font("Arial", 8.25, Font::Italic));
}

TEST_F(AccListTest, LongChartKeepsEachMainTypeWithItsFirstAccountAndFootsEveryPage)
{
    // Enough customers to run past the first page, and vendors that start low on the second.
    addAccounts(12001, 45, "Customer");
    addAccounts(21001, 30, "Vendor");
    const Document doc = AccList::render(ctx, {}, printed);
    ASSERT_GE(doc.pageCount(), 2);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QStringList t = doc.pages[i].texts();
        EXPECT_EQ(t.mid(t.size() - 3),
                  QStringList({"Date 07-03-2024",
                               QStringLiteral("Page  %1  of  %2").arg(i + 1).arg(doc.pageCount()),
                               "Printed By: " + ctx.UName}))
            << "page " << i + 1;
    }
    // Gives the 1-based number of the first page holding the text, or 0 if none does. The whole
    // text must match, so "Customer 1" is not found in "Customer 10".
    auto pageOf = [&](const QString& text) {
        for (int i = 0; i < doc.pageCount(); ++i)
            if (doc.pages[i].texts().contains(text))
                return i + 1;
        return 0;
    };
    // A main type that runs past the page starts where there is room for its heading and first
    // account, so the first page is not left mostly empty; the rest follows on the next page.
    EXPECT_EQ(pageOf("Cash in Hand"), 1);
    EXPECT_EQ(pageOf("Customers"), 1);
    EXPECT_EQ(pageOf("Walk-in (Cash) Customer"), 1);
    EXPECT_EQ(pageOf("Customer 1"), 1);
    EXPECT_EQ(pageOf("Customer 45"), 2);
    const int vendors = pageOf("Vendors / Suppliers");
    EXPECT_EQ(vendors, 2);
    // The heading, the first account and the last added vendor must share a page, so the vendors
    // were not split.
    EXPECT_EQ(pageOf("Retail / Cash Purchases"), vendors);
    EXPECT_EQ(pageOf("Vendor 30"), vendors);
    // Every account prints exactly once.
    const QStringList all = doc.texts();
    EXPECT_EQ(all.count("Customer 45"), 1);
    // The anchors matter because filter accepts partial matches: without them "Walk-in (Cash)
    // Customer" is still left out by the digits, but a longer text containing "Customer 5" would
    // count.
    EXPECT_EQ(all.filter(QRegularExpression("^Customer \\d+$")).size(), 45);
}

TEST_F(AccListTest, SelectionOfOneMainTypeOrOneSubType)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Distributors", 120});
    addAccounts(12002, 2, "Distributor");

    // An empty second value selects all sub types of main type 120. Of the 17 texts, mid drops two
    // at the top and three at the bottom, leaving the 12 of the chart.
    const QStringList customers = AccList::render(ctx, {120, {}}, printed).pages[0].texts();
    EXPECT_EQ(
        customers.mid(2, customers.size() - 5),
        QStringList({"120", "Customers", "12001", "Trade Debtors", "12001001", "Walk-in (Cash) Customer",
                     "12002", "Distributors", "12002101", "Distributor 1", "12002102", "Distributor 2"}));

    // Narrowing to 12002 drops 12001 and its account but still prints the main type heading above.
    const QStringList one = AccList::render(ctx, {120, 12002}, printed).pages[0].texts();
    EXPECT_EQ(one.mid(2, one.size() - 5),
              QStringList({"120", "Customers", "12002", "Distributors", "12002101", "Distributor 1",
                           "12002102", "Distributor 2"}));
}

TEST_F(AccListTest, NamesPrintAsTyped)
{
    // The name carries the same %p and %P codes that the page footer uses, so filling in codes
    // across all texts would alter it.
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
              {12001777, "O'Brien & Sons 50% off, Page %p of %P", 120, 12001});
    // Sub type 99999 has no AccLevel2 row, so this account has no heading to print under.
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {99999001, "Orphan", 999, 99999});
    ctx.BizName = QStringLiteral("50 %d Traders");
    ctx.UName = QStringLiteral("Ali %P");
    const QStringList t = AccList::render(ctx, {}, printed).texts();
    EXPECT_EQ(t.first(), "50 %d Traders") << "the company name is business text, not a date code";
    EXPECT_EQ(t.last(), "Printed By: Ali %P");
    EXPECT_TRUE(t.contains("Page  1  of  1")) << "the page footer's own codes are filled in";
    EXPECT_TRUE(t.contains("O'Brien & Sons 50% off, Page %p of %P"));
    EXPECT_FALSE(t.contains("Orphan")) << "an account without its sub type has no place in the chart";
}

TEST_F(AccListTest, EachPrintReadsTheChartAfresh)
{
    // Has to exist before the first print, since it collects the documents that print produces.
    PreviewRecorder previews;
    AccList::print(ctx, {}, nullptr);
    // Inserted between the two prints, so that a chart kept from the first one would lack this
    // account in the second.
    addAccounts(12001, 1, "Late Customer");
    AccList::print(ctx, {}, nullptr);
    ASSERT_EQ(previews.documents.size(), 2);
    EXPECT_FALSE(previews.documents[0].texts().contains("Late Customer 1"));
    EXPECT_TRUE(previews.documents[1].texts().contains("Late Customer 1"));
    EXPECT_EQ(previews.documents[1].title, "Chart of Accounts");
}

} // namespace
