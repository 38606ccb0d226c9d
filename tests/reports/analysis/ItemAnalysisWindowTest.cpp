/*
 * Drives the item analysis window by clicks and key presses against a fixture database, once for
 * the sale side and once for the purchase side. A book of documents is written before the window
 * exists, and the rows, totals, messages and opened documents are then compared with it. Both
 * tests first walk through the refusals, with wrong entries put right one after another, and go on
 * to the figures and the double-clicks. Windows asked for are not judged by what they show: the
 * recording host collects their names, and the chosen document is read back from the shared
 * context.
 */
#include "reports/analysis/ItemAnalysisWindow.h"

#include "AnalysisBook.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/CachedLists.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

namespace {

class ItemAnalysisWindowTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book.write(db, ctx);
        // The lists are read after the book is written, so that accounts and items it adds can be
        // found by typing.
        CachedLists::reloadAccList(ctx);
        CachedLists::reloadInvList(ctx);
        ctx.Host = &host;
    }
    void TearDown() override
    {
        // The host is a member of this class and is destroyed before the base fixture, so the
        // context must let go of it before the base teardown runs.
        ctx.Host = nullptr;
        WindowFixture::TearDown();
    }

    // Joins the shown text of one column over all rows with a bar, so a single comparison checks
    // the number of rows, their order and their format. A model without rows gives an empty
    // string.
    std::string column(const ItemAnalysisWindow& w, int col) const
    {
        QStringList out;
        const QAbstractItemModel* m = w.model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, col).data().toString();
        return out.join('|').toStdString();
    }
    // The item chosen as a user does: part of its name typed, the row taken with Down and Return.
    void chooseItem(ItemAnalysisWindow& w, const QString& typed)
    {
        // The key helpers take no widget and type into whatever has the focus, so the box is
        // clicked first.
        QTest::mouseClick(child<QLineEdit>(w, "ICode"), Qt::LeftButton);
        typeKeys(typed);
        // A failed ASSERT here ends this helper but not the calling test, which then fails further
        // on as well.
        ASSERT_TRUE(child<QListWidget>(w, "ItemCodeList")->isVisible());
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
    }
    void doubleClickRow(ItemAnalysisWindow& w, int row)
    {
        auto* grid = child<QTableView>(w, "DetailGrid");
        // The rectangle is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the grid itself.
        const QRect at = grid->visualRect(grid->model()->index(row, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    }
    void wholeYear(ItemAnalysisWindow& w)
    {
        // The dates are set by program, so this works whatever the state of the boxes; the period
        // still has to be switched on by SelectionOpt3.
        child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart);
        child<QDateEdit>(w, "DateTo")->setDate(ctx.FYEnd);
    }

    AnalysisBook book;
    RecordingHost host;
};

