/*
 * Returns are entered here as a clerk would, through boxes, keys and buttons, once for goods
 * coming back from a customer and once for goods going back to a vendor. The fixture posts an
 * original invoice and bill straight through DocumentStore, and enterReturn fills the window but
 * leaves the saving to each test, by Ctrl+S or a print button. The tests then read the stored
 * rows, the pending balance and the window itself. Others cover refusal, printing and documents
 * carried from the opening balances. The lists must be reloaded after the accounts are inserted
 * and before the window opens.
 */
#include "documents/returns/ReturnWindow.h"

#include "documents/common/DocumentStore.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/common/PendingQuery.h"
#include "documents/common/VoucherTestData.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/stock/StockTestData.h"
#include "print/PreviewDlg.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"

#include <QListWidget>

namespace {

using L = SaleInvoiceLine;

// The window as the registry makes it for each side.
class SaleReturnsWindow : public ReturnWindow
{
public:
    // The side is bound here, so the two windows are distinct types that the fixture template can
    // take, each built from the context alone.
    explicit SaleReturnsWindow(AppContext& ctx) : ReturnWindow(ReturnSide::saleReturn(), ctx) {}
};
class PurchaseReturnsWindow : public ReturnWindow
{
public:
    explicit PurchaseReturnsWindow(AppContext& ctx) : ReturnWindow(ReturnSide::purchaseReturn(), ctx) {}
};

// A customer (Ali Traders, 12001002), a vendor (Alpha Traders, 21001002), the hammer (0001, sold
// at 15, bought at 8) and, today, sale invoice 1 to Ali of ten hammers and purchase 1 from
// Alpha on its bill A-771.
template <class Window> class ReturnWindowTest : public DocumentWindowFixture<Window>
{
protected:
    using F = DocumentWindowFixture<Window>;

    void SetUp() override
    {
        F::SetUp();
        // Members of a base that depends on a template parameter are found only through this-> or
        // F::, so local references keep the rest short.
        Database& db = this->db;
        AppContext& ctx = this->ctx;
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
                "CreditTerms, EmpID) VALUES (12001002, 'Ali Traders', 120, 12001, '1 Main St', '555-1', 0, "
                "7, 0)");
        db.exec(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
            "CreditTerms, EmpID) VALUES (21001002, 'Alpha Traders', 210, 21001, '9 Mill Lane', '555-2', 0, "
            "15, 0)");
        StockTestData::addMasters(db);
        // The accounts and items went in by direct inserts, so the cached lists are read again to
        // include them. A failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        ASSERT_TRUE(CachedLists::reloadInvList(ctx));

        // Another customer's invoice of the other kind carries number 1 too, entered first.
        db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "partycode2", "Cancel"},
                  {1, ctx.FYStart.toString(Qt::ISODate), 31, ctx.FYID, 12001009, 0});
        SaleInvoice inv;
        inv.docNo = "1";
        inv.date = QDate::currentDate();
        inv.partyCode = "12001002";
        inv.partyName = "Ali Traders";
        inv.incomeCode = "40001001";
        inv.incomeName = "Sales";
        inv.terms = "7";
        inv.locationId = 1;
        // Ten at 15 makes 150 receivable from Ali, the starting figure for the pending balance
        // checked later.
        inv.lines = {StockTestData::line("0001", 10, 15)};
        DocumentStore(db, 32, ctx.FYID)
            .save(TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName), ctx,
                                                true, QDateTime::currentDateTime()));
        PurchaseBill bill;
        // Copies just the invoice part: number, date, terms, location and the rest. What differs
        // for a vendor is overwritten below, so a field added to the invoice above reaches the
        // bill too unless it is set again here.
        static_cast<SaleInvoice&>(bill) = inv;
        bill.partyCode = "21001002";
        bill.partyName = "Alpha Traders";
        bill.incomeCode = "50001002";
        bill.incomeName = "Purchases";
        bill.d1 = "A-771";
        bill.d1Date = "02/01/2026";
        // Ten at 12.5 makes 125 payable. The rate differs from the hammer's purchase rate of 8, so
        // the tests can tell which of the two a return uses.
        bill.lines = {StockTestData::line("0001", 10, 12.5)};
        DocumentStore(db, 22, ctx.FYID)
            .save(PurchaseBillPosting::post(bill, bill.totals(ctx.CurrencyName), ctx, true,
                                            QDateTime::currentDateTime()));
    }

    // The party from its pick list, the returned document's number, two hammers by code and 10
    // paid back in cash, then Ctrl+S once.
    void enterReturn(const QString& party, const QString& referenceBox)
    {
        // Typing part of the name opens the pick list; Down and Return then take its first match.
        this->clickInto("PartyCodeTxt");
        F::type(party);
        ASSERT_TRUE(this->template get<QListWidget>("PartyList")->isVisible());
        F::press(Qt::Key_Down);
        F::press(Qt::Key_Return);
        this->clickInto(referenceBox);
        F::type("1");
        F::press(Qt::Key_Tab); // leaving it looks the document up
        this->typeCell(0, L::ItemCode, "0001");
        this->typeCell(0, L::Crtn, "2");
        this->clickInto("Discount");
        // Two tabs from Discount must land in Received. The check stops a changed tab order from
        // sending the 10 into another box. A failed ASSERT leaves only this method, and the
        // calling test runs on.
        F::pressTimes(Qt::Key_Tab, 2);
        ASSERT_TRUE(this->get("Received")->hasFocus());
        F::type("10");
    }

    // The first return of its type in a fresh database takes number 1, so that number finds it.
    // With no such row the result is 0, which the refusal test relies on.
    qint64 saved(int type) const
    {
        return this->db.scalar("SELECT TranNo FROM Transactions WHERE TranType = ? AND DocNo = 1", {type})
            .toLongLong();
    }

    // An invoice (a bill) carried from the opening balances: a row of the year-opening document.
    void addOpening(const char* table, qint64 party, qint64 docNo, const QString& vendorNo, const QDate& date,
                    double amount)
    {
        // The row has to hang on the year's opening document, type 11, which must already exist.
        const QVariant opening = this->db.scalar(
            "SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ?", {this->ctx.FYID});
        ASSERT_FALSE(opening.isNull());
        const QString day = date.toString(Qt::ISODate);
        // Columns and values are matched by position, so a change to one list needs the same
        // change in the other. The vendor's number is added to both together, and only when one is
        // given.
        QStringList columns{"TranNo",   "DocNo",    "DocNo2", "TranDate", "TranDate2",  "PartyCode",
                            "TranType", "TrAmount", "Return", "Payment",  "TotPayment", "FYID"};
        QVariantList values{opening, docNo,  docNo, day, day, party,
                            11,      amount, 0.0,   0.0, 0.0, this->ctx.FYID};
        if (!vendorNo.isEmpty()) {
            columns << "VendorInvNo";
            values << vendorNo;
        }
        this->db.insert(table, columns, values);
    }

    // The window shows dates as dd/MM/yyyy, while the database keeps them in ISO form; the
    // expected texts need both.
    QString today() const { return QDate::currentDate().toString("dd/MM/yyyy"); }
    std::string iso() const { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }
};

