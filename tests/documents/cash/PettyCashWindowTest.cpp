/*
 * Runs the petty cash window in its payment and receipt modes as a user would, by clicks and typed
 * keys, and checks what comes out in the boxes, the stored rows and the printed note. The fixture
 * puts the accounts into the data file and then loads the cached chart, against which codes are
 * typed. The tests open the window, fill the heading boxes and grid lines, and save with Ctrl+S or
 * the print button. The message recorder shows whether the window refused something. Payments are
 * stored under TranType 29 and receipts under 39.
 */
#include "documents/cash/PettyCashWindow.h"
#include "documents/cash/PettyVoucherTestData.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocumentWindowFixture.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"
#include "support/Typing.h"
#include "ui/MatchCombo.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

// Declared for the first test, which fills a registry of its own.
void registerAllWindows(WindowRegistry& registry);

using namespace PettyVoucherTestData;
using W = PettyCashWindow;

namespace {

// Binds the payment mode into a type, because the fixture template is told which window to test by
// a type alone.
struct PettyPayments : PettyCashWindow
{
    explicit PettyPayments(AppContext& ctx) : PettyCashWindow(Mode::Payment, ctx) {}
};

// The same for the receipt mode, which also has the ChqBank box.
struct PettyReceipts : PettyCashWindow
{
    explicit PettyReceipts(AppContext& ctx) : PettyCashWindow(Mode::Receipt, ctx) {}
};

// A petty window over a data file with a bank, expense and income accounts in the cached chart.
template <class Window> class PettyWindowFixture : public DocumentWindowFixture<Window>
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below use its data file and context. The accounts
        // must be in the file before the chart is loaded, or the cache would lack them.
        DocumentWindowFixture<Window>::SetUp();
        this->ctx.CurrencyName = QStringLiteral("Dollars");
        addAccounts(this->db);
        ASSERT_TRUE(CachedLists::reloadAccList(this->ctx));
    }
    // From the code cell: the code, Enter past the name and the description, the amount, Enter.
    void typeLine(int row, const QString& code, const QString& amount) const
    {
        this->clickCell(row, W::AccCode);
        this->type(code);
        this->pressTimes(Qt::Key_Return, 3);
        this->type(amount);
        this->press(Qt::Key_Return);
    }
};

using PettyPaymentsTest = PettyWindowFixture<PettyPayments>;
using PettyReceiptsTest = PettyWindowFixture<PettyReceipts>;

} // namespace

