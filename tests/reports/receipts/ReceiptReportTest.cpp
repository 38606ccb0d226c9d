#include "reports/receipts/ReceiptReport.h"

#include "ReceiptTestData.h"
#include "documents/common/DocumentWindow.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "shell/CachedLists.h"
#include "support/MakingHost.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class ReceiptReportTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = ReceiptTestData::make(db, ctx);
        ctx.UName = "Nadia";
        CachedLists::reloadAccList(ctx);
        host = std::make_unique<MakingHost>(ctx);
        ctx.Host = host.get();
    }
    void TearDown() override
    {
        ctx.Host = nullptr;
        host.reset();
        WindowFixture::TearDown();
    }
    std::string refs(const ReceiptReport& w) const
    {
        QStringList out;
        for (int r = 0; r < w.model()->rowCount(); ++r)
            out << w.model()->value(r, "TranRefShort").toString();
        return out.join('|').toStdString();
    }
    std::string totals(ReceiptReport& w)
    {
        return (text(w, "TRec") + " " + text(w, "TWH") + " " + text(w, "TAdv") + " " + text(w, "TDis"))
            .toStdString();
    }
    void doubleClickRow(QTableView* grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    ReceiptTestData::Book book;
    std::unique_ptr<MakingHost> host;
};

// The window opens on the whole year; each ticked filter is tested in its order with its own
// words (Print's own for the party and the employee), nothing running until all pass; then the
// rows and totals are those the filters keep, and Print prints them with their period.
TEST_F(ReceiptReportTest, DisplayChecksTheFiltersInOrderAndPrintPrintsTheRowsShown)
{
    ReceiptReport w(ctx, TradeSide::Sale);
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "Receovery / Receipt Report");
    EXPECT_EQ(refs(w), "CR 1|PRV 1|CR 2|PRV 2|CR 3|CR 9");
    EXPECT_EQ(totals(w), "495.65 17.50 10.00 3.50");
    for (const char* box : {"ACodeTxt", "Acc", "EmployeeList", "SubList", "DateFrom", "DateTo"})
        EXPECT_FALSE(child<QWidget>(w, box)->isEnabled()) << box;
    auto* grid = child<QTableView>(w, "DetailGrid");
    // The grid sets every caption off by two blanks of its own.
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "  " + QString(7, ' ') + "Date");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), ctx.FYStart.addDays(1).toString("dd-MM-yyyy"));
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), "100.00");

    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt2"})
        click(w, opt);
    typeInto(w, "SubList", "Nothing");
    typeInto(w, "EmployeeList", "Nobody");
    const QList<CheckStep> steps{
        {"Invalid Customer Type / Select a valid customer type to view report",
         "Invalid Customer Type / Select a valid customer type to view report", "SubList", "retail"},
        {"Invalid Party / Select a valid party to view report",
         "Invalid Party / Select a valid party to print report", "ACodeTxt", "12001002"},
        {"Invalid Employee / Select a valid employee to view report",
         "Invalid Employee / Select a valid employee to print report", "EmployeeList", "Bob"},
    };
    PreviewRecorder previews;
    walkChecks(w, steps, [&w] { return w.model()->rowCount() == 6; });
    EXPECT_TRUE(previews.documents.isEmpty());
    const qsizetype told = msgs.calls().size();
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_EQ(refs(w), "CR 9");
    EXPECT_EQ(totals(w), "60.00 0.00 0.00 0.00");

    // A cleared box drops its condition though its control keeps its value; a reversed period
    // is taken as it is and keeps nothing.
    for (const char* opt : {"SelectionOpt0", "SelectionOpt1", "SelectionOpt2", "SelectionOpt3"})
        click(w, opt);
    EXPECT_EQ(text(w, "ACodeTxt"), "12001002");
    child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart.addDays(4));
    child<QDateEdit>(w, "DateTo")->setDate(ctx.FYStart.addDays(2));
    click(w, "ViewBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_EQ(refs(w), "");
    EXPECT_EQ(totals(w), "0.00 0.00 0.00 0.00");
    doubleClickRow(grid, 0);
    EXPECT_TRUE(host->broughtUp.isEmpty());

    // Print reads the new filters without Display, and names their period.
    child<QDateEdit>(w, "DateFrom")->setDate(ctx.FYStart.addDays(2));
    child<QDateEdit>(w, "DateTo")->setDate(ctx.FYStart.addDays(4));
    click(w, "PrintBttn");
    EXPECT_EQ(msgs.calls().size(), told) << lastMessage();
    EXPECT_EQ(refs(w), "PRV 1|CR 2|PRV 2|CR 9");
    ASSERT_EQ(previews.documents.size(), 1);
    const PeriodEnd::Span period{ctx.FYStart.addDays(2), ctx.FYStart.addDays(4)};
    const QStringList texts = previews.documents.first().texts();
    for (const QString& t : {PeriodEnd::line(ctx, &period), QString("PRV 1"), QString("CR 9"),
                             QString("145.65"), QString("Printed By: Nadia")})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString() << "\n" << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("CR 1"));

    // Without the period the print names the earlier of today and the year's end.
    click(w, "SelectionOpt3");
    click(w, "PrintBttn");
    ASSERT_EQ(previews.documents.size(), 2);
    EXPECT_TRUE(previews.documents.last().texts().contains(PeriodEnd::line(ctx, nullptr)));
}

