/*
 * Runs the receipt and payment windows end to end over a test database: keys and clicks go in, and
 * the boxes, messages and stored rows are checked. Each fixture adds a party account, reloads the
 * cached account list and stores open invoices before a window is opened. Tests then choose the
 * bank and party, fill settlement rows, save, and read back the aging tables, the ledger legs or
 * what is still open. Refusals are checked from both sides, the message shown and the absence of
 * anything written.
 */
#include "documents/cash/CashWindow.h"
#include "documents/cash/AgingGrid.h"
#include "documents/cash/CashTestData.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/common/PendingQuery.h"
#include "documents/common/ReadAheadWatch.h"
#include "documents/common/VoucherTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

// Declared here by hand, so the signature has to match the definition or the tests will not link.
void registerAllWindows(WindowRegistry& registry);

using namespace CashTestData;
using namespace SettlementGrid;

namespace {

// The fixture is a template over a window type, while CashWindow takes its mode as a constructor
// argument. These two small types fix the mode, leaving the context as the only argument.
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
    // Found by object name, so renaming the grid widget breaks every test that types into it.
    auto* g = window->findChild<AgingGrid*>(QStringLiteral("AgingGrid"));
    ASSERT_NE(g, nullptr);
    const QModelIndex at = g->lines()->index(row, column);
    // A row below the visible part has no usable rectangle to click, so it is scrolled into view
    // first.
    g->scrollTo(at);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    // The focus widget is asked for again before each key: the first one may open an editor in the
    // cell, and the rest must go there and not to the grid.
    for (const QChar ch : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The receipt window over a data file with one customer, a cash account and two open invoices
// (105 for 800.00, 112 for 300.00).
class CashWindowTest : public DocumentWindowFixture<Receipts>
{
protected:
    // The base set-up comes first because db and ctx are used straight after it.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, EmpID) VALUES "
                "(12001002, 'Alpha Traders', 120, 12001, 0)");
        // The window picks accounts from a cached list, so an account inserted behind its back is
        // unknown until the list is reloaded.
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        invoice(db, ctx.FYID, 32, 105, ctx.FYStart.addDays(1), Customer, 800);
        invoice(db, ctx.FYID, 32, 112, ctx.FYStart.addDays(2), Customer, 300);
    }

    void enterCell(int row, int column, const QString& keys) const
    {
        enterSettlement(w.get(), row, column, keys);
    }
    // The seeded cash account and the customer, typed into their boxes.
    void chooseAccounts() const
    {
        clickInto("BankCode");
        type("10001001");
        clickInto("PartyCode");
        type("12001002");
    }
    // What the customer still owes, as "number=balance". It hides the fixture's open(), which is
    // why tests of this class write DocumentWindowFixture::open() to open the window.
    QStringList open() const
    {
        const Recordset rs = PendingQuery(db, PendingQuery::Side::Receivable, ctx.FYID).open(Customer);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, "DocNo").toString() + "=" + QString::number(rs.value(r, "BalAmt").toDouble());
        return out;
    }
    // The saved receipt rows as "Serial:DocNo:TotPayment:WHTax:Payment", in Serial order. Amounts
    // go through QString::number, so 500.00 reads as 500. Most checks use endsWith to leave out
    // the generated Serial.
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
    // 500 from the first row and 300 - 10 = 290 from the second make 790 received, while the
    // customer is credited with the full 800.
    EXPECT_EQ(box("Amt"), "790.00");
    EXPECT_EQ(box("Amt2Party"), "800.00");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();

    const QStringList saved = settlements();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[0].endsWith(":105:500:0:500")) << saved[0].toStdString();
    EXPECT_TRUE(saved[1].endsWith(":112:300:10:290")) << saved[1].toStdString();
    // 105 has 800 - 500 = 300 left. 112 is gone although only 290 came in, because an invoice is
    // settled by the total including the tax withheld.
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
    // The whole strings are compared this time, Serial included, so rows deleted and inserted anew
    // under other keys would fail here.
    EXPECT_EQ(settlements(), saved);
    // The balance is still 300. Had the second save added its 500 to the first, the invoice would
    // have been over-settled and missing from the list.
    EXPECT_EQ(open(), QStringList{"105=300"});
}

