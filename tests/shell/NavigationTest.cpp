/*
 * Opens the dashboard window on a test database and works its links, search box, date buttons and
 * notes as a user would. Instead of a main window, ctx.Host points to a recorder that says which
 * windows exist and notes which are asked for, so a link is judged by the name it requests. Login,
 * host and database rows are set up before the window is opened. The daily figures are recomputed
 * by firing the window's timer by hand, so no test waits for it.
 */
#include "shell/Navigation.h"

#include "print/Format.h"
#include "shell/WindowHost.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"
#include "ui/OneShotTimer.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Stands in for the main window: knows which windows exist and records what is brought up.
class RecordingHost : public WindowHost
{
public:
    // Returns null because no window is made; the names pile up in the order asked for until a
    // test clears them.
    QWidget* bringUp(const QString& windowName) override
    {
        broughtUp << windowName;
        return nullptr;
    }
    bool isRegistered(const QString& windowName) const override { return registered.contains(windowName); }

    QSet<QString> registered;
    QStringList broughtUp;
};

// The sixteen windows of Links plus SearchItem and HelpForm. Registering them all makes each link
// active unless a test narrows the set.
const QStringList AllTargets = {
    "PurchaseBillsSimple", "DeliveryChallans", "SaleInvoicesSimple", "CashPayments",   "BankPayments",
    "CashReceipts",        "BankReceipts",     "PurchaseReport",     "VendorBalances", "SaleReport",
    "CustomerBalances",    "InventoryLedgers", "InventoryBalances",  "AccLedgers",     "AccBalances",
    "InvBelowReorder",     "SearchItem",       "HelpForm",
};

class NavigationTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        for (const QString& name : AllTargets)
            host.registered.insert(name);
        ctx.Host = &host;
        db.exec(
            "INSERT INTO users (UserID, UserName, Password, Notes) VALUES (2, 'Clerk', '', 'clerk notes')");
    }

    void TearDown() override
    {
        // The window is built on ctx and clears ctx.TodayTimer when it goes, so it is destroyed
        // before the base fixture is torn down.
        nav.reset();
        DbFixture::TearDown();
    }

    // Call again after loginAs or a change of host. The old window is destroyed first: by
    // assignment alone the new one would be built while the old still lived, and the old one's
    // end, which clears ctx.TodayTimer, would come after the new one had set it.
    Navigation& open()
    {
        nav.reset();
        nav = std::make_unique<Navigation>(ctx);
        nav->show();
        return *nav;
    }

    template <typename T> T* control(const char* name) const
    {
        return namedChild<T>(nav.get(), QString::fromUtf8(name));
    }

    QString figure(const char* name) const { return control<QLabel>(name)->text(); }

    // A control may be a button or another widget such as a label. click() does nothing on a
    // disabled button, and a disabled widget does not act on a mouse click, so the same helper
    // also proves that a link is inactive.
    void click(const char* name) const
    {
        QWidget* w = control<QWidget>(name);
        if (auto* button = qobject_cast<QPushButton*>(w))
            button->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    // Adds a transaction under ctx.FYID that is not cancelled. Raising number first gives each one
    // its own DocNo, starting at 1; SLbl is where the tests expect the amount.
    void sale(const QDate& date, double amount)
    {
        db.insert("Transactions", {"DocNo", "TranDate", "TranType", "tramount", "FYID", "Cancel"},
                  {++number, date.toString(Qt::ISODate), 32, amount, ctx.FYID, 0});
    }
    qint64 number = 0; // each sale its own

    RecordingHost host;
    std::unique_ptr<Navigation> nav;
};

struct LinkCase
{
    const char* name;
    const char* caption;
    int right;
    const char* window;
};

const LinkCase Links[] = {
    {"RecordNew_0", "Purchase", 57, "PurchaseBillsSimple"},
    {"RecordNew_5", "Delivery Challan", 90, "DeliveryChallans"},
    {"RecordNew_10", "Sale Invoice", 93, "SaleInvoicesSimple"},
    {"RecordNew_2", "Cash Payment", 68, "CashPayments"},
    {"RecordNew_8", "Bank Payment", 64, "BankPayments"},
    {"RecordNew_7", "Cash Receipt", 106, "CashReceipts"},
    {"RecordNew_9", "Bank Receipt", 102, "BankReceipts"},
    {"ViewRep_0", "Purchase Report", 192, "PurchaseReport"},
    {"ViewRep_2", "Vendors' Balances", 246, "VendorBalances"},
    {"ViewRep_3", "Sale Report", 212, "SaleReport"},
    {"ViewRep_5", "Customers' Balances", 244, "CustomerBalances"},
    {"ViewRep_6", "Inventory Ledgers", 232, "InventoryLedgers"},
    {"ViewRep_7", "Inventory Balances", 236, "InventoryBalances"},
    {"ViewRep_8", "Accounts' Ledgers", 240, "AccLedgers"},
    {"ViewRep_10", "Trial Balance", 248, "AccBalances"},
    {"ReorderBttn", "Click Here to View", 188, "InvBelowReorder"},
};

