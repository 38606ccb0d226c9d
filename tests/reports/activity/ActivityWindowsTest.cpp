/*
 * Drives the invoice-wise and party-wise activity windows through simulated clicks and keys, and
 * checks their grids, totals, messages, drill-down and print previews. The fixture seeds the small
 * book from ActivityTestData before each test, and the expected figures are hand sums over its
 * rows. A drill-down is observed from outside: a recording host notes which window was brought up,
 * while the context carries the document's TranNo. Steps within a test build on one another, since
 * options, typed criteria and the current row carry over from one run to the next.
 */
#include "reports/activity/ActivityInvoiceWindow.h"
#include "reports/activity/ActivityPartyWindow.h"

#include "ActivityTestData.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"
#include "ui/RecordsetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using namespace ActivityTestData;

// Fixture holding the seeded book and the host that records brought-up windows; its helpers
// flatten a model column into one string, so a single comparison checks both row count and order.
class ActivityWindowsTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Needs the database and the financial year that the base set-up provides. The account
        // cache is reloaded afterwards because make() inserts its parties straight into the
        // tables.
        book = make(db, ctx);
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the context drops its pointer before the rest
        // is torn down.
        ctx.Host = nullptr;
        WindowFixture::TearDown();
    }
    // Joins the field's values in row order with '|', for example "900|1|2|2|3"; an empty model
    // gives an empty string.
    static std::string column(const PagedRowsModel* m, const char* field)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->value(r, field).toString();
        return out.join('|').toStdString();
    }
    static std::string column(const RecordsetModel* m, const char* field)
    {
        QStringList out;
        for (int r = 0; r < m->rows().recordCount(); ++r)
            out << m->rows().value(r, field).toString();
        return out.join('|').toStdString();
    }
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the grid
    // itself. The row must be laid out and scrolled into view, or the click misses it.
    static void clickRow(QTableView* grid, int row)
    {
        const QRect at = grid->visualRect(grid->model()->index(row, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    }
    static void doubleClickRow(QTableView* grid, int row)
    {
        clickRow(grid, row);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(row, 2)).center());
    }

    Book book;
    RecordingHost host;
};

