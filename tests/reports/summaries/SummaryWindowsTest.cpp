/*
 * Drives the sale and purchase summary windows as a user would, ticking boxes, typing and pressing
 * buttons, and reads the outcome from the model, the total boxes, the messages and the recorded
 * prints and exports. The fixture fills the book and reloads the cached accounts before a window
 * is made. One test makes the windows through the registry, the others construct them directly.
 * Widgets are found by object name, so renaming one in a window breaks these tests.
 */
#include "reports/summaries/ItemSummaryWindow.h"
#include "reports/summaries/PartySummaryWindow.h"

#include "SummaryBook.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

// Declared here by hand, so a change to the parameters of its definition shows up in this test
// only as a link error.
void registerSummaryReportWindows(WindowRegistry& registry);

namespace {

class SummaryWindowsTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = SummaryBook::make(db, ctx);
        // This customer is missing from the chart, and once its sale is gone the item summaries
        // can be answered from the kept sums. The party figures do not move: 8 documents and 446
        // with or without it.
        db.exec("DELETE FROM Transactions WHERE partycode2 = 12009999");
        // Comes after the book is written, so that the cached list is read from a database that
        // already has its parties.
        CachedLists::reloadAccList(ctx);
    }
    // Joins one field over the rows the model holds at the moment. No rows give an empty string,
    // which the category test expects on the purchase side.
    std::string column(const TradeReportWindow& w, const char* field) const
    {
        QStringList out;
        for (int r = 0; r < w.model()->rowCount(); ++r)
            out << w.model()->value(r, field).toString();
        return out.join('|').toStdString();
    }
    SummaryBook::Book book;
};

TEST_F(SummaryWindowsTest, TheFourMenuWindowsAreRegisteredAndOpenOnTheYear)
{
    struct Case
    {
        const char* name;
        const char* caption;
        const char* first; // the grid's first heading
        const char* rows;  // the first column of the rows shown
        QStringList totals;
    };
    // 12001001 comes twice because Alpha Stores' documents carry two names and each name has its
    // row. Service, S, is listed on screen although the item print leaves it out unless chosen.
    const QList<Case> cases{
        {"SaleReportParty",
         "Party Sale Summary",
         "Customer Code",
         "12001001|12001001|12001002|12002001|12002002",
         {"TotInv", "TotGr", "TotDisc", "TotExc", "TotFr", "TotInc"}},
        {"PurchaseReportParty",
         "Party Purchase Summary",
         "   Vendor Code",
         "21001001|21002001|21009999",
         {"TotInv", "TotGr", "TotDisc", "TotExc", "TotFr", "TotInc"}},
        {"SaleReportItem", "Item Sale Summary", "        Item Code", "A|B|C|S", {"Tot"}},
        {"PurchaseReportItem", "Item Purchase Summary", "        Item Code", "A|B", {"Tot"}},
    };
    WindowRegistry registry;
    registerSummaryReportWindows(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the test on an unknown name, since the lines below use what find() returns without
        // a check.
        ASSERT_TRUE(registry.contains(c.name));
        EXPECT_EQ(registry.find(c.name)->kind, WindowRegistry::Kind::Child);
        // Made without a parent, so the unique_ptr is the sole owner and deletes the window at the
        // end of each round.
        std::unique_ptr<QWidget> w(registry.find(c.name)->make(ctx, nullptr));
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_EQ(w->windowTitle(), c.caption);
        // An unchecked cast: it holds only while the four registered windows derive from
        // TradeReportWindow.
        auto* report = static_cast<TradeReportWindow*>(w.get());
        // Compares the end of the heading only, so more blanks or text in front of it do not
        // matter.
        EXPECT_TRUE(report->model()->headerData(0, Qt::Horizontal).toString().endsWith(c.first));
        const char* codeField = QString(c.name).endsWith("Item") ? "ItemCode" : "PartyCode2";
        EXPECT_EQ(column(*report, codeField), c.rows);
        for (const QString& box : c.totals)
            EXPECT_NE(w->findChild<QLineEdit*>(box), nullptr) << box.toStdString();
        EXPECT_FALSE(child<QCheckBox>(*w, "SelectionOpt3")->isChecked());
    }
}

