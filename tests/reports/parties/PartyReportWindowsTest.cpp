/*
 * Drives the aging and balances windows by clicks and typing over a test database, then checks the
 * rows, total boxes, messages and previews that result. The fixture sets up two customers with
 * different employees and types, so that a filter can tell them apart. Each test writes its
 * documents before it shows a window, because the windows list their rows on opening. Prints are
 * collected in `shown` and messages in `msgs`, and the last test uses a real main window in place
 * of the recording host.
 */
#include "reports/parties/AgingWindow.h"
#include "reports/parties/PartyBalancesWindow.h"

#include "reports/common/PagedRowsModel.h"

#include "reports/ledgers/AccLedgers.h"
#include "shell/Parent.h"

#include "print/PreviewDlg.h"
#include "reports/parties/PartiesTestData.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"
#include "ui/MatchCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace PartiesTestData;

namespace {

// The two customers most tests work on, and the account that takes the other side of their
// invoices.
constexpr qint64 C1 = 12001002, C2 = 12001003, Sales = 40001001;

class PartyReportWindowsTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The two departments differ only where one has an underscore, which SQL's LIKE reads as
        // any single character. A department compared as a pattern would therefore take in both
        // employees.
        ann = employee(db, "Ann", "Sales_1");
        bob = employee(db, "Bob", "SalesX1");
        db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Distributors", 120});
        db.insert("Regions1", {"Region1ID", "Region1Name"}, {2, "North"});
        // Hills lies under North through Region1ID 2, and Alpha's account below refers to both
        // regions by their ids, 2 and 3.
        db.insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {3, "Hills", 2});
        account(db, {C1, "Alpha", 120, 12001, ann, 1, 2, 3});
        // Beta's code begins with 12001 like Alpha's, but its type is 12002, so the type has to be
        // read from the account and not from the digits of its code.
        account(db, {C2, "Beta", 120, 12002, bob});
        // The account list is cached, so it is read again now that the two customers have been
        // written straight to the database.
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
        recordPreviews();
    }
    void TearDown() override
    {
        // `host` is a member of this class and is destroyed before the members of the base
        // fixture, so the context must let go of it first.
        ctx.Host = nullptr;
        WindowFixture::TearDown();
    }

    qint64 ann = 0, bob = 0;
    RecordingHost host;
};