// The bank and the party are read ahead as each is chosen, the receipt's own rows with the party.
TEST_F(CashWindowTest, TheBankAndThePartyAreReadAheadAsTheyAreChosen)
{
    // Created before the window opens, so that nothing read ahead from the start on is missed.
    ReadAheadWatch watch;
    DocumentWindowFixture::open();
    chooseAccounts();
    enterCell(0, InvoiceNo, "105");
    enterCell(0, TotPayment, "500");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();
    // The expected prefix, type, year and date, is taken from the saved header, so the test checks
    // that the early reads were for the very document later written.
    const QString head =
        db.scalar("SELECT TranType || ':' || FYID || ':' || TranDate FROM Transactions WHERE TranNo = ?",
                  {w->LastSavedTranNo})
            .toString();
    // Exact lists, in order: the bank first, then the party, each read once. Filling rows and
    // saving must not add another read.
    EXPECT_EQ(watch.accounts, (QStringList{head + ":10001001", head + ":12001002"}));
    EXPECT_EQ(watch.parties, QStringList{head + ":12001002"});
    EXPECT_EQ(watch.documents, QStringList{head});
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
    // Needed before printing and done once, since both cases print from the same context.
    setPrintContext(ctx);
    DocumentWindowFixture::open();
    int docNo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        chooseAccounts();
        enterCell(0, InvoiceNo, "105");
        // On the second pass only 300 of invoice 105 is still open, yet 500 is taken again, as a
        // settlement may exceed the open amount.
        enterCell(0, TotPayment, "500");
        click(c.button);
        ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        // The click saves and arms the timer but prints nothing yet. The test fires the timer
        // itself, so it does not depend on real time.
        ASSERT_TRUE(w->printTimer()->isArmed());
        EXPECT_EQ(box("DocNo"), QString::number(docNo)) << "the saved document stays until it has printed";
        // Disabled in the meantime, so the document waiting to print cannot be saved a second
        // time.
        EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());

        // Has to exist before the timer fires, as the preview is produced during fire().
        PreviewRecorder previews;
        w->printTimer()->fire();
        ASSERT_EQ(previews.documents.size(), 1);
        const Print::PageItem* item = previews.documents[0].pages.value(0).find(c.item);
        ASSERT_NE(item, nullptr);
        // Thousands separators are dropped so that the comparison is about the amount and not its
        // grouping.
        EXPECT_EQ(QString(item->text).remove(','), c.text);
        EXPECT_EQ(ctx.DocType, 38);
        // Printing is what releases the window: only now does the next number appear, 2 after the
        // first case and 3 after the second.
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
        // Set before the window is opened, and the window is opened anew for each user, so the
        // right is judged for the user in question.
        ctx.AppUser = c.user;
        DocumentWindowFixture::open();
        clickInto("BankCode");
        type("10001001");
        EXPECT_EQ(get("CBBalance")->isVisible(), c.shown) << c.user;
        EXPECT_EQ(get<QLabel>("BalLbl_1")->isVisible(), c.shown) << c.user;
        // Only the balance is held back. Without the right the account can still be picked and
        // used.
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
    // Row 3 on purpose, with the rows above it blank: the refusal has to point at the row in the
    // grid, not at the first one.
    enterCell(3, InvoiceNo, "112");
    // The customer is changed after the invoice went on the row.
    clickInto("PartyCode");
    // The row is not cleared when the customer changes, so the mismatch is left for the save to
    // find.
    type("12001003");
    ASSERT_EQ(box("PartyAcc"), "Gamma Stores");
    // Takes the focus away from the grid, so finding it there afterwards shows that the refusal
    // moved it.
    clickInto("Desc");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Sale Invoice No. 112 does not belong to Gamma Stores.");
    EXPECT_TRUE(get<QWidget>("AgingGrid")->hasFocus());
    EXPECT_EQ(get<AgingGrid>("AgingGrid")->currentIndex().row(), 3);
    EXPECT_TRUE(settlements().isEmpty()) << "nothing is written";
}