// The window opens on every invoice with the history of the first; clicking another invoice or
// moving down shows its history and totals; a history row opens its document (the year-opening
// row the opening balances); a run that lists nothing clears the history.
TEST_F(ActivityWindowsTest, TheHistoryFollowsTheCurrentInvoiceAndItsRowsOpenTheirDocuments)
{
    ActivityInvoiceWindow w(ctx, TradeSide::Sale);
    w.resize(1400, 900);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.objectName().toStdString(), "SaleActivityReportInvoice");
    // Ordered by invoice date: 900 is dated 30 days before the year's start. The two 2s are
    // different documents of one number and date, Beta's sales tax invoice and then Alpha's
    // invoice; cancelled invoice 4 is left out.
    EXPECT_EQ(column(w.model(), "DocNo"), "900|1|2|2|3");
    // 1000 + 400 + 60 + 250 + 700; the cancelled 999 does not count.
    EXPECT_EQ(text(w, "InvTxt"), "2410.00");
    // 2410 less 1850 of credits: payments 1600, return 100, tax 20, advance 100 and discount 30.
    EXPECT_EQ(text(w, "BalTxt"), "560.00");
    // Payments alone, 500 + 300 + 50 + 750, without the cancelled receipt's 100.
    EXPECT_EQ(text(w, "RecTxt"), "1600.00");
    EXPECT_EQ(column(w.historyModel(), "TranType"), "11|38");
    EXPECT_EQ(text(w, "RecTxt2"), "750.00");

    clickRow(w.grid(), 1);
    // History runs by document date: invoice on day 1, receipt on day 5, return on day 6.
    EXPECT_EQ(column(w.historyModel(), "TranType"), "32|38|35");
    EXPECT_EQ(text(w, "InvTxt2"), "1000.00");
    EXPECT_EQ(text(w, "RecTxt2"), "500.00");
    EXPECT_EQ(text(w, "RetTxt2"), "100.00");
    EXPECT_EQ(text(w, "WHTxt2"), "20.00");
    EXPECT_EQ(text(w, "DisTxt2"), "30.00");
    w.grid()->setFocus();
    // Two steps from row 1 land on row 3, passing Beta's invoice of the same number.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(column(w.historyModel(), "TranType"), "32|38") << "invoice 2 of Alpha, after Beta's invoice 2";
    EXPECT_EQ(text(w, "AdvTxt2"), "100.00");

    // The receipt opens in its window, handed over by its TranNo.
    clickRow(w.grid(), 1);
    doubleClickRow(w.historyGrid(), 1);
    EXPECT_EQ(host.broughtUp, QStringList{"BankReceipts"});
    // Index 7 is BR1 in the book's document list, the receipt of day 5.
    EXPECT_EQ(ctx.LedgerRef, book.docs[7].tranNo);
    EXPECT_TRUE(ctx.LOpen);
    host.broughtUp.clear();
    doubleClickRow(w.historyGrid(), 0);
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
    EXPECT_EQ(ctx.LedgerRef, book.docs[1].tranNo);

    // The year-opening row brings up the opening balances without a document.
    clickRow(w.grid(), 0);
    host.broughtUp.clear();
    doubleClickRow(w.historyGrid(), 0);
    EXPECT_EQ(host.broughtUp, QStringList{"OpeningBalancesAcc"});
    // The invoice opened before left its own TranNo here, so 0 shows that the reference was reset
    // and not just left alone.
    EXPECT_EQ(ctx.LedgerRef, 0);
    EXPECT_FALSE(ctx.LOpen);

    // An operator without the receipts' right is told so, and nothing opens.
    db.exec("UPDATE userrights SET Operator1 = 0");
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 104");
    loginAs(2);
    host.broughtUp.clear();
    msgs.clear();
    w.historyGrid()->setFocus();
    w.historyGrid()->setCurrentIndex(w.historyModel()->index(1, 0));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
    EXPECT_TRUE(msgs.calls().last().text.startsWith("You do not have access to ")) << lastMessage();
    EXPECT_TRUE(host.broughtUp.isEmpty());
    // The year-opening row, under its own right, still opens.
    w.historyGrid()->setCurrentIndex(w.historyModel()->index(0, 0));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(host.broughtUp, QStringList{"OpeningBalancesAcc"});
    loginAs(1);

    // A run that keeps no invoice leaves no history behind.
    click(w, "SelectionOpt0");
    // Gamma is a valid account without documents, so the run passes the checks and comes back
    // empty.
    typeInto(w, "ACodeTxt", QString::number(Gamma));
    msgs.clear();
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "none");
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_EQ(w.historyModel()->rowCount(), 0);
    EXPECT_EQ(text(w, "InvTxt"), "0.00");
    EXPECT_EQ(text(w, "InvTxt2"), "0.00");
    EXPECT_EQ(text(w, "RecTxt2"), "0.00");

    // Back to one customer: the history is that of the run's first invoice.
    typeInto(w, "ACodeTxt", QString::number(Beta));
    click(w, "ViewBttn");
    EXPECT_EQ(column(w.model(), "DocNo"), "900|2|3");
    EXPECT_EQ(column(w.historyModel(), "TranType"), "11|38");
}