// The checks in order with their wording for each button, then the employee filter by the
// customer's own employee, and the Days Gap switching only what is shown.
TEST_F(PartyReportWindowsTest, AgingChecksTheCustomerThenTheEmployeeAndListsWhatTheyChoose)
{
    // Dates count back from the present day, so the invoices stay 15 and 45 days overdue, and in
    // the same buckets, whenever the test runs.
    const QDate today = QDate::currentDate();
    const qint64 t1 = document(db, ctx.FYID, 32, 1, today.addDays(-20), {}, false, today.addDays(-15));
    openItem(db, false, t1, 32, 1, today.addDays(-20), C1, 100, 0, ctx.FYID);
    const qint64 t2 = document(db, ctx.FYID, 32, 2, today.addDays(-50), {}, false, today.addDays(-45));
    openItem(db, false, t2, 32, 2, today.addDays(-50), C2, 40, 0, ctx.FYID);
    // The invoice of Alpha names Bob; the filter goes by the customer's account.
    db.exec("UPDATE Transactions SET EmpID = ? WHERE TranNo = ?", {bob, t1});

    AgingWindow w(ctx, Aging::Side::Receivable);
    w.show();
    // A widget holds the keyboard focus only while its window is the active one, and the typing
    // below relies on that.
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(w.rowCount(), 2);
    // T1 to T4 are the ten-day buckets, T5 to T8 the thirty-day ones and T9 the total. The 100 at
    // 15 days falls in T2 and T5, the 40 at 45 days in T4 and T6. Both sets are filled by one run,
    // though only the first is visible.
    const char* opened[] = {"0.00", "100.00", "0.00", "40.00", "100.00", "40.00", "0.00", "0.00", "140.00"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(text(w, QStringLiteral("T%1").arg(i + 1).toLatin1()), opened[i]) << "T" << i + 1;
    EXPECT_TRUE(child<QLineEdit>(w, "T5")->isHidden());
    EXPECT_FALSE(child<QLineEdit>(w, "ACodeTxt")->isEnabled());

    click(w, "SelectOpt");
    click(w, "SelectionOpt1");
    // Customer and employee are now both invalid, so the message that appears shows which is
    // checked first. The refused run leaves the two rows listed.
    typeInto(w, "EmployeeList", "Nobody");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Select Customer / Select a valid customer to view aging.");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Customer / Select a valid customer to print aging.");
    EXPECT_EQ(w.rowCount(), 2);

    typeInto(w, "ACodeTxt", QString::number(C1));
    EXPECT_EQ(text(w, "Acc"), "Alpha");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Select Employee / Select a valid employee to view report");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Employee / Select a valid employee to print report");
    EXPECT_TRUE(shown.isEmpty());

    // The accepted runs below must add no message, so the count is taken here and compared after
    // them.
    const qsizetype told = msgs.calls().size();
    // The lower-case name is accepted as Bob and the run goes ahead. It finds nothing, because
    // Alpha's account belongs to Ann even though the invoice names Bob.
    typeInto(w, "EmployeeList", "bob");
    click(w, "ViewBttn");
    EXPECT_EQ(w.rowCount(), 0);
    EXPECT_EQ(text(w, "T9"), "0.00");
    typeInto(w, "EmployeeList", "Ann");
    click(w, "ViewBttn");
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(w.model()->value(0, "DocNo").toInt(), 1);
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();

    auto* grid = child<QTableView>(w, "Grid");
    // View is not clicked after this: T5 already holds 100.00 from Ann's run, and the option only
    // changes which columns and boxes are visible.
    click(w, "GapOpt1");
    EXPECT_TRUE(grid->isColumnHidden(7));
    EXPECT_FALSE(grid->isColumnHidden(12));
    EXPECT_FALSE(child<QLineEdit>(w, "T5")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(w, "T1")->isHidden());
    EXPECT_EQ(text(w, "T5"), "100.00");

    // Print runs again with the current choices and prints the 30-day set as receivables.
    click(w, "SelectOpt");
    // All customers again, and the second click on SelectionOpt1 takes the employee filter off.
    // Print alone must then bring the list back to two rows.
    click(w, "AllOpt");
    click(w, "SelectionOpt1");
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1);
    // The print takes its side from this field, 4 giving the receivables title and 2 the payables
    // one.
    EXPECT_EQ(ctx.SaleOrPurchase, 4);
    EXPECT_EQ(w.rowCount(), 2);
    const QStringList texts = shown.first().texts();
    EXPECT_TRUE(texts.contains("Accounts Receivables Aging"));
    EXPECT_TRUE(texts.contains("31-60 Days"));
    EXPECT_TRUE(texts.contains("Beta"));
    // The printed page numbers its four totals T1 to T4 whichever set is chosen, so its T2 is the
    // window's T6, the 31-60 days bucket.
    EXPECT_EQ(shown.first().pages.first().find("T2")->text, "40.00");
}

TEST_F(PartyReportWindowsTest, PayablesAgingAsksForTheVendorOnlyAndPrintsAsPayables)
{
    const qint64 bill = document(db, ctx.FYID, 22, 1, ctx.FYStart, {}, false, ctx.FYStart);
    openItem(db, true, bill, 22, 1, ctx.FYStart, 21001001, 75, 0, ctx.FYID, "V-1");
    auto window = std::make_unique<AgingWindow>(ctx, Aging::Side::Payable);
    AgingWindow& w = *window;
    w.show();
    EXPECT_EQ(w.rowCount(), 1);
    // The payables window has no employee filter at all, so the vendor is the one choice to check.
    EXPECT_EQ(w.findChild<QCheckBox*>("SelectionOpt1"), nullptr);
    click(w, "SelectOpt");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Vendor / Select a valid vendor to print aging.");
    click(w, "AllOpt");
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(ctx.SaleOrPurchase, 2);
    EXPECT_TRUE(shown.first().texts().contains("Accounts Payables Aging"));
    EXPECT_TRUE(shown.first().texts().contains("V-1"));
    // The run is read from the book where it lies: nothing copied aside.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_temp_master").toInt(), 0);
}

