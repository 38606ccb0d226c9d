#include "documents/cash/CashWindow.h"
#include "documents/cash/AgingGrid.h"
#include "documents/cash/CashTestData.h"
#include "documents/cash/PendingQuery.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/journal/VoucherTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>

void registerAllWindows(WindowRegistry& registry);

using namespace CashTestData;
using namespace SettlementGrid;

namespace {

struct Receipts : CashWindow
{
    explicit Receipts(AppContext& ctx) : CashWindow(Mode::Receipt, ctx) {}
};

struct Payments : CashWindow
{
    explicit Payments(AppContext& ctx) : CashWindow(Mode::Payment, ctx) {}
};

// Types into a settlement cell after clicking it.
void enterSettlement(QWidget* window, int row, int column, const QString& keys)
{
    auto* g = window->findChild<AgingGrid*>(QStringLiteral("AgingGrid"));
    ASSERT_NE(g, nullptr);
    const QModelIndex at = g->lines()->index(row, column);
    g->scrollTo(at);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    for (const QChar ch : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The receipt window over a data file with one customer, a cash account and two open invoices
// (105 for 800.00, 112 for 300.00).
class CashWindowTest : public DocumentWindowFixture<Receipts>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, EmpID) VALUES "
                "(12001002, 'Alpha Traders', 120, 12001, 0)");
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        invoice(db, ctx.FYID, 32, 105, ctx.FYStart.addDays(1), Customer, 800);
        invoice(db, ctx.FYID, 32, 112, ctx.FYStart.addDays(2), Customer, 300);
    }

    void enterCell(int row, int column, const QString& keys) const
    {
        enterSettlement(w.get(), row, column, keys);
    }
    QStringList open() const
    {
        const Recordset rs = PendingQuery(db, PendingQuery::Side::Receivable, ctx.FYID).open(Customer);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, "DocNo").toString() + "=" + QString::number(rs.value(r, "BalAmt").toDouble());
        return out;
    }
    QStringList settlements() const
    {
        const Recordset rs = db.query("SELECT Serial, DocNo, TotPayment, WHTax, Payment FROM AgingDr "
                                      "WHERE TranType = 38 ORDER BY Serial");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringList{rs.value(r, 0).toString(), rs.value(r, 1).toString(),
                               QString::number(rs.value(r, 2).toDouble()),
                               QString::number(rs.value(r, 3).toDouble()),
                               QString::number(rs.value(r, 4).toDouble())}
                       .join(':');
        return out;
    }
};

} // namespace

TEST_F(CashWindowTest, AReceiptAgainstTwoInvoicesSettlesThemAndSavesAgainUnchanged)
{
    DocumentWindowFixture::open();
    clickInto("BankCode");
    type("10001001");
    EXPECT_FALSE(box("BankAcc").isEmpty()) << "the seeded cash account";
    clickInto("PartyCode");
    type("12001002");
    EXPECT_EQ(box("PartyAcc"), "Alpha Traders");

    enterCell(0, InvoiceNo, "105");
    enterCell(0, TotPayment, "500");
    enterCell(1, InvoiceNo, "112");
    enterCell(1, WHTax, "10");
    EXPECT_EQ(box("Amt"), "790.00");
    EXPECT_EQ(box("Amt2Party"), "800.00");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();

    const QStringList saved = settlements();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[0].endsWith(":105:500:0:500")) << saved[0].toStdString();
    EXPECT_TRUE(saved[1].endsWith(":112:300:10:290")) << saved[1].toStdString();
    EXPECT_EQ(open(), QStringList{"105=300"}) << "the part-settled invoice stays open";
    EXPECT_EQ(box("PartyCode"), "") << "a new document follows the save";

    // Reopened and saved again, the same rows stand under the same keys.
    ctx.LedgerRef = w->LastSavedTranNo;
    ctx.LOpen = true;
    w->EditingRecord();
    EXPECT_EQ(box("PartyAcc"), "Alpha Traders");
    EXPECT_EQ(box("Amt"), "790.00");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(settlements(), saved);
    EXPECT_EQ(open(), QStringList{"105=300"});
}

TEST_F(CashWindowTest, PrintAndVoucherWaitForThePrintTimerThenStartANewDocument)
{
    struct Case
    {
        const char* button;
        const char* item; // a named item of the printed page
        QString text;
    };
    const Case cases[] = {
        {"PrintBill_0", "Amt1", "500.00"},
        {"PrintBill_1", "TotDebit", "500.00"},
    };
    setPrintContext(ctx);
    DocumentWindowFixture::open();
    int docNo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        clickInto("BankCode");
        type("10001001");
        clickInto("PartyCode");
        type("12001002");
        enterCell(0, InvoiceNo, "105");
        enterCell(0, TotPayment, "500");
        click(c.button);
        ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        ASSERT_TRUE(w->printTimer()->isArmed());
        EXPECT_EQ(box("DocNo"), QString::number(docNo)) << "the saved document stays until it has printed";
        EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());

        PreviewRecorder previews;
        w->printTimer()->fire();
        ASSERT_EQ(previews.documents.size(), 1);
        const Print::PageItem* item = previews.documents[0].pages.value(0).find(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(QString(item->text).remove(','), c.text);
        EXPECT_EQ(ctx.DocType, 38);
        EXPECT_EQ(box("DocNo"), QString::number(++docNo));
        EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    }
}