// Three expenses paid by cheque, typed and saved with one Ctrl+S, found again and saved again
// unchanged.
TEST_F(PettyPaymentsTest, AChequePaymentOfThreeExpensesIsSavedFoundAndSavedAgainAlike)
{
    // Both window names must be registered, and as child windows.
    WindowRegistry registry;
    registerAllWindows(registry);
    for (const char* name : {"CashReceipts", "CashPayments"}) {
        ASSERT_TRUE(registry.find(name)) << name;
        EXPECT_EQ(registry.find(name)->kind, WindowRegistry::Kind::Child);
    }

    open();
    EXPECT_EQ(w->windowTitle(), "Petty Payments");
    EXPECT_EQ(get<QLabel>("Heading")->text(), "PETTY PAYMENTS");
    EXPECT_EQ(get<QLabel>("TrLbl_5")->text(), "Paid From Account");
    // Only the receipt window has a box for the cheque's bank; the print test types into it there.
    EXPECT_EQ(w->findChild<QLineEdit*>("ChqBank"), nullptr);
    EXPECT_EQ(grid()->lines()->rowCount(), W::Rows);
    EXPECT_EQ(box("TAmt"), "0.00");
    EXPECT_EQ(get<QLabel>("AmtWords")->text(), "Dollars zero and 00/100 only.");

    clickInto("Desc");
    type("Site week 3");
    clickInto("BankCode");
    // The typed code alone brings up the name and the balance, which is 0.00 before this account
    // has a voucher.
    type("11001001");
    EXPECT_EQ(box("BankAcc"), "City Bank");
    EXPECT_EQ(box("CBBalance"), "0.00");
    clickInto("ChqNo");
    type("C-501");
    clickInto("ChqDt");
    type("14-01");
    // The first and third lines use the same account and must stay separate lines. The total is
    // 1200 + 80.25 + 19.75 = 1300.00.
    typeLine(0, "60001009", "1200");
    typeLine(1, "60001010", "80.25");
    typeLine(2, "60001009", "19.75");
    EXPECT_EQ(box("TAmt"), "1300.00");
    EXPECT_EQ(get<QLabel>("AmtWords")->text(), "Dollars one thousand, three hundred and 00/100 only.");

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // The cheque date is kept as the typed text, 14-01, and the amount in words is stored without
    // the currency name that the label puts in front.
    EXPECT_EQ(joinedRows("SELECT DocNo, TranType, Nature, partycode2, text2, text3, D1, D1Date, tramount, "
                         "Received, WordsAmt FROM Transactions WHERE TranType = 29"),
              "1:29:Petty Payment:11001001:City Bank:Cheque:C-501:14-01:1300:1300:one thousand, three "
              "hundred and 00/100 only.");
    // Three expense lines and one balancing bank line make four. Ordering by Serial makes the row
    // number stand for the order of writing.
    const Recordset rs = db.query("SELECT Serial, AccCode, Debit, Credit FROM SubTransactions WHERE TranNo "
                                  "IN (SELECT TranNo FROM Transactions WHERE TranType = 29) ORDER BY Serial");
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.value(3, "AccCode").toLongLong(), Bank) << "the bank's line comes last";
    EXPECT_EQ(rs.value(3, "Credit").toDouble(), 1300.0);
    // Kept to compare with the rows after the second save.
    QVariantList firstSerials;
    for (int r = 0; r < rs.recordCount(); ++r)
        firstSerials << rs.value(r, "Serial");

    // A new voucher follows, with nothing of the last one's cheque.
    EXPECT_TRUE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    for (const char* name : {"BankCode", "BankAcc", "ChqNo", "ChqDt", "Desc"})
        EXPECT_EQ(box(name), "") << name;

    // Opens the first row found; the returned text is the title of the Find window.
    ASSERT_EQ(openFromFind(0), "Find Cash Payments");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("BankAcc"), "City Bank");
    // The balance now includes the saved voucher: 1300 credited to an account that stood at 0.00.
    EXPECT_EQ(box("CBBalance"), "1300.00 Cr");
    EXPECT_EQ(box("ChqNo"), "C-501");
    EXPECT_EQ(box("ChqDt"), "14-01");
    EXPECT_EQ(box("TAmt"), "1300.00");
    EXPECT_EQ(cell(2, W::Amount).toDouble(), 19.75);
    EXPECT_TRUE(cell(3, W::AccCode).isNull()) << "the bank's line is not a line of the grid";

    // The Find window came in between, so the voucher window is made active again before keys are
    // sent to it.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    clickCell(0, W::Desc);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    const Recordset again =
        db.query("SELECT Serial, AccCode, Debit, Credit FROM SubTransactions WHERE TranNo IN (SELECT TranNo "
                 "FROM Transactions WHERE TranType = 29) ORDER BY Serial");
    // Still four rows: saving a found voucher must not add its lines a second time.
    ASSERT_EQ(again.recordCount(), 4);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(again.value(r, "Serial"), firstSerials.value(r)) << "line " << r << " keeps its Serial";
    // The bank's line gets a higher Serial than before, so it is written anew rather than kept,
    // and it still sorts after the expense lines.
    EXPECT_GT(again.value(3, "Serial").toLongLong(), firstSerials.value(3).toLongLong());
    EXPECT_EQ(again.value(3, "AccCode").toLongLong(), Bank);
    EXPECT_EQ(again.value(3, "Credit").toDouble(), 1300.0);
}

