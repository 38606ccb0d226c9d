#include "data/KeptBalances.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/orders/OrderChallanTestData.h"
#include "documents/orders/OrderChallanWindow.h"
#include "shell/CachedLists.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

using namespace OrderChallanTestData;

class PurchaseOrdersTest : public DocumentWindowFixture<PurchaseOrders>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture<PurchaseOrders>::SetUp();
        addMasters(db);
        ctx.SLocation = StockTestData::MainStore;
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    }

    // The vendor by the pick list, the delivery text, a hammer by code with 10, nails with 4.
    void typeOrder()
    {
        clickInto("PartyCodeTxt");
        type("Hill");
        ASSERT_TRUE(get<QListWidget>("PartyList")->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(box("PartyCodeTxt"), "21001002");
        EXPECT_EQ(box("Terms"), "15"); // from the chart
        clickInto("D1Dt");
        type("end of month");
        clickCell(0, 0);
        type("0001");
        pressTimes(Qt::Key_Return, 2);
        type("10");
        press(Qt::Key_Return);
        clickCell(1, 0);
        type("0002");
        pressTimes(Qt::Key_Return, 2);
        type("4");
        press(Qt::Key_Return);
    }

    std::string rows(int type) const
    {
        return joinedRows(
            QStringLiteral(
                "SELECT t.DocNo, t.D1, t.D2, t.partycode, t.partycode2, t.tramount, t.text8, t.text9, "
                "(SELECT COUNT(*) FROM StockFlow s WHERE s.TranNo = t.TranNo), "
                "(SELECT COUNT(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo) FROM "
                "Transactions t WHERE t.TranType = %1 ORDER BY t.TranNo")
                .arg(type));
    }
};

// A new order starts with the stored default terms; the order typed with keys and mouse and saved
// with Ctrl+S is one header with its lines and no ledger rows.
TEST_F(PurchaseOrdersTest, AnOrderTypedAndSavedWithTheDefaultTerms)
{
    OrderChallanPosting::setDefaultTerms(db, QStringLiteral("Net 15."));
    open();
    EXPECT_EQ(w->windowTitle(), "Purchase Orders");
    for (const char* name : {"IncomeCode", "Received", "D1", "D2", "LocationList", "InvoiceNo"}) {
        const auto* box = w->findChild<QWidget*>(QLatin1String(name));
        EXPECT_TRUE(!box || !box->isVisible()) << name;
    }
    for (const char* name : {"PartyBal", "Terms", "EmpList", "D1Dt", "PInvoice", "Conditions", "TermsDef",
                             "ConvertBttn3", "SetBttn", "CA", "CI"})
        EXPECT_TRUE(get<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(get<QPlainTextEdit>("Conditions")->toPlainText(), "Net 15.");
    EXPECT_EQ(box("DocNo"), "1");
    typeOrder();
    EXPECT_EQ(box("TExc"), "92.00"); // 10 hammers at 8 and 4 kg of nails at 3: the purchase prices
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(rows(92), "1:::21001002:21001002:92:Net 15.::2:0");
    EXPECT_EQ(box("DocNo"), "2");

    // The terms typed on an order become the default by the button.
    clickInto("Conditions");
    press(Qt::Key_A, Qt::ControlModifier);
    type("Cash on delivery.");
    click("TermsDef");
    EXPECT_EQ(OrderChallanPosting::defaultTerms(db), "Cash on delivery.");
}

TEST_F(PurchaseOrdersTest, RefusalsAreToldAndWriteNothing)
{
    open();
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Select a correct vendor."});
    typeOrder();
    msgs.clear();
    clickInto("Terms");
    press(Qt::Key_A, Qt::ControlModifier);
    type("3651");
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Credit days must be a whole number from 0 to 3650."});
    msgs.clear();
    clickInto("CancelOption");
    press(Qt::Key_Space);
    click("ConvertBttn3");
    EXPECT_EQ(
        msgs.texts(),
        QStringList{"This purchase order is cancelled. A cancelled purchase order cannot be converted."});
    EXPECT_EQ(rows(92), "");
}

// "Convert Purchase" saves the order and makes the posted bill at once; when the window turns to
// a new order the bill is handed to the purchase bill window. Converting again asks first.
TEST_F(PurchaseOrdersTest, ConvertPurchaseByMouseWritesThePostedBill)
{
    open();
    typeOrder();
    click("ConvertBttn3");
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(rows(22), "1:1:1:50001002:21001002:92:::2:2");
    EXPECT_EQ(rows(92), "1:::21001002:21001002:92::1:2:0");
    EXPECT_EQ(joinedRows("SELECT DocNo, VendorInvNo, PartyCode, TrAmount FROM AgingCr"), "1:1:21001002:92");
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());
    w->convertTimer()->fire();
    EXPECT_EQ(host.broughtUp, QStringList{"PurchaseBillsSimple"});
    EXPECT_EQ(ctx.LedgerRef, db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 22").toLongLong());
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    EXPECT_EQ(box("DocNo"), "2");

    click("PrevBttn");
    EXPECT_EQ(box("PInvoice"), "1");
    msgs.answer(Msg::Answer::No);
    click("ConvertBttn3");
    EXPECT_EQ(msgs.texts(),
              QStringList{"This purchase order has already been converted into purchase bill No. "
                          "1. Do you want to convert it again?"});
    EXPECT_EQ(rows(22), "1:1:1:50001002:21001002:92:::2:2");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

// Find lists the year's orders and opens the chosen one.
TEST_F(PurchaseOrdersTest, FindOpensTheChosenOrder)
{
    savePurchaseOrder(ctx, ctx.FYStart.addDays(1), 1);
    savePurchaseOrder(ctx, ctx.FYStart.addDays(2), 2);
    open();
    EXPECT_EQ(openFromFind(1), "Find Purchase Orders");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(box("D1Dt"), "next week");
    EXPECT_EQ(get<QPlainTextEdit>("Conditions")->toPlainText(), "Delivery at the back gate.");
}

} // namespace
