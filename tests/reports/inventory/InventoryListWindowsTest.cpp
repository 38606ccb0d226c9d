/*
 * Drives the below-reorder window and the item profit window over a small stock book and compares
 * grid rows, messages, totals and printed pages with figures worked out by hand. Each test writes
 * its items and documents first and builds the window afterwards, as the rows come from the
 * database. Prints are collected in `shown` and read back by text or by page item name. Messages
 * gather in `msgs` over a whole test, so a silent step is checked by their count and not by the
 * last text.
 */
#include "reports/inventory/InvBelowReorder.h"
#include "reports/inventory/ItemSaleProfit.h"

#include "InventoryListBook.h"
#include "print/PreviewDlg.h"
#include "shell/CachedLists.h"
#include "shell/DashboardFigures.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// SetUp adds P1 and P2 as parties. Vendor is not added there: the profit test counts on that
// account standing in the book already, under the name it checks.
constexpr qint64 P1 = 12001002, P2 = 12001003, Vendor = 21001001;

// The two static helpers keep the order of rows and pages, so a comparison with a list checks
// sorting as well as content.
class InventoryListWindowsTest : public WindowFixture<InventoryListBook>
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        ctx.BizName = "My Business";
        ctx.UName = "admin";
        ctx.CurrencySymbol = "Rs";
        // std::pair deduces both literals as pointers, so names of different lengths still make
        // one element type for the braced list.
        for (const auto& [code, name] : {std::pair{P1, "Alpha"}, std::pair{P2, "Beta"}})
            db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {code, name, 120, 12001});
        // Has to follow the inserts, or the cached account list would not know Alpha and Beta and
        // the profit window could not name a typed party code.
        CachedLists::reloadAccList(ctx);
        ann = db.insert("Employees", {"EmpName"}, {"Ann"});
        recordPreviews();
    }

    static QStringList codes(const Recordset& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, "ItemCode").toString();
        return out;
    }
    // Texts of the page items with one name, page by page, so the values of a repeated group line
    // come out in print order. No match gives an empty list.
    static QStringList namedTexts(const Print::Document& doc, const QString& name)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const Print::PageItem* item : doc.page(p).named(name))
                out << item->text;
        return out;
    }

    // Key of the employee Ann, set in SetUp; a document carries it as EmpID so that the employee
    // filter has something to match.
    qint64 ann = 0;
};

