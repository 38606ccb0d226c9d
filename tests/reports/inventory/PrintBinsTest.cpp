/*
 * Drives the ledger-printing window from its first showing to the printed texts. The window does
 * its balance rewrite on a one-shot timer, which the tests fire by hand after show(), so the
 * states before and after the rewrite can be checked without waiting. The fixture fills the book
 * and starts recording previews; the tests then read the window's widgets, the recorded messages
 * and the stored balances.
 */
#include "reports/inventory/PrintBins.h"

#include "InventoryListBook.h"
#include "print/PreviewDlg.h"
#include "shell/CachedLists.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PrintBinsTest : public WindowFixture<InventoryListBook>
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        ctx.BizName = "My Business";
        ctx.UName = "admin";
        item({"A", "FOOD01"});
        item({"B", "FOOD02"});
        item({"T", "TOOL01"});
        first = move(11, day(0), "A", 10, 0);
        move(32, day(5), "A", 0, 4);
        // Must follow the item inserts, so that the cached list is read with A, B and T already in
        // the book.
        CachedLists::reloadInvList(ctx);
        recordPreviews();
    }

    // One text of every line's stored balance in FlowId order, so comparing two of them shows a
    // write to any line.
    QString balances() const
    {
        return QString::fromStdString(joinedRows("SELECT FlowId, Balance FROM StockFlow ORDER BY FlowId"));
    }

    qint64 first = 0;
};

// Nothing is offered until the balances are written; a failed rewrite is told, writes nothing
// and leaves the print off.
TEST_F(PrintBinsTest, OffersItsChoicesOnlyOnceTheBalancesAreWritten)
{
    // 7 is neither of A's true balances (10, then 10 - 4 = 6), so a rewrite would show. It has to
    // be set before the trigger exists, which would abort this update too.
    db.exec("UPDATE StockFlow SET Balance = 7");
    db.exec("CREATE TRIGGER tFail BEFORE UPDATE OF Balance ON StockFlow BEGIN SELECT RAISE(ABORT, 'disk "
            "full'); END");
    const QString before = balances();
    {
        PrintBins w(ctx);
        w.show();
        EXPECT_FALSE(child<QWidget>(w, "LFrame")->isVisible());
        EXPECT_FALSE(w.button(ReportWindow::Action::Print)->isEnabled());
        w.rewriteTimer()->fire();
        EXPECT_EQ(child<QLabel>(w, "WaitLbl")->text(), "The ledgers could not be updated.");
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls().first().title, "Print Inventory Ledgers");
        EXPECT_FALSE(child<QWidget>(w, "LFrame")->isVisible());
        EXPECT_FALSE(w.button(ReportWindow::Action::Print)->isEnabled());
        EXPECT_EQ(balances(), before);
    }
    db.exec("DROP TRIGGER tFail");
    PrintBins w(ctx);
    w.show();
    w.rewriteTimer()->fire();
    EXPECT_TRUE(child<QWidget>(w, "LFrame")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "WaitLbl")->isVisible());
    EXPECT_TRUE(w.button(ReportWindow::Action::Print)->isEnabled());
    // The opening line's 7 has become its running sum, 10 in and nothing out.
    EXPECT_EQ(db.scalar("SELECT Balance FROM StockFlow WHERE TranNo = ?", {first}).toDouble(), 10);
}

// The checks in their order with their texts; then a range prints its items, without a period
// up to the end of a year that has ended rather than today.
TEST_F(PrintBinsTest, ChecksTheChoiceThenPrintsIt)
{
    ctx.FYEnd = QDate::currentDate().addDays(-1);
    PrintBins w(ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    w.rewriteTimer()->fire();
    click(w, "LedgerOpt1");
    click(w, "SubTypeOpt");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Category / Select correct sub inventory category to print ledgers.");
    // A second click switches the option back off, so the next check asks for a main category.
    click(w, "SubTypeOpt");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Category / Select correct main inventory category to print ledgers.");
    click(w, "LedgerOpt2");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Item Code / Select item code to start from.");
    typeInto(w, "CodeFrom", "b");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Select Item Code / Select item code to end at.");
    typeInto(w, "CodeTo", "T");
    // Earlier messages stay in the record, so an unchanged count shows that the completed range
    // raised no new one.
    const qsizetype told = msgs.calls().size();
    click(w, "PrintBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = shown.first().texts();
    // B and T have no stock lines and are still printed; the lower-case "b" finds B, and A falls
    // before the range.
    EXPECT_TRUE(texts.contains("B   B item"));
    EXPECT_TRUE(texts.contains("T   T item"));
    EXPECT_FALSE(texts.contains("A   A item"));
    EXPECT_TRUE(texts.contains("Ledger For The Period Ended On  " + ctx.FYEnd.toString("MMMM dd, yyyy")));
}

} // namespace