// The sale window opens empty; each check in its order stops Display and Print with its words;
// then the rows and totals are the book's, a row opens its document, Print prints what is shown,
// and the two buttons bring up the inventory windows.
TEST_F(ItemAnalysisWindowTest, TheSaleAnalysisAsAUserDrivesIt)
{
    ItemAnalysisWindow w(ctx, TradeSide::Sale);
    w.show();
    // Without an active window there is no focus widget, and both the typing and the focus checks
    // depend on one.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "Item Sale Analysis");
    EXPECT_EQ(w.model()->rowCount(), 0) << "nothing runs at load";
    EXPECT_EQ(text(w, "QTtl"), "");
    // findChild returns null for a widget that does not exist, which lets the test prove its
    // absence.
    EXPECT_EQ(w.findChild<QCheckBox*>("SelectionOpt2"), nullptr);
    EXPECT_FALSE(child<QLineEdit>(w, "ACodeTxt")->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(w, "DateFrom")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isEnabled());

    PreviewRecorder previews;
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Item / Select a valid inventory item to view analysis.");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "ICode"));
    chooseItem(w, "almon");
    EXPECT_EQ(text(w, "ICode"), "A_1");
    EXPECT_EQ(text(w, "IName"), "Almonds");

    // SelectionOpt6 must come before SelectionOpt7, which starts disabled and would ignore a click
    // until the main region is ticked.
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt3", "SelectionOpt4",
                            "SelectionOpt5", "SelectionOpt6", "SelectionOpt7"})
        click(w, opt);
    typeInto(w, "ACodeTxt", "99");
    // With these boxes and the party all wrong at once, the message that appears shows which check
    // runs first.
    for (const char* box : {"RegionList1", "RegionList2", "SectorList", "EmpDeptt", "EmployeeList"})
        typeInto(w, box, "Nothing");
    wholeYear(w);
    const struct
    {
        const char* told;
        const char* box; // then set right
        const char* value;
    } steps[] = {
        {"Invalid Party / Select a valid party to view analysis", "ACodeTxt", "12001001"},
        {"Invalid Region / Select a valid region to view analysis", "RegionList1", "East"},
        {"Invalid Region / Select a valid region to view analysis", "RegionList2", "East One"},
        {"Invalid Sector / Select a valid sector to view analysis", "SectorList", "Grocers"},
        {"Invalid Department / Select a valid department to view analysis", "EmpDeptt", "sales"},
        {"Invalid Employee / Select a valid employee to print analysis", "EmployeeList", "Ann"},
    };
    // Each pass expects the message of the first box still wrong and then corrects that box. Pass
    // one meets party 99 and is told of the party; once 12001001 is typed, pass two gets as far as
    // the main region.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.told);
        click(w, "ViewBttn");
        EXPECT_EQ(lastMessage(), s.told);
        click(w, "PrintBttn");
        EXPECT_EQ(lastMessage(), s.told) << "the same words on Print";
        EXPECT_EQ(w.model()->rowCount(), 0) << "nothing ran";
        typeInto(w, s.box, s.value);
    }
    // The last message would still be the employee one after a successful Display, so the number
    // of messages is compared instead.
    const qsizetype told = msgs.calls().size();
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_EQ(column(w, 0), "SI 9");
    EXPECT_TRUE(previews.documents.isEmpty());

    // Unticking the main region takes the sub region with it; the rest unticked, the year.
    click(w, "SelectionOpt6");
    // SelectionOpt3 is left out of the loop below, so the period stays in force while the other
    // conditions are dropped.
    EXPECT_FALSE(child<QCheckBox>(w, "SelectionOpt7")->isChecked());
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt4", "SelectionOpt5"})
        click(w, opt);
    click(w, "ViewBttn");
    EXPECT_EQ(column(w, 0), "SI 10|SI 9|SR 1|STI 1|SI 14|SI 15");
    // A date as dd/MM/yyyy has ten characters, so the first ten of the joined column are the date
    // of the first row.
    EXPECT_EQ(column(w, 1).substr(0, 10), ctx.FYStart.addDays(1).toString("dd/MM/yyyy").toStdString());
    // Brackets mark a negative quantity: 4 + 10 - 3 + 2 + 1 + 6 nets to 20.
    EXPECT_EQ(column(w, 3), "4.00|10.00|(3.00)|2.00|1.00|6.00") << "the return negated";
    EXPECT_EQ(column(w, 5), "5.00|5.00|5.00|6.00|5.25|5.00") << "its rate not";
    const AnalysisBook::Expected e = book.expected(TradeSide::Sale, AnalysisBook::Item, {}, ctx);
    auto money = [](double v) { return QString::number(v, 'f', 2); };
    EXPECT_EQ(text(w, "QTtl"), money(e.crtns));
    EXPECT_EQ(text(w, "BTtl"), money(e.bonus));
    EXPECT_EQ(text(w, "GTtl"), money(e.gross));
    EXPECT_EQ(text(w, "DTtl"), money(e.disc));
    EXPECT_EQ(text(w, "ExTtl"), money(e.value));

    // The invoice opens under its right; the sales tax invoice opens nothing.
    doubleClickRow(w, 1);
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
    // The row's TranNo is left in the context with LOpen raised, so both are checked beside the
    // window name.
    EXPECT_EQ(ctx.LedgerRef, w.model()->value(1, "TranNo").toLongLong());
    EXPECT_TRUE(ctx.LOpen);
    EXPECT_EQ(text(w, "LTranNo"), QString::number(ctx.LedgerRef));
    doubleClickRow(w, 3);
    // The type shown proves that the double-click reached the row, so the unchanged count means
    // that it opened nothing.
    EXPECT_EQ(text(w, "LTranType"), "31");
    EXPECT_EQ(host.broughtUp.size(), 1);
    doubleClickRow(w, 2);
    EXPECT_EQ(host.broughtUp.last(), "SaleReturns");

    // Cleared first, so that the 3 found afterwards can only have been set by Print.
    ctx.SaleOrPurchase = 0;
    click(w, "PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(ctx.SaleOrPurchase, 3);
    EXPECT_EQ(previews.documents[0].pages[0].named("ReportLabel").first()->text, "Sale Analysis of Almonds");
    // Six, as many as the rows listed on the screen.
    EXPECT_EQ(previews.documents[0].pages[0].named("Text2").size(), 6);

    // The ledger is brought up with no item handed over; an operator without the balances
    // right is told so.
    host.broughtUp.clear();
    ctx.BOpen = false;
    click(w, "LedgerBttn");
    click(w, "TrialBttn");
    EXPECT_EQ(host.broughtUp, QStringList({"InventoryLedgers", "InventoryBalances"}));
    EXPECT_FALSE(ctx.BOpen);
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID IN (232, 236)");
    loginAs(2);
    // Set again after the login, so that a window opened in spite of the missing right would still
    // be counted below.
    ctx.Host = &host;
    msgs.clear();
    click(w, "LedgerBttn");
    click(w, "TrialBttn");
    EXPECT_EQ(msgs.titles(), QStringList({"Not Allowed", "Not Allowed"}));
    EXPECT_EQ(host.broughtUp.size(), 2);
}