// Every ticked filter is checked in its order, each with its own message, before anything runs.
TEST_F(PartyReportWindowsTest, CustomerBalancesCheckEachTickedFilterInOrder)
{
    // Each line gives an account, its debit and its credit. Dated a day after the year's start,
    // both invoices count as movement: the opening stays 0.00 and 80 + 30 makes 110.00.
    document(db, ctx.FYID, 32, 1, ctx.FYStart.addDays(1), {{C1, 80}, {Sales, 0, 80}});
    document(db, ctx.FYID, 32, 2, ctx.FYStart.addDays(1), {{C2, 30}, {Sales, 0, 30}});
    PartyBalancesWindow w(ctx, PartyBalances::Kind::Customers);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(w.rows().recordCount(), 2);
    EXPECT_EQ(text(w, "OpenBalance"), "0.00  Debit ");
    EXPECT_EQ(text(w, "TotalDr"), "110.00");
    EXPECT_EQ(text(w, "CloseBalance"), "110.00  Debit ");
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isEnabled());

    for (const char* box :
         {"SelectionOpt0", "SelectionOpt6", "SelectionOpt4", "SelectionOpt5", "SelectionOpt1"})
        click(w, box);
    // Clicked after the loop because this box stays disabled until SelectionOpt6, the main region,
    // is ticked.
    click(w, "SelectionOpt7");
    typeInto(w, "RegionList1", "Nowhere");
    struct Step
    {
        std::function<void()> fix; // makes the check before it pass
        const char* message;
    };
    // Each step repairs only what the step before complained of, leaving the later filters
    // invalid, so the next message proves the order. The region message comes twice: first for the
    // main region, then for the sub region.
    const Step steps[] = {
        {[] {}, "Invalid Customer Type / Select a valid customer type to view report"},
        {[&] { child<QComboBox>(w, "SubList")->setCurrentIndex(1); }, // Trade Debtors
         "Invalid Region / Select a valid region to view report"},
        {[&] { typeInto(w, "RegionList1", "north"); },
         "Invalid Region / Select a valid region to view report"},
        {[&] { typeInto(w, "RegionList2", "Hills"); },
         "Invalid Sector / Select a valid sector to view report"},
        {[&] { typeInto(w, "SectorList", "General"); },
         "Invalid Department / Select a valid department to view report"},
        {[&] { typeInto(w, "EmpDeptt", "sales_1"); },
         "Invalid Employee / Select a valid employee to print report"},
    };
    for (const Step& s : steps) {
        s.fix();
        // Cleared before each click, so a message left from the previous step cannot pass for this
        // one.
        msgs.clear();
        click(w, "ViewBttn");
        EXPECT_EQ(lastMessage(), s.message);
        EXPECT_EQ(w.rows().recordCount(), 2) << s.message; // nothing ran
    }
    // The last filter is now valid, and all of them together fit Alpha alone.
    typeInto(w, "EmployeeList", "Ann");
    msgs.clear();
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "none");
    ASSERT_EQ(w.rows().recordCount(), 1);
    EXPECT_EQ(w.rows().value(0, "AccCode").toLongLong(), C1);

    // Unticking the main region unticks and locks the sub region.
    click(w, "SelectionOpt6");
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isEnabled());
}

// Vendors are checked for their type only; cash and banks have nothing to check and print at once.
TEST_F(PartyReportWindowsTest, VendorAndCashBalancesCheckOnlyWhatTheyFilter)
{
    // A receipt of 50 from Alpha into account 10001001, which is the row the cash report must list
    // first.
    document(db, ctx.FYID, 38, 1, ctx.FYStart.addDays(1), {{10001001, 50}, {C1, 0, 50}});
    PartyBalancesWindow vendors(ctx, PartyBalances::Kind::Vendors);
    vendors.show();
    EXPECT_EQ(vendors.findChild<QCheckBox*>("SelectionOpt1"), nullptr);
    // The type filter is ticked with no type chosen, so Print has to refuse before any preview is
    // made.
    click(vendors, "SelectionOpt0");
    click(vendors, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Vendor Type / Select a valid vendor type to view report");
    EXPECT_TRUE(shown.isEmpty());

    msgs.clear();
    PartyBalancesWindow cash(ctx, PartyBalances::Kind::Cash);
    cash.show();
    EXPECT_EQ(cash.windowTitle(), "Cash & Bank Balances -- Liquidity Report");
    click(cash, "PrintBttn");
    EXPECT_EQ(lastMessage(), "none");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title, "Cash & Banks Balances");
    EXPECT_EQ(cash.rows().value(0, "AccCode").toLongLong(), 10001001);
}