TEST_F(CashWindowTest, TheCashBalanceShowsOnlyWithItsRight)
{
    struct Case
    {
        int user;
        bool shown;
    };
    db.exec("UPDATE userrights SET Operator3 = 1 WHERE RightID = 242");
    for (const Case c : {Case{1, true}, Case{4, false}}) {
        ctx.AppUser = c.user;
        DocumentWindowFixture::open();
        clickInto("BankCode");
        type("10001001");
        EXPECT_EQ(get("CBBalance")->isVisible(), c.shown) << c.user;
        EXPECT_EQ(get<QLabel>("BalLbl_1")->isVisible(), c.shown) << c.user;
        EXPECT_FALSE(box("BankAcc").isEmpty()) << "the account itself is still chosen";
    }
}

TEST_F(CashWindowTest, AnotherCustomersInvoiceIsRefusedAndTheGridShowsItsRow)
{
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, EmpID) VALUES "
            "(12001003, 'Gamma Stores', 120, 12001, 0)");
    ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    DocumentWindowFixture::open();
    clickInto("BankCode");
    type("10001001");
    clickInto("PartyCode");
    type("12001002");
    enterCell(3, InvoiceNo, "112");
    // The customer is changed after the invoice went on the row.
    clickInto("PartyCode");
    type("12001003");
    ASSERT_EQ(box("PartyAcc"), "Gamma Stores");
    clickInto("Desc");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Sale Invoice No. 112 does not belong to Gamma Stores.");
    EXPECT_TRUE(get<QWidget>("AgingGrid")->hasFocus());
    EXPECT_EQ(get<AgingGrid>("AgingGrid")->currentIndex().row(), 3);
    EXPECT_TRUE(settlements().isEmpty()) << "nothing is written";
}

namespace {

// The payment window with one vendor and a bill (own number 7, the vendor's B-7) of 1000.00.
class PaymentWindowTest : public DocumentWindowFixture<Payments>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, EmpID) VALUES "
                "(21001002, 'Beta Supplies', 210, 21001, 0)");
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        invoice(db, ctx.FYID, 22, 7, ctx.FYStart.addDays(1), Vendor, 1000, false, "B-7");
    }
};

} // namespace

TEST_F(PaymentWindowTest, APaymentWithWithholdingTaxSettlesTheBillAndBalances)
{
    open();
    clickInto("BankCode");
    type("10001001");
    clickInto("PartyCode");
    type("21001002");
    EXPECT_EQ(box("PartyAcc"), "Beta Supplies");
    enterSettlement(w.get(), 0, InvoiceNo, "B-7");
    enterSettlement(w.get(), 0, WHTaxRt, "5");
    EXPECT_EQ(box("WHTax"), "50.00");
    EXPECT_EQ(box("Amt"), "950.00");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const Recordset rows =
        db.query("SELECT DocNo, VendorInvNo, TotPayment, WHTax, Payment FROM AgingCr WHERE TranType = 28");
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, "DocNo").toInt(), 7);
    EXPECT_EQ(rows.value(0, "VendorInvNo").toString(), "B-7");
    EXPECT_DOUBLE_EQ(rows.value(0, "Payment").toDouble(), 950);
    const Recordset legs = db.query("SELECT SUM(Debit), SUM(Credit), COUNT(*) FROM SubTransactions s "
                                    "JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.TranType = 28");
    EXPECT_DOUBLE_EQ(legs.value(0, 0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(legs.value(0, 1).toDouble(), 1000);
    EXPECT_EQ(PendingQuery(db, PendingQuery::Side::Payable, ctx.FYID).open(Vendor).recordCount(), 0)
        << "the bill is settled in full";
}

TEST_F(PaymentWindowTest, BothWindowsAreRegisteredEachWithItsMode)
{
    WindowRegistry registry;
    registerAllWindows(registry);
    struct Case
    {
        const char* name;
        const char* title;
        int tranType;
    };
    for (const Case& c : {Case{"BankReceipts", "Receipts from Customers", 38},
                          Case{"BankPayments", "Payments to Vendors", 28}}) {
        const WindowRegistry::Entry* entry = registry.find(c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
        std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
        auto* window = qobject_cast<CashWindow*>(made.get());
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(window->objectName(), c.name);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->params().tranType, c.tranType);
    }
}