using SaleReturnsTest = ReturnWindowTest<SaleReturnsWindow>;
using PurchaseReturnsTest = ReturnWindowTest<PurchaseReturnsWindow>;

// Two hammers at 15 make 30. Ten is paid back in cash, and the remaining 20 is set against the
// invoice.
TEST_F(SaleReturnsTest, TwoItemsTakenBackAgainstAnInvoiceAndReopenedThroughFind)
{
    open();
    EXPECT_EQ(w->objectName(), "SaleReturns");
    EXPECT_EQ(box("IncomeCode"), "40001002");
    EXPECT_EQ(box("IncomeAcc"), "Sale Returns");
    EXPECT_FALSE(get("D2")->isVisible()) << "a credit note names one invoice";
    get("D1Dt")->setText("01/01/2000");
    // The date just put in D1Dt must give way to the invoice's own when D1 is left. The stored
    // D1Date below is therefore today, and not the date of the other customer's document that also
    // bears number 1.
    enterReturn("Ali", "D1");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const qint64 tranNo = saved(35);
    ASSERT_GT(tranNo, 0);
    // A save leaves the window on a new, blank return with the next number.
    EXPECT_TRUE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    // joinedRows puts colons between columns and bars between rows, with a null as nothing. Here
    // 30 less 10 received leaves a balance of 20.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT D1, D1Date, partycode, partycode2, tramount, Received, Balance "
                                  "FROM Transactions WHERE TranNo = %1")
                       .arg(tranNo)),
        "1:" + iso() + ":40001002:12001002:30:10:20");
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT ItemCode, Crtn, StockIn, StockOut, Rate FROM StockFlow "
                                        "WHERE TranNo = %1")
                             .arg(tranNo)),
              "0001:2:2::15");
    // Two balanced pairs: the return debits Sale Returns and credits the customer 30, and the
    // refund debits the customer and credits cash 10. The customer's net credit is 20, the same as
    // the balance.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(tranNo)),
        "40001002:30:|12001002:10:|10001001::10|12001002::30");
    const Recordset open = PendingQuery(db, PendingQuery::Side::Receivable, ctx.FYID).open(12001002);
    ASSERT_EQ(open.recordCount(), 1);
    EXPECT_DOUBLE_EQ(open.value(0, "BalAmt").toDouble(), 130) << "150 less the 20 not paid back";

    // Reopening reads the return back from the database, so the boxes below show stored values and
    // not what was left from typing.
    EXPECT_EQ(openFromFind(0), "Find Sale Returns");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(w->loadedTranNo(), tranNo);
    EXPECT_EQ(box("D1"), "1");
    EXPECT_EQ(box("D1Dt"), today());
    EXPECT_EQ(box("PartyNameTxt"), "Ali Traders");
    EXPECT_EQ(box("NetTotal"), "30.00");
    EXPECT_EQ(box("Received"), "10.00");
    EXPECT_EQ(box("Balance"), "20.00");
}