// The box takes a typed code of any account of the chart and names it; a code it cannot confirm
// leaves no name, also while the cached chart is not read yet, and the save then refuses.
TEST_F(PettyReceiptsTest, TheCashOrBankAccountIsConfirmedAgainstTheChart)
{
    open();
    EXPECT_EQ(get<QLabel>("TrLbl_5")->text(), "Receipt Account");
    const struct
    {
        const char* name;
        bool chartRead;
        const char* code;
        const char* account;
    } cases[] = {
        {"cash", true, "10001001", "Cash in Hand"},
        {"any account of the chart", true, "60001010", "Fuel"},
        {"a part of a code", true, "1000100", ""},
        {"no account", true, "10001099", ""},
        {"chart not read, an account", false, "11001001", "City Bank"},
        {"chart not read, no account", false, "10001099", ""},
    };
    // Keeps the loaded chart so that cases can swap in an empty Recordset and later ones can put
    // it back.
    const Recordset chart = ctx.AccListRst;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.AccListRst = c.chartRead ? chart : Recordset();
        clickInto("Desc");
        // Each case starts from a confirmed account, so a name left over from the previous code
        // would show up as a failure. For instance 1000100, seven digits of 10001001, must clear
        // "Cash in Hand" and not match by its beginning.
        clickInto("BankCode");
        type("10001001"); // another account's name first
        ASSERT_EQ(box("BankAcc"), "Cash in Hand");
        clickInto("Desc");
        clickInto("BankCode");
        type(QString::fromLatin1(c.code));
        EXPECT_EQ(box("BankAcc"), c.account);
    }
    // The last case leaves the unconfirmed code 10001099 in the box, which the save below depends
    // on; a case added after it must also end without a name. The chart is restored so that the
    // grid line can be typed as usual.
    ctx.AccListRst = chart;
    typeLine(0, "40001009", "25");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // The line typed above is complete, so the cash account is what the save refuses, and no
    // receipt is stored.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"Select correct cash account."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 39").toInt(), 0);
}

// The date box of a document window: clicked into at its day, as the pointer does, and typed into.
TEST_F(PettyReceiptsTest, TheDateIsTypedAfterAClickIntoIt)
{
    open();
    auto* date = get<QDateEdit>("TrDate");
    // Starting from a known date leaves only the day to change: 01-07-2026, say, would become
    // 27-07-2026. Day 27 exists in every month, so the expected date is valid whatever month the
    // year starts in.
    date->setDate(ctx.FYStart);
    auto* text = date->findChild<QLineEdit*>();
    const QDate typed(ctx.FYStart.year(), ctx.FYStart.month(), 27);
    // The click lands within the two day digits, so the typed number goes to the day and not to
    // the month or year. The point is found in the inner line edit and mapped to the date box that
    // gets the click.
    clickAsPointer(date, text->mapTo(date, pointBefore(text, 1)));
    type("27");
    press(Qt::Key_Tab);
    EXPECT_EQ(date->text(), typed.toString("dd-MM-yyyy"));
}

// Esc while one of the window's lists is open closes that list only (the pick list empties its
// box, as its Esc does): the voucher being entered stays as typed, and no other Esc acts.
TEST_F(PettyReceiptsTest, EscClosesAnOpenListOnly)
{
    // Gives the employee drop-down an entry to show.
    db.insert("Employees", {"EmpName", "Status"}, {"Amir", 0});
    open();
    clickInto("Desc");
    type("Week 5");
    typeLine(0, "40001009", "25");
    auto* date = get<QDateEdit>("TrDate");
    const QDate day = date->date();
    auto* employees = get<MatchCombo>("EmpList");
    const struct
    {
        const char* what;
        std::function<QWidget*()> open; // opens the list and gives it
    } cases[] = {
        {"the employee drop-down",
         [&] {
             QTest::mouseClick(employees->lineEdit(), Qt::LeftButton);
             employees->showPopup();
             return employees->view();
         }},
        {"the date's calendar",
         [&] {
             // Six pixels from the right edge is where the drop-down button sits, so this click
             // opens the calendar instead of placing the cursor.
             QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
             return date->calendarWidget();
         }},
        {"the account pick list",
         [&] {
             clickInto("BankCode");
             type("1");
             return get<QWidget>("PartyList");
         }},
    };
    // The cases share one window and one voucher, so anything an earlier Esc lost would also fail
    // the checks of the later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* list = c.open();
        // The list must really be open first, or the check that Esc closes it would pass without
        // proving anything.
        ASSERT_TRUE(list && list->isVisible());
        pressAsKeyboard(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible()) << "the list closes";
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->AddMode);
        EXPECT_EQ(box("Desc"), "Week 5");
        EXPECT_EQ(cell(0, W::AccCode).toString(), "40001009");
        EXPECT_EQ(box("TAmt"), "25.00");
        EXPECT_EQ(date->date(), day);
        EXPECT_EQ(box("BankCode"), "") << "the pick list's Esc empties its box";
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
}