// The checks of Display and Print in their order with their words; nothing runs until they pass;
// Print previews the run it has just made with its period.
TEST_F(ActivityWindowsTest, TheChecksRunInOrderAndPrintPreviewsTheRunWithItsPeriod)
{
    ActivityInvoiceWindow w(ctx, TradeSide::Purchase);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.objectName().toStdString(), "PurchaseActivityReportInvoice");
    // Both INV-7 bills keep a row of their own, although vendor, number and date are the same.
    EXPECT_EQ(column(w.model(), "VendorInvNo"), "INV-7|INV-7|A-1");
    EXPECT_FALSE(child<QLineEdit>(w, "ACodeTxt")->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(w, "DateFrom")->isEnabled());
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt2"})
        click(w, opt);
    typeInto(w, "SubList", "Nothing");
    typeInto(w, "EmployeeList", "Nobody");
    struct Step
    {
        const char* display;
        const char* print;
        const char* box;
        QString value;
    };
    // All three criteria start out invalid. Each step expects the first failing check from both
    // buttons, then corrects that box so the next pass reaches the following check. Display and
    // Print word the party and employee messages differently.
    const QList<Step> steps{
        {"Invalid Vendor Type / Select a valid vendor type to view report",
         "Invalid Vendor Type / Select a valid vendor type to view report", "SubList", "Trade Creditors"},
        {"Invalid Party / Select a valid party to view report",
         "Invalid Party / Select a valid party to print report", "ACodeTxt", QString::number(V2)},
        {"Invalid Employee / Select a valid employee to view report",
         "Invalid Employee / Select a valid employee to print report", "EmployeeList", "Ann"},
    };
    PreviewRecorder previews;
    for (const Step& s : steps) {
        click(w, "ViewBttn");
        EXPECT_EQ(lastMessage(), s.display);
        click(w, "PrintBttn");
        EXPECT_EQ(lastMessage(), s.print);
        EXPECT_EQ(w.model()->rowCount(), 3) << "nothing ran";
        typeInto(w, s.box, s.value);
    }
    EXPECT_TRUE(previews.documents.isEmpty());
    click(w, "SelectionOpt3");
    // A one-day period that holds only V2's bill; the INV-7 bills are dated day 3.
    child<QDateEdit>(w, "DateFrom")->setDate(book.day(4));
    child<QDateEdit>(w, "DateTo")->setDate(book.day(4));
    msgs.clear();
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "none");
    EXPECT_EQ(column(w.model(), "VendorInvNo"), "A-1");
    // The period and employee pick the invoice, not its history: the payment of day 8, entered by
    // nobody, is still listed.
    EXPECT_EQ(column(w.historyModel(), "TranType"), "22|28");
    ASSERT_EQ(previews.documents.size(), 1);
    const QStringList t = previews.documents.first().texts();
    EXPECT_TRUE(t.contains("For The Period From  " + book.day(4).toString("MMMM dd, yyyy") + "  To  " +
                           book.day(4).toString("MMMM dd, yyyy")))
        << t.join('|').toStdString();
    // Balance of the bill: 800 - (600 + 10 + 5).
    EXPECT_TRUE(t.contains("185.00"));
    EXPECT_FALSE(t.contains("INV-7"));
}

// The party-wise window opens on every party, refuses a party code that is no account, and its
// totals follow each run; Print previews the rows shown.
TEST_F(ActivityWindowsTest, ThePartyWiseWindowListsEachPartyWithItsTotals)
{
    ActivityPartyWindow w(ctx, TradeSide::Sale);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.objectName().toStdString(), "SaleActivityReportParty");
    EXPECT_EQ(w.windowTitle().toStdString(), "Sale Activity Report - Customer Wise");
    EXPECT_EQ(column(w.model(), "AccName"), "Alpha Stores|Beta Mart");
    EXPECT_EQ(text(w, "InvTxt"), "2410.00");
    EXPECT_EQ(text(w, "CrTxt"), "1850.00");
    EXPECT_EQ(text(w, "BalTxt"), "560.00");

    click(w, "SelectionOpt0");
    typeInto(w, "ACodeTxt", "99999999");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Party / Select a valid party to view report");
    // A refused run leaves the earlier list in place.
    EXPECT_EQ(w.model()->rowCount(), 2);
    typeInto(w, "ACodeTxt", QString::number(Gamma));
    msgs.clear();
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "none");
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_EQ(text(w, "InvTxt"), "0.00");

    // A second click switches the party criterion off again; otherwise the run would still be
    // limited to Gamma.
    click(w, "SelectionOpt0");
    click(w, "SelectionOpt3");
    child<QDateEdit>(w, "DateFrom")->setDate(book.day(5));
    child<QDateEdit>(w, "DateTo")->setDate(book.day(7));
    PreviewRecorder previews;
    click(w, "PrintBttn");
    EXPECT_EQ(column(w.model(), "AccName"), "Alpha Stores");
    // Here documents count by their own date: days 5 to 7 hold no invoice, only Alpha's receipt
    // (550 with tax and discount), return (100) and second receipt (400 with the advance), so the
    // balance is -1050. Beta's live receipts fall on days 8 and 9.
    EXPECT_EQ(text(w, "BalTxt"), " (1050.00)");
    ASSERT_EQ(previews.documents.size(), 1);
    const QStringList t = previews.documents.first().texts();
    // The printed figure has a thousands separator, unlike the total box.
    EXPECT_TRUE(t.contains("(1,050.00)")) << t.join('|').toStdString();
    EXPECT_FALSE(t.contains("Beta Mart"));
}

} // namespace
