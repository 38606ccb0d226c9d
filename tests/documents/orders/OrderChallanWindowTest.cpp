#include "documents/orders/OrderChallanWindow.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/orders/OrderChallanTestData.h"
#include "documents/sales/SaleInvoiceWindowFixture.h"
#include "shell/CachedLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {

using namespace OrderChallanTestData;

// Types the header and two lines as a user does: the customer by the pick list, the reference,
// a hammer by code with 10 and 1 bonus, nails by code with 4.
template <class Fixture> void typeDocument(Fixture& f, bool order)
{
    f.clickInto("PartyCodeTxt");
    f.type("Bright");
    ASSERT_TRUE(f.template get<QListWidget>("PartyList")->isVisible());
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.box("PartyCodeTxt"), "12001002");
    f.clickInto("D1");
    f.type("PO-77");
    if (order) {
        EXPECT_EQ(f.box("Terms"), "30"); // from the chart
    } else {
        f.clickInto("Vehicle");
        f.type("LHR 1234");
    }
    f.clickCell(0, 0);
    f.type("0001");
    f.pressTimes(Qt::Key_Return, 2);
    f.type("10");
    f.press(Qt::Key_Return);
    f.type("1");
    f.press(Qt::Key_Return);
    f.clickCell(1, 0);
    f.type("0002");
    f.pressTimes(Qt::Key_Return, 2);
    f.type("4");
    f.press(Qt::Key_Return);
}

template <class Window> class OrderChallanFixture : public DocumentWindowFixture<Window>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture<Window>::SetUp();
        addMasters(this->db);
        ASSERT_TRUE(CachedLists::reloadAccList(this->ctx));
        ASSERT_TRUE(CachedLists::reloadInvList(this->ctx));
    }
    std::string rows(int type) const
    {
        return this->joinedRows(
            QStringLiteral("SELECT t.DocNo, t.D1, t.partycode, t.text7, t.tramount, t.text9, t.text10, "
                           "(SELECT COUNT(*) FROM StockFlow s WHERE s.TranNo = t.TranNo), "
                           "(SELECT COUNT(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo) FROM "
                           "Transactions t WHERE t.TranType = %1 ORDER BY t.TranNo")
                .arg(type));
    }

public:
    using DocumentWindowFixture<Window>::clickInto;
    using DocumentWindowFixture<Window>::clickCell;
    using DocumentWindowFixture<Window>::type;
    using DocumentWindowFixture<Window>::press;
    using DocumentWindowFixture<Window>::pressTimes;
    using DocumentWindowFixture<Window>::box;
    using DocumentWindowFixture<Window>::get;
};

using SaleOrdersTest = OrderChallanFixture<SaleOrders>;
using DeliveryChallansTest = OrderChallanFixture<DeliveryChallans>;

// An order typed with keys and mouse and saved with Ctrl+S is one header with its lines and no
// ledger rows; the window turns to the next new order.
TEST_F(SaleOrdersTest, AnOrderTypedAndSavedWritesNoLedger)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Sale Orders");
    // Nothing of the ledger: no income account, no money boxes, no challan link of an invoice.
    for (const char* name : {"IncomeCode", "Received", "D2", "LocationList"})
        EXPECT_FALSE(get<QWidget>(name)->isVisible()) << name;
    for (const char* name : {"PartyBal", "Terms", "EmpList", "DCNo", "InvoiceNo"})
        EXPECT_TRUE(get<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(box("DocNo"), "1");
    typeDocument(*this, true);
    EXPECT_EQ(box("TExc"), "166.00"); // 10 hammers at 15 and 4 kg of nails at 4
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(rows(93), "1:PO-77:12001002::166:::2:0");
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingDr").toInt(), 0);
}