// The right hides the balance and its label but not the account's name, which both users see. The
// user is set before open(), so each one gets a window opened under his own rights.
TEST_F(PettyReceiptsTest, TheBalanceShowsOnlyWithItsRight)
{
    db.exec("UPDATE userrights SET Operator3 = 1 WHERE RightID = 242");
    for (const int user : {1, 4}) {
        SCOPED_TRACE(user);
        ctx.AppUser = user;
        open();
        clickInto("BankCode");
        type("10001001");
        EXPECT_EQ(get("CBBalance")->isVisible(), user == 1);
        EXPECT_EQ(get<QLabel>("BalLbl_1")->isVisible(), user == 1);
        EXPECT_EQ(box("BankAcc"), "Cash in Hand");
    }
}

// "Print" saves, then the print timer shows the note of the stored voucher with its cheque and
// prepares a new voucher.
TEST_F(PettyReceiptsTest, PrintSavesThenTheTimerPrintsTheNote)
{
    open();
    clickInto("BankCode");
    type("11001001");
    clickInto("ChqNo");
    type("Q-9");
    clickInto("ChqBank");
    type("Metro Bank");
    typeLine(0, "40001009", "75.5");
    click("PrintBill_0");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // The click has saved the voucher but printed nothing yet. Until the timer fires, the save
    // button stays disabled.
    ASSERT_TRUE(w->printTimer()->isArmed());
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());

    // The recorder is in place before the timer is fired by hand, so the preview is caught without
    // waiting for the delay.
    PreviewRecorder previews;
    w->printTimer()->fire();
    ASSERT_EQ(previews.documents.size(), 1);
    // value(0) returns a copy, or an empty page if there is none; the const reference keeps that
    // copy alive to the end of the test.
    const Print::Page& page = previews.documents[0].pages.value(0);
    ASSERT_TRUE(page.find("VLabel"));
    EXPECT_EQ(page.find("VLabel")->text, "RECEIPT NOTE");
    EXPECT_EQ(page.find("Text5")->text, "Q-9");
    EXPECT_EQ(page.find("Text9")->text, "Metro Bank");
    EXPECT_EQ(page.find("Text13")->text, "75.50");
    EXPECT_EQ(ctx.DocType, 39);
    // After printing, the stored voucher is no longer held in the context and the window is ready
    // for number 2, with the cheque's bank cleared and saving enabled again.
    EXPECT_FALSE(ctx.VoucherRst);
    EXPECT_TRUE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(box("ChqBank"), "");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

// The amount cell takes any number of at most 14 characters; a cleared or unreadable amount
// keeps the one it had. The total follows each line, a negative one included.
TEST_F(PettyReceiptsTest, TheAmountCellAndTheTotal)
{
    open();
    typeLine(0, "40001009", "100");
    // The cases build on each other, since a refused entry keeps what the cell held before: the
    // first three leave 100. The amount 123456789012.50 has 15 characters and is refused whole,
    // not cut to 14, while 12345678901.50 has exactly 14 and is taken.
    const struct
    {
        const char* typed;
        double held;
        const char* total;
    } cases[] = {
        {"", 100, "100.00"},
        {"12x", 100, "100.00"},
        {"123456789012.50", 100, "100.00"},
        {"12345678901.50", 12345678901.5, "12345678901.50"},
        {"-5", -5, "-5.00"},
        {"0", 0, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(0, W::Amount);
        // F2 opens the editor on the present amount, and selecting and deleting it makes the empty
        // case a cleared cell rather than an untouched one.
        press(Qt::Key_F2);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        type(QString::fromLatin1(c.typed));
        press(Qt::Key_Return);
        EXPECT_EQ(cell(0, W::Amount).toDouble(), c.held);
        EXPECT_EQ(box("TAmt"), c.total);
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // The last case left 0 in the first line, so the total is 0 - 5.25 = -5.25, and the words
    // carry the sign as "minus".
    typeLine(1, "60001010", "-5.25");
    EXPECT_EQ(box("TAmt"), "-5.25");
    EXPECT_EQ(get<QLabel>("AmtWords")->text(), "Dollars minus five and 25/100 only.");
}