TEST_F(NavigationTest, LinksRunTheirRightsCheckThenBringTheirWindowUp)
{
    for (const LinkCase& l : Links) {
        SCOPED_TRACE(l.name);
        // The expected text comes from the table itself: the fixed start plus the RightType of
        // this right.
        const QString denial =
            QStringLiteral("You do not have access to ") +
            db.scalar("SELECT RightType FROM userrights WHERE RightID = ?", {l.right}).toString();
        // A 1 in Operator1 denies. Only the right under test is set, so a link that checked
        // another right would let the operator through and fail here.
        db.exec("UPDATE userrights SET Operator1 = 0");
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {l.right});

        // Denied to the operator: the message and nothing else.
        loginAs(2);
        open();
        // Read as a property, since labels and buttons both have a text but QWidget does not.
        EXPECT_EQ(control<QWidget>(l.name)->property("text").toString(), QString::fromUtf8(l.caption));
        host.broughtUp.clear();
        msgs.clear();
        click(l.name);
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
        EXPECT_EQ(msgs.texts(), QStringList{denial});
        EXPECT_TRUE(host.broughtUp.isEmpty());

        // The administrator always passes.
        loginAs(1);
        open();
        msgs.clear();
        click(l.name);
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_EQ(host.broughtUp, QStringList{QString::fromUtf8(l.window)});
    }
    // An operator whose cell is not ticked gets the window too.
    db.exec("UPDATE userrights SET Operator1 = 0");
    loginAs(2);
    open();
    host.broughtUp.clear();
    click("RecordNew_10");
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
}

TEST_F(NavigationTest, LinksToWindowsNotBuiltYetAreInactive)
{
    // Neither SearchItem nor HelpForm is in this set, which is why the search box and the help
    // link are off below.
    host.registered = {"SaleInvoicesSimple", "AccLedgers"};
    open();
    for (const LinkCase& l : Links) {
        const bool registered = host.registered.contains(QString::fromUtf8(l.window));
        EXPECT_EQ(control<QWidget>(l.name)->isEnabled(), registered) << l.name;
        click(l.name);
    }
    // Every link was clicked, so this shows that the fourteen inactive ones asked for nothing; the
    // order is that of Links.
    EXPECT_EQ(host.broughtUp, (QStringList{"SaleInvoicesSimple", "AccLedgers"}));
    EXPECT_FALSE(control<QLineEdit>("SearchBox")->isEnabled());
    EXPECT_FALSE(control<QWidget>("Trouble_0")->isEnabled());
    EXPECT_TRUE(msgs.calls().isEmpty());

    // Without a main window nothing can be brought up at all.
    ctx.Host = nullptr;
    open();
    // Its window is still in host.registered, so only the null host can have turned it off.
    EXPECT_FALSE(control<QWidget>("RecordNew_10")->isEnabled());
    EXPECT_FALSE(control<QWidget>("ReorderBttn")->isEnabled());
}

TEST_F(NavigationTest, EnterInTheSearchBoxShowsTheItemSearchOnlyWithText)
{
    open();
    QLineEdit* box = control<QLineEdit>("SearchBox");
    EXPECT_EQ(box->maxLength(), 250);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(host.broughtUp.isEmpty()) << "Enter in an empty box does nothing";

    // The quote and the percent sign have a meaning in SQL, yet the text must stay as typed.
    QTest::keyClicks(box, "O'Brien 50%");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(host.broughtUp, QStringList{"SearchItem"});
    EXPECT_EQ(box->text(), QStringLiteral("O'Brien 50%")) << "the box keeps its text";
    EXPECT_TRUE(msgs.calls().isEmpty()) << "no rights check";
}

TEST_F(NavigationTest, TroubleshootingLinksChooseTheTopic)
{
    open();
    EXPECT_EQ(control<QLabel>("Trouble_2")->text(),
              QStringLiteral("How to move focus within controls of a form?"));
    EXPECT_EQ(control<QLabel>("Trouble_5")->text(),
              QStringLiteral("How and when should I take back-up of my data?"));
    for (int i = 0; i < 6; ++i) {
        host.broughtUp.clear();
        // No link here sets 0: Trouble_0 gives 1 and Trouble_5 gives 6. Resetting keeps the value
        // of the last round from passing.
        ctx.HelpID = 0;
        click(QStringLiteral("Trouble_%1").arg(i).toUtf8().constData());
        EXPECT_EQ(ctx.HelpID, i + 1);
        EXPECT_EQ(host.broughtUp, QStringList{"HelpForm"});
    }
}