// The order's own checks, in order, each told and nothing written.
TEST_F(SaleOrdersTest, RefusalsAreToldAndWriteNothing)
{
    open();
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Select a correct sale order customer reference no."});
    msgs.clear();
    clickInto("D1");
    type("PO-1");
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Select a correct customer."});
    // Credit days are whole days from 0 to 3650: the due date is the date plus them.
    typeDocument(*this, true);
    for (const char* days : {"2.5", "3651", "-1"}) {
        msgs.clear();
        clickInto("Terms");
        press(Qt::Key_A, Qt::ControlModifier);
        type(days);
        click("SaveBttn");
        EXPECT_EQ(msgs.texts(), QStringList{"Credit days must be a whole number from 0 to 3650."}) << days;
    }
    EXPECT_EQ(rows(93), "");
}

// "Convert Invoice" saves the order and makes the invoice at once; when the window turns to a
// new order the invoice is handed to the invoice window through the open-a-record protocol.
TEST_F(SaleOrdersTest, ConvertInvoiceByMouseWritesThePostedInvoice)
{
    open();
    typeDocument(*this, true);
    click("ConvertBttn4");
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    // Already written: closing or browsing now cannot lose or change it.
    EXPECT_EQ(rows(32), "1:PO-77:40001001::166:::2:2");
    EXPECT_EQ(rows(93), "1:PO-77:12001002::166::1:2:0");
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());
    w->convertTimer()->fire();
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
    EXPECT_EQ(ctx.LedgerRef, db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 32").toLongLong());
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    EXPECT_EQ(box("DocNo"), "2");

    // Opening it again shows the stamp; converting again asks, naming the invoice.
    click("PrevBttn");
    EXPECT_EQ(box("InvoiceNo"), "1");
    msgs.answer(Msg::Answer::No);
    click("ConvertBttn4");
    EXPECT_EQ(msgs.texts(),
              QStringList{"This sale order has already been converted into sale invoice No. 1. Do "
                          "you want to convert it again?"});
    EXPECT_EQ(rows(32), "1:PO-77:40001001::166:::2:2");
}

TEST_F(SaleOrdersTest, ACancelledOrderIsNotConverted)
{
    open();
    typeDocument(*this, true);
    clickInto("CancelOption");
    press(Qt::Key_Space);
    ASSERT_TRUE(get<QCheckBox>("CancelOption")->isChecked());
    click("ConvertBttn2");
    EXPECT_EQ(msgs.texts(),
              QStringList{"This sale order is cancelled. A cancelled sale order cannot be converted."});
    EXPECT_EQ(rows(93), "");
    EXPECT_EQ(rows(94), "");
}

// Each conversion button tests its own right before anything is saved: 90 makes challans, 93
// invoices.
TEST_F(SaleOrdersTest, ConversionButtonsTestTheirRights)
{
    open();
    typeDocument(*this, true);
    const struct
    {
        const char* button;
        int right;
    } cases[] = {{"ConvertBttn2", 90}, {"ConvertBttn4", 93}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        db.exec("UPDATE userrights SET Operator1 = 0");
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {c.right});
        loginAs(2);
        msgs.clear();
        click(c.button);
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
        EXPECT_EQ(rows(93), "");
    }
}

// Find lists the year's orders and opens the chosen one in the window.
TEST_F(SaleOrdersTest, FindOpensTheChosenOrder)
{
    saveOrderChallan(ctx, OrderChallan::OrderType, ctx.FYStart.addDays(1), 1);
    saveOrderChallan(ctx, OrderChallan::OrderType, ctx.FYStart.addDays(2), 2);
    open();
    EXPECT_EQ(openFromFind(1), "Find Sale Orders");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(box("D1"), "PO-77");
    EXPECT_EQ(box("Terms"), "30");
    EXPECT_EQ(cell(0, SaleInvoiceLine::ItemCode).toString(), "0001");
}