// A double-click on a row opens its document in its own window under that window's right: the
// customer receipt in BankReceipts, the petty receipt in CashReceipts; a denied right opens nothing.
TEST_F(ReceiptReportTest, ADoubleClickedRowOpensItsReceiptInItsWindow)
{
    ReceiptReport w(ctx, TradeSide::Sale);
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* grid = child<QTableView>(w, "DetailGrid");
    ASSERT_EQ(w.model()->value(0, "TranNo").toLongLong(), book.cr1);

    doubleClickRow(grid, 0);
    EXPECT_EQ(host->broughtUp, QStringList{"BankReceipts"});
    EXPECT_EQ(text(w, "LTranNo"), QString::number(book.cr1));
    EXPECT_EQ(text(w, "LTranType"), "38");
    auto* receipt = dynamic_cast<DocumentWindow*>(host->bringUp("BankReceipts"));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->loadedTranNo(), book.cr1);
    EXPECT_FALSE(ctx.LOpen);

    host->broughtUp.clear();
    doubleClickRow(grid, 1);
    EXPECT_EQ(host->broughtUp, QStringList{"CashReceipts"});
    auto* petty = dynamic_cast<DocumentWindow*>(host->bringUp("CashReceipts"));
    ASSERT_NE(petty, nullptr);
    EXPECT_EQ(petty->loadedTranNo(), book.prv1);

    // An operator without the petty receipts' right is told so.
    db.exec("UPDATE userrights SET Operator1 = 0");
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 108");
    loginAs(2);
    host->broughtUp.clear();
    doubleClickRow(grid, 1);
    EXPECT_EQ(lastMessage().rfind("Not Allowed / You do not have access to ", 0), 0u) << lastMessage();
    EXPECT_TRUE(host->broughtUp.isEmpty());
}

// The payments report lists vendor and petty payments under its own captions.
TEST_F(ReceiptReportTest, ThePaymentsReportListsPaymentsUnderItsOwnCaptions)
{
    ReceiptReport w(ctx, TradeSide::Purchase);
    EXPECT_EQ(w.objectName(), "PaymentReport");
    EXPECT_EQ(w.windowTitle(), "Payment Report");
    EXPECT_EQ(refs(w), "VP 1|PPV 1");
    EXPECT_EQ(totals(w), "560.00 20.00 0.00 0.00");
    EXPECT_EQ(child<QCheckBox>(w, "SelectionOpt0")->text(), "Vendor");
    EXPECT_EQ(child<QCheckBox>(w, "SelectionOpt2")->text(), "Vendor Type");
    EXPECT_EQ(child<QTableView>(w, "DetailGrid")->model()->headerData(5, Qt::Horizontal).toString(),
              "  " + QString(4, ' ') + "Amount Paid");
    w.show();
    click(w, "SelectionOpt2");
    typeInto(w, "SubList", "Retail");
    click(w, "PrintBttn");
    EXPECT_EQ(lastMessage(), "Invalid Vendor Type / Select a valid vendor type to view report");
}

} // namespace