// The purchase window words Display and Print apart, lists the vendor's numbers first and opens
// bills and returns; the sales tax purchase opens nothing.
TEST_F(ItemAnalysisWindowTest, ThePurchaseAnalysisWordsPrintApartAndOpensBillsAndReturns)
{
    ItemAnalysisWindow w(ctx, TradeSide::Purchase);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.findChild<QCheckBox*>("SelectionOpt4"), nullptr);
    EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString().trimmed(), "Vendor");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Item / Select a valid inventory item to view analysis.");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Item / Select a valid inventory item to print analysis.");
    chooseItem(w, "almon");
    click(w, "SelectionOpt0");
    click(w, "SelectionOpt1");
    // Party and employee are both wrong here; the party is told first, and the employee once the
    // party is right.
    typeInto(w, "ACodeTxt", "99");
    typeInto(w, "EmployeeList", "Nobody");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Party / Select a valid party to print analysis");
    typeInto(w, "ACodeTxt", "21001001");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Employee / Select a valid employee to print analysis");
    click(w, "ViewBttn");
    EXPECT_EQ(lastMessage(), "Invalid Employee / Select a valid employee to view analysis");
    // A second click unticks both conditions, so the wrong employee still standing in the box no
    // longer stops anything.
    click(w, "SelectionOpt0");
    click(w, "SelectionOpt1");

    msgs.clear();
    click(w, "ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << lastMessage();
    EXPECT_EQ(column(w, 0), "10|9|7|R1");
    EXPECT_EQ(column(w, 6), "15.00|30.00|3.00|(6.00)");
    // The column above adds up to it: 15 + 30 + 3 - 6 = 42.
    EXPECT_EQ(text(w, "GTtl"), "42.00");
    doubleClickRow(w, 2);
    EXPECT_TRUE(host.broughtUp.isEmpty());
    doubleClickRow(w, 3);
    doubleClickRow(w, 0);
    EXPECT_EQ(host.broughtUp, QStringList({"PurchaseReturns", "PurchaseBillsSimple"}));
    // Row 0 was double-clicked last, so its number is the one left behind.
    EXPECT_EQ(ctx.LedgerRef, w.model()->value(0, "TranNo").toLongLong());

    // A period that ends before it starts is taken as it is and lists nothing.
    click(w, "SelectionOpt3");
    child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart.addDays(3));
    child<QDateEdit>(w, "DateTo")->setDate(ctx.FYStart.addDays(1));
    click(w, "ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << lastMessage();
    EXPECT_EQ(w.model()->rowCount(), 0);
    // A Display that finds nothing writes zeros, whereas the totals of a window that has not run
    // yet are blank.
    for (const char* box : {"QTtl", "BTtl", "GTtl", "DTtl", "ExTtl"})
        EXPECT_EQ(text(w, box), "0.00") << box;
}

} // namespace