// Print runs the report again with the dates as they are now; a double-click opens the ledger
// of the row under the ledger's right, and refuses without it.
TEST_F(PartyReportWindowsTest, BalancesPrintTheirCurrentRunAndOpenTheAccountLedger)
{
    document(db, ctx.FYID, 32, 1, ctx.FYStart.addDays(1), {{C1, 80}, {Sales, 0, 80}});
    document(db, ctx.FYID, 38, 1, ctx.FYStart.addDays(3), {{10001001, 50}, {C1, 0, 50}});
    PartyBalancesWindow w(ctx, PartyBalances::Kind::Customers);
    w.show();
    // Moving the start to day 2 puts the 80 of day 1 into the opening balance. Only the 50 of day
    // 3 is left as movement, so the closing is 80 - 50 = 30.00 debit. View is not clicked, so
    // these figures show that Print ran the report itself.
    child<QDateEdit>(w, "BalDt0")->setDate(ctx.FYStart.addDays(2));
    child<QDateEdit>(w, "BalDt1")->setDate(ctx.FYEnd);
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(text(w, "OpenBalance"), "80.00  Debit ");
    const Print::Page& page = shown.first().pages.first();
    EXPECT_EQ(page.find("OBLbl")->text, "80.00  Debit ");
    EXPECT_EQ(page.find("CBLbl")->text, "30.00  Debit ");
    EXPECT_EQ(page.find("Function2")->text, "50.00");

    w.resize(900, 600);
    // The resize has to be laid out before visualRect() can give the cell's place. That place is
    // in viewport coordinates, which is why the clicks go to the viewport.
    QCoreApplication::processEvents();
    auto* grid = child<QTableView>(w, "DetailGrid");
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // Qt's item view takes a double-click as one only on the cell that was pressed last, so a
    // plain click comes first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(host.broughtUp, QStringList{"AccLedgers"});
    // The chosen account is handed to the ledger through AccCodeRef, with BOpen raised beside it.
    // No real ledger opens here, so the flag stays up.
    EXPECT_EQ(ctx.AccCodeRef, QString::number(C1));
    EXPECT_TRUE(ctx.BOpen);

    // One right is left on, so the refusal comes from lacking the ledger's right and not from
    // having no rights at all.
    db.exec("UPDATE userrights SET Operator1 = 0");
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 240");
    loginAs(2);
    // With a host in place and the flag and the list reset, an empty list afterwards can only mean
    // that the opening was refused.
    ctx.Host = &host;
    ctx.BOpen = false;
    host.broughtUp.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(host.broughtUp.isEmpty());
    EXPECT_FALSE(ctx.BOpen);
    EXPECT_EQ(msgs.titles().last(), "Not Allowed");
}

// In the main window: a ledger already open for one account opens again on the next one chosen.
TEST_F(PartyReportWindowsTest, ADoubleClickOpensTheLedgerAgainOnTheChosenAccount)
{
    document(db, ctx.FYID, 32, 1, ctx.FYStart.addDays(1), {{C1, 80}, {Sales, 0, 80}});
    document(db, ctx.FYID, 32, 2, ctx.FYStart.addDays(1), {{C2, 30}, {Sales, 0, 30}});
    Parent main(ctx);
    main.show();
    auto* w = qobject_cast<PartyBalancesWindow*>(main.bringUp("CustomerBalances"));
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    QCoreApplication::processEvents();
    auto* grid = child<QTableView>(*w, "DetailGrid");
    // Collects the account code of each open ledger. Compared with a list of one, it shows both
    // that the ledger has moved to the chosen account and that no second one was left open.
    auto ledgers = [&main] {
        QStringList codes;
        for (QMdiSubWindow* sw : main.mdiArea()->subWindowList())
            if (auto* l = qobject_cast<AccLedgers*>(sw->widget()))
                codes << l->findChild<QLineEdit*>("ACodeTxt")->text();
        return codes;
    };
    for (const int row : {0, 1}) {
        // The ledger opened in the first round took the front, so the balances window is brought
        // up again before its next row is clicked.
        main.bringUp("CustomerBalances");
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(ledgers(), QStringList{QString::number(row == 0 ? C1 : C2)}) << row;
    }
    // With a real ledger to take the account over, the flag is down again at the end.
    EXPECT_FALSE(main.context().BOpen);
}

} // namespace