// The window opens on every item at or below its level (as many as the dashboard counts), the
// second button leaves out the zero levels, and Print prints the list last shown by category,
// every category but Service heading a group.
TEST_F(InventoryListWindowsTest, ReorderListFollowsItsButtonsAndPrintsByCategory)
{
    // Level 5 with 3 received: below its level, so it is listed with 3.00 in hand.
    item({"LOW", "FOOD01", 5});
    move(22, day(1), "LOW", 3, 0);
    item({"NEVER", "FOOD02", 2}); // never moved
    // Level 0 and no stock: 0 is at its level, so only the full list shows it.
    item({"ZERO", "FOOD01", 0});
    item({"FULL", "FOOD01", 5});
    // 8 in hand against a level of 5 keeps this item out of both lists.
    move(22, day(1), "FULL", 8, 0);

    InvBelowReorder w(ctx);
    w.show();
    EXPECT_EQ(codes(w.rows()), QStringList({"LOW", "NEVER", "ZERO"}));
    EXPECT_EQ(DashboardFigures::itemsBelowReorder(db, ctx.FYID, ctx.InvMove), w.rows().recordCount());

    click(w, "NonZeroBttn");
    EXPECT_EQ(codes(w.rows()), QStringList({"LOW", "NEVER"}));
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = shown.first().texts();
    for (const char* t : {"My Business", "Inventory Below Re-Order Level Quantity", "FOOD", "Food", "TOOL",
                          "Tools", "Item Code", "Re-Order Level", "Balance in Hand", "LOW item", "3.00",
                          "5.00", "NEVER item", "0.00", "2.00", "Printed By: admin"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // The list is searched for whole texts, so this looks for the item code standing alone; the
    // print after AllBttn does contain it.
    EXPECT_FALSE(texts.contains("ZERO"));
    EXPECT_FALSE(texts.contains("Service"));
    // TOOL has no item in this list and still heads a group, while FOOD appears once for its two
    // items.
    EXPECT_EQ(namedTexts(shown.first(), "Text9"), QStringList({"FOOD", "TOOL"}));

    click(w, "AllBttn");
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().texts().contains("ZERO"));
    EXPECT_TRUE(msgs.calls().isEmpty()) << lastMessage();
}

// The checks of Display and Print in their order with their texts; each failure leaves the
// grid as it was. A vendor's code typed in full is named and passes, giving no rows.
TEST_F(InventoryListWindowsTest, ItemProfitChecksEachFilterInOrder)
{
    // Category FOOD, brand 2 (Acme) and cost 2, sold below to Beta by Ann: the one row that passes
    // when every filter is filled in rightly.
    item({"A", "FOOD02", {}, 2, 0, 2});
    const qint64 t = doc({32, day(3), P2, ann});
    line(t, "A", 0, 4, 50);

    ItemSaleProfit w(ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    click(w, "ViewBttn");
    ASSERT_EQ(codes(w.rows()), QStringList({"A"}));

    // One step of the chain: an action on the window, then the message expected from Display and
    // from Print, each written as title, slash, text.
    struct Step
    {
        std::function<void()> act;
        const char* view;
        const char* print;
    };
    // The steps build on each other: each one settles the check that failed before and runs into
    // the next, so their order can't change. The first two messages are the same for both buttons;
    // the later ones say view or print.
    const Step steps[] = {
        {[&] {
             click(w, "SelectOpt");
             click(w, "SubTypeOpt");
         },
         "Select Sub Inventory Category / Select sub inventory category to view analysis.",
         "Select Sub Inventory Category / Select sub inventory category to view analysis."},
        {[&] { click(w, "SubTypeOpt"); }, "Select Category / Select an inventory category to view analysis.",
         "Select Category / Select an inventory category to view analysis."},
        {[&] {
             // The category now passes. The box SubCat is checked as a brand here, so an unknown
             // text in it brings up the brand message.
             typeInto(w, "Cat", "Food");
             click(w, "SelectSub");
             typeInto(w, "SubCat", "Nope");
         },
         "Select Brand Name / Select brand name to view analysis.",
         "Select Brand Name / Select brand name to print analysis."},
        {[&] {
             // Acme passes the brand check; a part of a party's name is not enough for the party
             // check.
             typeInto(w, "SubCat", "Acme");
             click(w, "SelectionOpt0");
             typeInto(w, "ACodeTxt", "Bet");
         },
         "Invalid Party / Select a valid party to view analysis",
         "Invalid Party / Select a valid party to print analysis"},
        {[&] {
             typeInto(w, "ACodeTxt", QString::number(P2));
             click(w, "SelectionOpt1");
             typeInto(w, "EmployeeList", "Nobody");
         },
         "Invalid Employee / Select a valid employee to view analysis",
         "Invalid Employee / Select a valid employee to print analysis"},
    };
    for (const Step& s : steps) {
        s.act();
        click(w, "ViewBttn");
        EXPECT_EQ(lastMessage(), s.view);
        click(w, "PrintBttn");
        EXPECT_EQ(lastMessage(), s.print);
        EXPECT_EQ(codes(w.rows()), QStringList({"A"}));
    }
    // Print was clicked in every step, yet a failed check must stop it before a preview is made.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "Acc")->text(), "Beta");

    // Later steps expect no new message. The last one stays recorded, so only an unchanged count
    // shows that nothing was said.
    const qsizetype told = msgs.calls().size();
    typeInto(w, "EmployeeList", "Ann");
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_EQ(codes(w.rows()), QStringList({"A"}));
    // 4 sold for 50 at a cost of 2 each: sales 50, cost 4 x 2 = 8, profit 50 - 8 = 42.
    EXPECT_EQ(child<QLineEdit>(w, "STtl")->text(), "50.00");
    EXPECT_EQ(child<QLineEdit>(w, "cTtl")->text(), "8.00");
    EXPECT_EQ(child<QLineEdit>(w, "pTtl")->text(), "42.00");

    typeInto(w, "ACodeTxt", QString::number(Vendor));
    EXPECT_EQ(child<QLineEdit>(w, "Acc")->text(), "Retail / Cash Purchases");
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_TRUE(codes(w.rows()).isEmpty());
    // The totals are worked out again for an empty result and read 0.00 instead of keeping 42.00.
    EXPECT_EQ(child<QLineEdit>(w, "pTtl")->text(), "0.00");
}

// The print groups the items by sub-category (an empty one still heads a group with its totals
// line), sums each group and the whole report, and without a period names the end of a year
// that has ended rather than today.
TEST_F(InventoryListWindowsTest, ItemProfitPrintsGroupAndReportSums)
{
    // A sub-category without items, for the group that prints only its heading and zero totals.
    db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"TOOL02", "Power Tools", "TOOL"});
    item({"A", "FOOD01", {}, 4});
    item({"B", "FOOD01", {}, 1});
    item({"D", "TOOL01", {}, 3});
    item({"E", "FOOD02", {}, 10});
    const qint64 s = doc({32, day(2), P1});
    line(s, "A", 0, 10, 1000.5);
    line(s, "B", 0, 2, 7);
    line(s, "E", 0, 1, 5);
    // A document of type 35 brings stock in, so its 2 pieces and value of 20 count against the
    // sales and print in parentheses.
    line(doc({35, day(3), P1}), "D", 2, 0, 20);
    // Yesterday, so that the date printed differs from today's and shows which of the two was
    // used.
    ctx.FYEnd = QDate::currentDate().addDays(-1);

    ItemSaleProfit w(ctx);
    w.show();
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1) << lastMessage();
    // From here on this name hides the fixture's doc(), so documents have to be written above.
    const Print::Document& doc = shown.first();
    const QStringList texts = doc.texts();
    EXPECT_TRUE(texts.contains("For The Period Ended On  " + ctx.FYEnd.toString("MMMM dd, yyyy")));
    EXPECT_EQ(namedTexts(doc, "Text8"),
              QStringList({"Food - Drinks", "Food - Snacks", "Tools - Hand Tools", "Tools - Power Tools"}));
    EXPECT_EQ(namedTexts(doc, "Label8").size(), 4);
    // Print order follows the group names, so E of Drinks comes before A and B of Snacks; the grid
    // below runs by item code.
    EXPECT_EQ(namedTexts(doc, "Text1"), QStringList({"E", "A", "B", "D"}));
    EXPECT_EQ(namedTexts(doc, "Function2"), QStringList({"1.00", "12.00", "(2.00)", "0.00"}));
    // Cost is quantity times the item's cost: Snacks 10 x 4 + 2 x 1 = 42, the return -2 x 3 = -6.
    EXPECT_EQ(namedTexts(doc, "Function1"), QStringList({"10.00", "42.00", "(6.00)", "0.00"}));
    EXPECT_EQ(namedTexts(doc, "Function3"), QStringList({"5.00", "1,007.50", "(20.00)", "0.00"}));
    // Sales less cost for each group: Snacks 1,007.50 - 42 = 965.50, Hand Tools -20 + 6 = -14.
    EXPECT_EQ(namedTexts(doc, "Function4"), QStringList({"(5.00)", "965.50", "(14.00)", "0.00"}));
    EXPECT_EQ(namedTexts(doc, "Function6"), QStringList({"11.00"}));
    EXPECT_EQ(namedTexts(doc, "Function5"), QStringList({"46.00"}));
    EXPECT_EQ(namedTexts(doc, "Function7"), QStringList({"992.50"}));
    // Report sums over all groups: quantity 1 + 12 - 2 = 11, cost 10 + 42 - 6 = 46, sales 5 +
    // 1,007.50 - 20 = 992.50, profit 992.50 - 46 = 946.50.
    EXPECT_EQ(namedTexts(doc, "Function8"), QStringList({"946.50"}));
    // The grid and its totals show what was printed.
    EXPECT_EQ(codes(w.rows()), QStringList({"A", "B", "D", "E"}));
    // Display was never clicked: Print itself filled the grid and the totals.
    EXPECT_EQ(child<QLineEdit>(w, "pTtl")->text(), "946.50");
    EXPECT_TRUE(texts.contains("Gross Total  Rs"));
    EXPECT_TRUE(texts.contains("Grand Total  Rs"));
    EXPECT_TRUE(texts.contains("Profit / (Loss) Rs"));
}

} // namespace