// A challan shows quantities and packing, saves with its vehicle and converts into an invoice.
TEST_F(DeliveryChallansTest, AChallanTypedSavedAndConverted)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Delivery Challans");
    for (const char* name : {"PartyBal", "Terms", "EmpList", "TExc", "Received"})
        EXPECT_FALSE(get<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(get<QComboBox>("LocationList")->currentText(), "Main Store");
    EXPECT_TRUE(grid()->isColumnHidden(SaleInvoiceLine::Rate));
    EXPECT_FALSE(grid()->isColumnHidden(SaleInvoiceLine::Packing));
    typeDocument(*this, false);
    EXPECT_EQ(cell(0, SaleInvoiceLine::Packing).toString(), "Box of 10");
    click("ConvertBttn4");
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(rows(94), "1:PO-77:12001002:LHR 1234:" + std::string("166") + "::1:2:0");
    EXPECT_EQ(rows(32), "1:PO-77:40001001::166:::2:2");
    w->convertTimer()->fire();
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});

    // Its print settings are the challan print settings dialog, for every user.
    click("SetBttn");
    EXPECT_EQ(host.broughtUp.last(), "DCSettings");

    // Found again, it shows the invoice made from it and its transport.
    EXPECT_EQ(openFromFind(0), "Find Delivery Challans");
    EXPECT_EQ(box("InvoiceNo"), "1");
    EXPECT_EQ(box("Vehicle"), "LHR 1234");
}

// A header without items orders or hands over nothing: saving it, or converting it (which saves
// it first), is refused with the grid in focus and nothing written.
TEST_F(SaleOrdersTest, AnOrderWithoutItemsIsNotSaved)
{
    open();
    clickInto("PartyCodeTxt");
    type("12001002");
    clickInto("D1");
    type("PO-77");
    for (const char* button : {"SaveBttn", "ConvertBttn2", "ConvertBttn4"}) {
        SCOPED_TRACE(button);
        msgs.clear();
        click(button);
        EXPECT_EQ(msgs.texts(),
                  QStringList{"Select at least one item. A sale order without items cannot be saved."});
        EXPECT_TRUE(grid()->hasFocus() || grid()->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(rows(93), "");
    EXPECT_EQ(rows(94), "");
    EXPECT_EQ(rows(32), "");
    // The typed header is kept.
    EXPECT_EQ(box("D1"), "PO-77");
}

// A challan that an invoice was made from is not deleted, nor cancelled, while the invoice
// stands: the refusal names the invoice and comes before the delete question.
TEST_F(DeliveryChallansTest, AnInvoicedChallanIsNotDeletedOrCancelled)
{
    const qint64 challan = saveOrderChallan(ctx, OrderChallan::ChallanType, ctx.FYStart.addDays(2), 1);
    ASSERT_TRUE(Conversion::convert(ctx, Conversion::Kind::ChallanToInvoice, challan, ctx.FYStart.addDays(3),
                                    QDateTime(ctx.FYStart.addDays(3), QTime(9, 0)),
                                    {[](const Refusal&) {}, [](const Refusal&) { return true; }}));
    open();
    ctx.LedgerRef = challan;
    w->EditingRecord();
    ASSERT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("InvoiceNo"), "1");
    const std::string before = rows(94);
    const QString refusal = "Sale Invoice No. 1 was made from this delivery challan. Delete or cancel the "
                            "invoice before deleting or cancelling the challan.";
    click("DelBttn");
    EXPECT_EQ(msgs.texts(), QStringList{refusal});
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Delete"});

    msgs.clear();
    clickInto("CancelOption");
    press(Qt::Key_Space);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{refusal});
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(rows(94), before);
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo = ?", {challan}).toInt(), 0);
}

// The invoice window's "Convert D.C." saves the invoice, writes the challan and stamps the
// invoice with its number.
class InvoiceToChallanTest : public SaleInvoiceWindowFixture
{
};

TEST_F(InvoiceToChallanTest, ConvertDCByMouse)
{
    open();
    typeInvoice();
    click("ConvertBttn2");
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 invoice = invoiceNo(1);
    EXPECT_EQ(joinedRows("SELECT DocNo, text10, (SELECT COUNT(*) FROM StockFlow s WHERE s.TranNo = t.TranNo) "
                         "FROM Transactions t WHERE TranType = 94"),
              "1:1:2");
    EXPECT_EQ(db.scalar("SELECT D2 FROM Transactions WHERE TranNo = ?", {invoice}).toString(), "1");
    w->convertTimer()->fire();
    EXPECT_EQ(host.broughtUp, QStringList{"DeliveryChallans"});
    EXPECT_EQ(box("DocNo"), "2");
}

} // namespace