// Both item windows check a ticked category and sub-category on Display, Print and Excel alike, each
// time by the text the list shows now: a category chosen and then typed over is refused, not run
// with the one chosen before.
TEST_F(SummaryWindowsTest, BothItemWindowsCheckTheCategoryOnEveryButtonByItsTextNow)
{
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        SCOPED_TRACE(side == TradeSide::Sale ? "sale" : "purchase");
        ItemSummaryWindow w(ctx, side);
        w.show();
        QApplication::setActiveWindow(&w);
        // Taken once the window is open, so that the count further down measures this test's own
        // steps: one message for each of the three presses and none for typing over the category.
        const qsizetype before = msgs.calls().size();
        EXPECT_TRUE(child<QCheckBox>(w, "SelectionOpt9")->isEnabled()) << "as the window opens";
        click(w, "SelectionOpt8");
        typeInto(w, "Cat", "Food");
        typeInto(w, "Cat", "Nothing");
        PreviewRecorder previews;
        OpenerRecorder opened;
        struct Press
        {
            const char* button;
            const char* said;
        };
        for (const Press& p :
             {Press{"ViewBttn", "Invalid Category / Select a valid item category to view report"},
              Press{"PrintBttn", "Invalid Category / Select a valid item category to print report"},
              Press{"ExcelBttn", "Invalid Category / Select a valid item category to view report"}}) {
            click(w, p.button);
            EXPECT_EQ(lastMessage(), p.said) << p.button;
        }
        EXPECT_EQ(msgs.calls().size(), before + 3);
        typeInto(w, "Cat", "frozen");
        // Ticked while the sub-category is still empty, which is refused like a wrong category.
        // The next click on the same box unticks it again.
        click(w, "SelectionOpt9");
        click(w, "ViewBttn");
        EXPECT_EQ(lastMessage(), "Invalid Category / Select a valid sub item category to view report");
        click(w, "ExcelBttn");
        EXPECT_EQ(lastMessage(), "Invalid Category / Select a valid sub item category to view report");
        EXPECT_TRUE(previews.documents.isEmpty());
        EXPECT_TRUE(opened.paths.isEmpty());

        // Frozen's code would take in Food's items as a pattern.
        click(w, "SelectionOpt9");
        click(w, "ViewBttn");
        // FOOD fits F_OD read as a pattern, so A and B would be listed too. No Frozen item was
        // purchased, hence no rows and 0.00 on that side.
        EXPECT_EQ(column(w, "ItemCode"), side == TradeSide::Sale ? "C" : "");
        EXPECT_EQ(text(w, "Tot"), side == TradeSide::Sale ? "180.00" : "0.00");

        // A new category empties the sub-category; unticking the category unticks it.
        typeInto(w, "Cat", "Food");
        click(w, "SelectionOpt9");
        EXPECT_EQ(child<QComboBox>(w, "SubCat")->currentText(), "");
        typeInto(w, "SubCat", "Fresh");
        click(w, "ViewBttn");
        EXPECT_EQ(column(w, "ItemCode"), "B");
        click(w, "SelectionOpt8");
        EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt9")->isChecked());
    }
}

// A user picks a customer by code, sees only its rows with their totals, prints them for the sale
// side and exports what the grid shows.
TEST_F(SummaryWindowsTest, ThePartySaleSummaryShowsPrintsAndExportsTheCustomerPicked)
{
    PartySummaryWindow w(ctx, TradeSide::Sale);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(text(w, "TotInv"), "8");
    EXPECT_EQ(text(w, "TotInc"), "446.00");
    EXPECT_EQ(text(w, "TotGr"), "420.00");

    // Ticking the customer without entering a code makes Display refuse, rather than show the
    // summary of everyone.
    click(w, "SelectionOpt0");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Party / Select a valid party to view report");
    typeInto(w, "ACodeTxt", "12002002");
    EXPECT_EQ(text(w, "Acc"), "Zeta Shop");
    click(w, "ViewBttn");
    EXPECT_EQ(column(w, "Text1"), "Zeta Shop");
    EXPECT_EQ(text(w, "TotInc"), " (25.00)") << "a box's negative after a blank";
    EXPECT_EQ(text(w, "TotInv"), "1");
    auto* grid = child<QTableView>(w, "DetailGrid");
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 7)).toString(), "(25.00)");

    PreviewRecorder previews;
    // Set to 0 first, so that the 3 found afterwards must have been put there by the print.
    ctx.SaleOrPurchase = 0;
    click(w, "PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(ctx.SaleOrPurchase, 3);
    const QStringList texts = previews.documents.first().texts();
    // The same amount is expected twice: 25.00 as the return stands, and (25.00) as the net once
    // it is taken off.
    for (const char* t : {"Sale Report - Party Summary", "SALE RETURNS", "Zeta Shop", "25.00", "(25.00)"})
        EXPECT_TRUE(texts.contains(t)) << t << "\n" << texts.join('|').toStdString();

    OpenerRecorder opened;
    click(w, "ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1);
    // The export writes a real file and the recorder keeps its path, so the test can read it and
    // has to remove it at the end. One row on 5 puts the totals on 7.
    const auto cells = xlsxSheet(opened.paths.first());
    expectXlsxCells(cells, {{"A1", true, "PARTY SALE SUMMARY"},
                            {"A5", true, "12002002"},
                            {"I5", false, "-25"},
                            {"D7", false, "1"},
                            {"I7", false, "-25"}});
    EXPECT_FALSE(cells.contains("A6"));
    QFile::remove(opened.paths.first());
}

} // namespace