// Ali has an invoice 1 but no 9. The lookup on leaving D1 raises no message; the refusal comes at
// saving, as the single message counted below.
TEST_F(SaleReturnsTest, AReturnNamingNoInvoiceOfTheCustomerIsRefused)
{
    open();
    clickInto("PartyCodeTxt");
    type("Ali");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    clickInto("D1");
    type("9");
    press(Qt::Key_Tab);
    typeCell(0, L::ItemCode, "0001");
    typeCell(0, L::Crtn, "2");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    // Just the start is compared, because a date follows.
    EXPECT_TRUE(msgs.texts()[0].startsWith("Sale invoice No. 9 dated ")) << msgs.texts()[0].toStdString();
    // The cursor goes back to the box that has to be corrected.
    EXPECT_TRUE(get("D1")->hasFocus());
    EXPECT_EQ(saved(35), 0);
}

// On this side D2 takes our own purchase number and D1 the vendor's bill number. Typing 1 in D2
// must bring in A-771 and its date.
TEST_F(PurchaseReturnsTest, GoodsSentBackAgainstABillAndReopenedThroughFind)
{
    open();
    EXPECT_EQ(w->objectName(), "PurchaseReturns");
    EXPECT_EQ(box("IncomeCode"), "50001003");
    EXPECT_EQ(box("IncomeAcc"), "Purchase Returns");
    enterReturn("Alpha", "D2");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const qint64 tranNo = saved(25);
    ASSERT_GT(tranNo, 0);
    // Two at the item's purchase rate of 8 make 16, not 25 at the bill's 12.5. Less the 10
    // received, 6 is left. D1Date stays as the text on the bill, while D2Date is in ISO form.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT D1, D1Date, D2, D2Date, tramount, Received, Balance "
                                        "FROM Transactions WHERE TranNo = %1")
                             .arg(tranNo)),
              "A-771:02/01/2026:1:" + iso() + ":16:10:6");
    // Goods leave the stock, so the quantity is in StockOut and StockIn is null.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT ItemCode, StockIn, StockOut, Rate FROM StockFlow WHERE TranNo = %1")
                       .arg(tranNo)),
        "0001::2:8");
    // The mirror of the sale side: cash is debited 10 and the vendor credited 10, then the vendor
    // is debited 16 against Purchase Returns. Each column adds up to 26, the totals the printed
    // voucher shows.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(tranNo)),
        "10001001:10:|21001002:16:|21001002::10|50001003::16");
    // The 6 is recorded under both the purchase number and the vendor's number, which ties it to
    // this one bill and brings the 125 payable down to 119.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, VendorInvNo, TotPayment FROM AgingCr WHERE TranNo = %1")
                       .arg(tranNo)),
        "1:A-771:6");
    const Recordset open = PendingQuery(db, PendingQuery::Side::Payable, ctx.FYID).open(21001002);
    ASSERT_EQ(open.recordCount(), 1);
    EXPECT_DOUBLE_EQ(open.value(0, "BalAmt").toDouble(), 119);

    EXPECT_EQ(openFromFind(0), "Find Purchase Returns");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(w->loadedTranNo(), tranNo);
    EXPECT_EQ(box("D2"), "1");
    EXPECT_EQ(box("D2Dt"), today());
    EXPECT_EQ(box("D1"), "A-771");
    EXPECT_EQ(box("NetTotal"), "16.00");
    EXPECT_EQ(box("Balance"), "6.00");
}