TEST_F(CashWindowTest, ATypedNumberIsSoughtAmongTheOpenInvoicesOfThePartyShownNow)
{
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, EmpID) VALUES "
            "(12001003, 'Gamma Stores', 120, 12001, 0)");
    ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    // The other customer needs an open invoice too; otherwise a refusal of 120 would not show
    // whose list was searched.
    invoice(db, ctx.FYID, 32, 120, ctx.FYStart.addDays(3), 12001003, 50);
    DocumentWindowFixture::open();
    chooseAccounts();
    enterCell(0, InvoiceNo, "105");
    enterCell(0, TotPayment, "500");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 saved = w->LastSavedTranNo;

    // Each step: the party typed first (empty: unchanged), then an invoice number on the row;
    // an open invoice of that party fills the row with what is still open, any other is put back.
    struct Step
    {
        QString party;
        int row;
        QString number;
        std::optional<double> open;
    };
    // The steps build on one another. A refused number leaves its row blank for the next step, so
    // 120 is tried twice on row 2, first refused under Alpha and then taken under Gamma, and row 3
    // is used the same way.
    const auto steps = {
        Step{"", 1, "112", 300.0},        // the reopened receipt's customer
        Step{"", 2, "120", std::nullopt}, // Gamma's invoice while Alpha is shown
        Step{"12001003", 2, "120", 50.0},
        Step{"", 3, "112", std::nullopt},  // Alpha's invoice once Gamma is shown
        Step{"12001002", 3, "105", 300.0}, // the part-settled invoice, as it stands after the save
    };
    ctx.LedgerRef = saved;
    ctx.LOpen = true;
    w->EditingRecord();
    ASSERT_EQ(box("PartyAcc"), "Alpha Traders");
    const auto cell = [this](int row, int column) { return w->grid()->lines()->cell(row, column); };
    for (const Step& s : steps) {
        SCOPED_TRACE(qPrintable(s.party + " " + s.number));
        if (!s.party.isEmpty()) {
            clickInto("PartyCode");
            type(s.party);
        }
        enterCell(s.row, InvoiceNo, s.number);
        if (s.open) {
            EXPECT_EQ(cell(s.row, InvoiceNo).toString(), s.number);
            // The open balance fills the total: 105 was 800 and the saved receipt took 500, so it
            // comes in at 300.
            EXPECT_DOUBLE_EQ(cell(s.row, TotPayment).toDouble(), *s.open);
        } else {
            EXPECT_TRUE(cell(s.row, InvoiceNo).isNull());
        }
    }
}