TEST_F(NavigationTest, TodayTimerRecomputesTheFiguresAndReloadsTheItemList)
{
    Navigation& n = open();
    OneShotTimer* timer = n.findChild<OneShotTimer*>("TodayTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(ctx.TodayTimer, timer);
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isArmed()) << "armed when the window loads";

    // Until the first computation.
    EXPECT_EQ(figure("SLbl"), QStringLiteral("NIL"));
    EXPECT_EQ(figure("V4Lbl"), QStringLiteral("NIL"));
    EXPECT_EQ(figure("BelowLbl"), QStringLiteral("0"));

    sale(QDate::currentDate(), 1500);
    db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, \"Status\", CatID, SubCatID) "
            "VALUES ('Service0001', 'Late item', 1, 0, 'Service', 'Service01')");
    // Runs the work at once instead of waiting the 2000 ms. The sale and the item were added after
    // the window opened and showed NIL, so the new figures come from this run.
    timer->fire();
    EXPECT_FALSE(timer->isArmed());
    EXPECT_EQ(figure("SLbl"), QStringLiteral("Rs. 1,500"));
    // Before the first run the label reads 0 without the word, so this shows that a computation
    // took place.
    EXPECT_EQ(figure("BelowLbl"), QStringLiteral("0 Items"));
    ASSERT_TRUE(ctx.InvListRst.isOpen());
    EXPECT_GE(ctx.InvListRst.indexOf("ItemCode", "Service0001"), 0);

    // Armed by another window, it runs once more and picks up what changed.
    sale(QDate::currentDate(), 500);
    AppContext::arm(ctx.TodayTimer);
    // Arming twice still leaves one run: a single fire() ends with the timer off. The total is the
    // earlier 1,500 plus the new 500.
    AppContext::arm(ctx.TodayTimer);
    timer->fire();
    EXPECT_EQ(figure("SLbl"), QStringLiteral("Rs. 2,000"));
    EXPECT_FALSE(timer->isArmed());
    EXPECT_TRUE(msgs.calls().isEmpty());

    nav.reset();
    EXPECT_EQ(ctx.TodayTimer, nullptr) << "no timer outlives its window";
}

TEST_F(NavigationTest, DashboardDateSteps)
{
    const QDate today = QDate::currentDate();
    // Dated tomorrow, so SLbl shows an amount on that day only and tells which date the figures
    // belong to.
    sale(today.addDays(1), 300);
    Navigation& n = open();
    EXPECT_EQ(control<QLabel>("DtLbl")->text(), Format::date(today, Format::HeadingDate));
    QDateEdit* picker = control<QDateEdit>("PositionDt");
    EXPECT_EQ(picker->date(), today);
    EXPECT_EQ(n.dashboardDate(), today);
    EXPECT_EQ(picker->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(2030, 12, 31));

    click("NextBttn");
    EXPECT_EQ(n.dashboardDate(), today.addDays(1));
    EXPECT_EQ(figure("SLbl"), QStringLiteral("Rs. 300")) << "refreshed at once";
    EXPECT_EQ(control<QLabel>("DtLbl")->text(), Format::date(today, Format::HeadingDate));
    click("PrevBttn");
    // From tomorrow, two steps back lead past today to yesterday.
    click("PrevBttn");
    EXPECT_EQ(n.dashboardDate(), today.addDays(-1));
    EXPECT_EQ(figure("SLbl"), QStringLiteral("NIL"));

    picker->setDate(today.addDays(1));
    EXPECT_EQ(n.dashboardDate(), today.addDays(1));
    EXPECT_EQ(figure("SLbl"), QStringLiteral("Rs. 300"));

    // The ends of the range hold.
    picker->setDate(QDate(2030, 12, 31));
    // One more step would be 1 January 2031, past the maximum, so the date stays.
    click("NextBttn");
    EXPECT_EQ(n.dashboardDate(), QDate(2030, 12, 31));
    picker->setDate(QDate(2000, 1, 1));
    click("PrevBttn");
    EXPECT_EQ(n.dashboardDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(NavigationTest, CaptionBusinessNameAndNotesOfTheUser)
{
    db.exec("UPDATE users SET Notes = 'admin notes' WHERE UserID = 1");
    open();
    EXPECT_EQ(nav->windowTitle(), QStringLiteral("Welcome ") + ctx.UName);
    EXPECT_FALSE(ctx.UName.isEmpty());
    EXPECT_EQ(control<QLineEdit>("CoTxt")->text(), ctx.BizName);
    EXPECT_TRUE(control<QLineEdit>("CoTxt")->isReadOnly());

    QPlainTextEdit* notes = control<QPlainTextEdit>("NotesTxt");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("admin notes"));
    // The line break and the apostrophes must survive the round trip through the database.
    notes->setPlainText("call the bank\nabout O'Brien's cheque");
    click("SaveBttn");
    EXPECT_EQ(db.scalar("SELECT Notes FROM users WHERE UserID = 1").toString(),
              QStringLiteral("call the bank\nabout O'Brien's cheque"));
    notes->setPlainText("not kept");
    click("CancelBttn");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("call the bank\nabout O'Brien's cheque"));

    notes->clear();
    click("SaveBttn");
    // toString() gives an empty string for NULL as well, so only isNull() tells the two apart.
    EXPECT_FALSE(db.scalar("SELECT Notes FROM users WHERE UserID = 1").isNull()) << "empty, not NULL";

    // Each user keeps only their own.
    loginAs(2);
    open();
    EXPECT_EQ(control<QPlainTextEdit>("NotesTxt")->toPlainText(), QStringLiteral("clerk notes"));
    // Opening the clerk's window must leave the administrator's notes at the empty text saved
    // above.
    EXPECT_EQ(db.scalar("SELECT Notes FROM users WHERE UserID = 1").toString(), QString());
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