TEST_F(SaleReturnsTest, PrintSavesThenShowsTheCreditNoteOfTheSavedReturn)
{
    setPrintContext(ctx);
    open();
    enterReturn("Ali", "D1");
    QList<Print::Document> shown;
    // setHook hands back the hook it replaces, which is restored right after the click. The lambda
    // holds references to locals of this test, so it must not stay installed once they are gone.
    const Print::PreviewDlg::Hook before = Print::PreviewDlg::setHook([&](const Print::Document& d) {
        shown.append(d);
        EXPECT_EQ(box("DocNo"), "1") << "the saved return stays while it is previewed";
    });
    click("PrintBill_0");
    Print::PreviewDlg::setHook(before);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    ASSERT_GT(saved(35), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Sale Return / Credit Note");
    const Print::Page& page = shown[0].pages.value(0);
    EXPECT_EQ(page.find("VLabel")->text, "CREDIT NOTE");
    EXPECT_EQ(page.find("PartyName")->text, "Ali Traders");
    EXPECT_EQ(page.find("T4")->text, "30.00");
    EXPECT_EQ(page.find("T5")->text, "10.00");
    EXPECT_EQ(ctx.DocType, 35);
    EXPECT_FALSE(ctx.VoucherRst);
    // The window moves on to the next number once the preview is over; the hook above saw it still
    // at 1.
    EXPECT_EQ(box("DocNo"), "2");
}

// Unlike the credit note, the voucher is not shown within the click. The click saves and arms a
// timer, and the printing happens when that fires.
TEST_F(PurchaseReturnsTest, VoucherSavesThenPrintsTheDebitNotesVoucherOnce)
{
    setPrintContext(ctx);
    open();
    enterReturn("Alpha", "D2");
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    ASSERT_GT(saved(25), 0);
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled()) << "until the voucher has printed";
    ASSERT_TRUE(w->printTimer()->isArmed());

    // The recorder has to be in place before the timer fires in order to catch the preview.
    PreviewRecorder previews;
    w->printTimer()->fire();
    ASSERT_EQ(previews.documents.size(), 1);
    const Print::Page& p = previews.documents[0].pages.value(0);
    EXPECT_EQ(p.find("VLabel")->text, "PURCHASE RETURN VOUCHER");
    EXPECT_EQ(p.find("TotDebit")->text, "26.00");
    EXPECT_EQ(p.find("TotCredit")->text, "26.00");
    EXPECT_EQ(ctx.DocType, 25);
    // A timer still armed would print the voucher a second time. With it idle, the window is on
    // the next number and saving is allowed again.
    EXPECT_FALSE(w->printTimer()->isArmed());
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

// An invoice (bill) carried from the opening balances is one the return may name: its date is
// filled in, and the return is saved against it.
TEST_F(SaleReturnsTest, AnInvoiceCarriedFromTheOpeningBalancesIsLookedUpAndReturnedAgainst)
{
    // Five days into the year, so that the carried invoice can be told from today's invoice 1 by
    // its date as well as its number.
    const QDate carried = ctx.FYStart.addDays(5);
    addOpening("AgingDr", 12001002, 7, {}, carried, 500);
    open();
    enterReturn("Ali", "D1"); // invoice 1, today
    EXPECT_EQ(box("D1Dt"), today());
    clickInto("D1");
    // Selecting everything first makes the typed 7 replace the 1; otherwise the box would hold
    // both digits.
    press(Qt::Key_A, Qt::ControlModifier);
    type("7");
    press(Qt::Key_Tab);
    EXPECT_EQ(box("D1Dt"), carried.toString("dd/MM/yyyy"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    // The 20 must be booked against carried invoice 7 and its date, with nothing left of invoice
    // 1, which was looked up first.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT DocNo, TranDate, TotPayment FROM AgingDr WHERE TranNo = %1")
                             .arg(saved(35))),
              "7:" + carried.toString(Qt::ISODate).toStdString() + ":20");
}

TEST_F(PurchaseReturnsTest, ABillCarriedFromTheOpeningBalancesIsLookedUpByTheVendorsNumber)
{
    // Every bill carried from the opening balances is purchase No. 1: its vendor's number tells it.
    const QDate carried = ctx.FYStart.addDays(6);
    addOpening("AgingCr", 21001002, 1, "OB-5", carried, 400);
    open();
    enterReturn("Alpha", "D2");
    EXPECT_EQ(box("D1"), "A-771") << "the purchase of that number first";
    EXPECT_EQ(box("D2Dt"), today());
    // This time the lookup starts from the vendor's number, since D2 holds 1 for both bills and
    // cannot tell them apart.
    clickInto("D1");
    press(Qt::Key_A, Qt::ControlModifier);
    type("OB-5");
    press(Qt::Key_Tab);
    // Both dates move from those of A-771 to the carried bill's day, because an opening row has
    // one date for the two.
    EXPECT_EQ(box("D2Dt"), carried.toString("dd/MM/yyyy"));
    EXPECT_EQ(box("D1Dt"), carried.toString("dd/MM/yyyy"));
    // A vendor's number of no bill is kept as typed, the dates too.
    clickInto("D1");
    press(Qt::Key_A, Qt::ControlModifier);
    type("OB-6");
    press(Qt::Key_Tab);
    EXPECT_EQ(box("D1"), "OB-6");
    EXPECT_EQ(box("D2Dt"), carried.toString("dd/MM/yyyy"));
    // OB-5 is put back and saved without leaving the box by Tab, so the save must work from the
    // number as it stands there.
    clickInto("D1");
    press(Qt::Key_A, Qt::ControlModifier);
    type("OB-5");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    // Purchase number 1 alone would fit A-771 too; the vendor's number and the carried date show
    // that the 6 went to the opening bill.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT DocNo, VendorInvNo, TranDate, TotPayment FROM AgingCr WHERE "
                                        "TranNo = %1")
                             .arg(saved(25))),
              "1:OB-5:" + carried.toString(Qt::ISODate).toStdString() + ":6");
}

} // namespace