TEST_F(CashWindowTest, FiguresThatWouldPostANegativePaymentAreRefusedAsTheyAreTyped)
{
    DocumentWindowFixture::open();
    chooseAccounts();
    enterCell(0, InvoiceNo, "105"); // open for 800.00
    struct Typed
    {
        int column;
        QString keys;
    };
    // Each figure would make the row negative or is negative itself; 800.01 is a single cent above
    // the total of 800. As every one is put back, the next starts from the same untouched row.
    for (const Typed& t : {Typed{Discount, "4800"}, Typed{TotPayment, "-5"}, Typed{TotPayment, "(5)"},
                           Typed{WHTax, "800.01"}, Typed{AdvAdj, "900"}, Typed{WHTaxRt, "-2"}}) {
        SCOPED_TRACE(qPrintable(t.keys));
        enterCell(0, t.column, t.keys);
        EXPECT_EQ(box("Amt"), "800.00");
        EXPECT_EQ(box("Amt2Party"), "800.00");
        EXPECT_EQ(box("Disc"), "0.00");
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << "put back without a word";

    // Deductions up to the total, and a settlement above the open amount, are taken.
    enterCell(0, TotPayment, "4000");
    enterCell(0, Discount, "3000");
    enterCell(0, WHTax, "1000");
    EXPECT_EQ(box("Amt"), "0.00");
    EXPECT_EQ(box("Amt2Party"), "4000.00");
    // Nothing is received, yet the save goes through because the customer is credited with 4000.
    // The value a document needs is that credit and not the payment.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(settlements().size(), 1);
    EXPECT_TRUE(settlements().value(0).endsWith(":105:4000:1000:0")) << settlements().value(0).toStdString();
}

TEST_F(CashWindowTest, AReceiptThatCreditsNothingIsRefusedAndNothingWritten)
{
    DocumentWindowFixture::open();
    struct Case
    {
        const char* name;
        // Filling is kept as a function so that it runs inside the loop, after the messages are
        // cleared and on a window ready for a new document.
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"nothing in it", [this] { chooseAccounts(); }},
        {"an invoice settled for nothing",
         [this] {
             chooseAccounts();
             enterCell(0, InvoiceNo, "112");
             enterCell(0, TotPayment, "0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        c.fill();
        press(Qt::Key_S, Qt::ControlModifier);
        // Whole lists are compared, so a second message would fail as well.
        EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
        EXPECT_EQ(msgs.texts(), QStringList{"Transaction must have some value greater than 0."});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 38").toInt(), 0);
        EXPECT_TRUE(settlements().isEmpty());
        // Empties the window, so the next case does not inherit the accounts and rows of the
        // refused one.
        click("CancelBttn");
    }
    // An advance alone is a value.
    msgs.clear();
    chooseAccounts();
    clickInto("AdvTxt");
    // Selects what the box holds, so that typing replaces it and does not add to it.
    press(Qt::Key_A, Qt::ControlModifier);
    type("250");
    EXPECT_EQ(box("Amt2Party"), "250.00");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 38").toInt(), 1);
}

TEST_F(CashWindowTest, ACustomerDeletedAfterItWasChosenIsRefusedAtSave)
{
    DocumentWindowFixture::open();
    chooseAccounts();
    enterCell(0, InvoiceNo, "105");
    // Another window or user deletes the customer; the cached chart still holds it.
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 12001002");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"Select a correct account from where payment has been received."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 38").toInt(), 0);
    EXPECT_TRUE(settlements().isEmpty());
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
    // 5% of 1000 is 50, which leaves 950 to pay.
    EXPECT_EQ(box("WHTax"), "50.00");
    EXPECT_EQ(box("Amt"), "950.00");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const Recordset rows =
        db.query("SELECT DocNo, VendorInvNo, TotPayment, WHTax, Payment FROM AgingCr WHERE TranType = 28");
    ASSERT_EQ(rows.recordCount(), 1);
    // Only B-7 was typed, so the 7 stored here was taken from the bill and ties the settlement to
    // it whatever the vendor calls it.
    EXPECT_EQ(rows.value(0, "DocNo").toInt(), 7);
    EXPECT_EQ(rows.value(0, "VendorInvNo").toString(), "B-7");
    EXPECT_DOUBLE_EQ(rows.value(0, "Payment").toDouble(), 950);
    const Recordset legs = db.query("SELECT SUM(Debit), SUM(Credit), COUNT(*) FROM SubTransactions s "
                                    "JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.TranType = 28");
    // Both sides come to the full 1000. The 950 paid would not balance the vendor's debit alone;
    // the 50 of tax has to be posted too.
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
        const char* heading;
        int tranType;
    };
    // The registry names are also the object names of the windows, and the transaction type shows
    // which mode each entry builds; swapped modes would fail on it.
    for (const Case& c : {Case{"BankReceipts", "Receipts from Customers", "RECEIPTS FROM CUSTOMERS", 38},
                          Case{"BankPayments", "Payments to Vendors", "PAYMENTS TO VENDORS", 28}}) {
        const WindowRegistry::Entry* entry = registry.find(c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
        // Made without a parent, so the test owns the window and deletes it at the end of each
        // round.
        std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
        auto* window = qobject_cast<CashWindow*>(made.get());
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(window->objectName(), c.name);
        EXPECT_EQ(window->windowTitle(), c.title);
        auto* heading = window->findChild<QLabel*>("Heading");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), c.heading);
        EXPECT_EQ(window->params().tranType, c.tranType);
    }
}
