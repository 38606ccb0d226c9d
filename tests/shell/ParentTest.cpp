/*
 * Drives the main window through its menus, its calls and its close, and checks the windows,
 * messages, timers and connection that result. The fixture registers small windows whose factories
 * log their names, replaces the screen width and the back-up launcher with its own functions, and
 * opens the window for a chosen user. A test usually sets rights in the database first, then opens
 * the window, then reads back the logged names, the messages and the context. That order matters
 * where a right is read during the load. Calling open again replaces the earlier window, so a
 * reference from the previous call must not be used afterwards.
 */
#include "shell/Parent.h"

#include "shell/MenuMap.h"
#include "support/DbFixture.h"
#include "ui/OneShotTimer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

class ParentTest : public DbFixture
{
protected:
    // The base fixture comes first, then the registrations, which only store factories: no window
    // is built until the main window asks for it. The names matter, because a menu entry whose
    // window is not registered is disabled.
    void SetUp() override
    {
        DbFixture::SetUp();
        addChild(QStringLiteral("SaleInvoicesSimple"));
        addChild(QStringLiteral("Navigation"));
        for (const char* name : {"ModifyAccounts", "ModifyCustomers", "ModifySuppliers", "ModifyBanks",
                                 "Password", "CompanyInfo"})
            addModal(QString::fromUtf8(name));
    }

    void addChild(const QString& name)
    {
        // The name is captured by value because the factory runs long after this call returns.
        // Each run appends to made, so made counts constructions, and bringing an existing window
        // to the front adds nothing.
        registry.add(name, WindowRegistry::Kind::Child,
                     [this, name](AppContext&, QWidget* parent) -> QWidget* {
                         made << name;
                         auto* w = new QWidget(parent);
                         w->setObjectName(name);
                         new QLineEdit(w); // holds the window's "state"
                         return w;
                     });
    }

    void addModal(const QString& name)
    {
        registry.add(name, WindowRegistry::Kind::Modal,
                     [this, name](AppContext&, QWidget* parent) -> QWidget* {
                         made << name;
                         auto* d = new QDialog(parent);
                         d->setObjectName(name);
                         // The dialog accepts itself on the first pass of the event loop, since
                         // nobody is there to close it and the call that shows a modal returns
                         // only after it has closed. Tying the timer to the dialog drops the call
                         // if the dialog goes first.
                         QTimer::singleShot(0, d, &QDialog::accept);
                         return d;
                     });
    }

    // The main window as the login leaves it: loaded and shown.
    Parent& open(int user, bool loadIt = true)
    {
        // The user is set before the window exists, so the load already sees it. On a second call
        // the new window is constructed before the assignment destroys the old one.
        ctx.AppUser = user;
        parent = std::make_unique<Parent>(ctx, registry);
        // A width equal to the minimum raises no warning, so the messages a test compares hold
        // only what its own steps caused.
        parent->setScreenWidthTwips([] { return Parent::MinScreenWidthTwips; });
        // The launcher reads launcherWorks at each call, not when it is installed, so a test can
        // change the outcome while the window is open. The attempt is logged even when it is
        // reported as failed.
        parent->setBackupLauncher([this](const QString& program) {
            launched << program;
            return launcherWorks;
        });
        if (loadIt) {
            QString error;
            // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
            // in a function that returns a reference.
            EXPECT_TRUE(parent->load(&error)) << error.toStdString();
        }
        parent->show();
        // Dropping the welcome window here lets tests compare made with exactly the windows they
        // opened themselves.
        made.removeAll(QStringLiteral("Navigation")); // loaded with the main window
        return *parent;
    }

    // Looks for the object name of the inner widget, not of the frame. Hidden windows are found
    // too, so a null result means the window is gone and not merely out of sight.
    QMdiSubWindow* subWindowOf(const QString& name) const
    {
        for (QMdiSubWindow* sw : parent->mdiArea()->subWindowList())
            if (sw->widget() && sw->widget()->objectName() == name)
                return sw;
        return nullptr;
    }

    // A 1 in the operator's column denies the right and a 0 allows it. Operators are numbered one
    // below their user: denyRight(93, 3) sets Operator3, which applies to open(4). The column name
    // is put into the text because SQL binds only values; the right's id is bound.
    void denyRight(int rightId, int op) const
    {
        db.exec(QStringLiteral("UPDATE userrights SET Operator%1=1 WHERE RightID=?").arg(op), {rightId});
    }

    // Declared before parent, as are the two lists, so all three outlive the window whose
    // callbacks and factories use them.
    WindowRegistry registry;
    QStringList made;
    QStringList launched;
    bool launcherWorks = true;
    // Members are destroyed in reverse order, so the window goes first.
    std::unique_ptr<Parent> parent;
};

TEST_F(ParentTest, MenusAreBuiltFromTheMapAndFollowTheRegistry)
{
    // The load is skipped, so the menus and their enabled state have to be in place without it.
    Parent& p = open(1, false);
    // Every entry of the map has its action, named after array and index, with its caption.
    for (const MenuMap::Menu& m : MenuMap::menus())
        for (const MenuMap::Entry& e : m.entries) {
            // The lookup by object name and the one by array and index must give the same action.
            // The ASSERT stops before a null action is dereferenced.
            QAction* a = p.findChild<QAction*>(MenuMap::actionName(m.array, e.index));
            ASSERT_NE(a, nullptr) << MenuMap::actionName(m.array, e.index).toStdString();
            EXPECT_EQ(a, p.menuAction(m.array, e.index));
            EXPECT_EQ(a->isSeparator(), e.isSeparator());
            if (!e.isSeparator())
                EXPECT_EQ(a->text(), e.caption);
        }

    const std::pair<const char*, const char*> tops[] = {
        {"General", "&Administration"},
        {"Main", "&Maintain"},
        {"PurchaseMod", "&Purchases"},
        {"SaleMod", "&Sales"},
        {"AdjustmentMod", "Ad&justments"},
        {"Report", "&Reports"},
        {"Help", "A&bout"},
    };
    for (const auto& [name, caption] : tops) {
        QMenu* menu = p.findChild<QMenu*>(QString::fromUtf8(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(caption));
    }
    // The report submenus hang on their entries.
    EXPECT_EQ(p.menuAction("Reports", 60)->menu(), p.findChild<QMenu*>("PurReports"));
    EXPECT_EQ(p.menuAction("Reports", 100)->menu(), p.findChild<QMenu*>("SalReports"));
    EXPECT_TRUE(p.findChild<QMenu*>("SalReports")->actions().contains(p.menuAction("SalReports", 100)));

    // A doubled mark shows as one "&".
    EXPECT_EQ(p.menuAction("Reports", 210)->iconText(), QStringLiteral("Cash & Bank Balances"));

    struct Case
    {
        const char* array;
        int index;
        bool enabled;
    };
    // An entry is disabled only when it names a window that is not registered. Entries that need
    // no window, such as back-up and exit, stay enabled, and so does one that brings up nothing at
    // all.
    const Case cases[] = {
        {"SalMod", 55, true},      // registered child
        {"Maintain", 16, true},    // registered modal
        {"Gen", 10, true},         // the welcome window is registered here
        {"Gen", 70, true},         // Password
        {"Maintain", 40, false},   // ModifyInventory not built yet
        {"Reports", 210, false},   // CashBalances
        {"SalReports", 10, false}, // SaleReport
        {"Hlp", 10, false},        // About
        {"Gen", 100, true},        // "&Currency": nothing to bring up
        {"Gen", 120, true},        // back-up
        {"Gen", 140, true},        // exit
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.menuAction(c.array, c.index)->isEnabled(), c.enabled) << c.array << " " << c.index;
}

TEST_F(ParentTest, StatusBarAndTimersAfterLoad)
{
    Parent& p = open(1);
    EXPECT_EQ(p.statusBar()->objectName(), QStringLiteral("AppStatusBar"));
    EXPECT_EQ(p.statusBar()->findChildren<QLabel*>().size(), 3);
    EXPECT_EQ(p.yearPanel(), QStringLiteral("Financial Year"));
    p.setYearPanel(QStringLiteral("Financial Year Starting From  Jul 1, 2024  To  Jun 30, 2025"));
    EXPECT_EQ(p.statusBar()->findChild<QLabel*>("Panel2")->text(),
              QStringLiteral("Financial Year Starting From  Jul 1, 2024  To  Jun 30, 2025"));
    EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);

    AppContext& c = p.context();
    // The context must point at the window's own timer objects, since other code arms them through
    // the context.
    EXPECT_EQ(c.AccTimer, p.findChild<OneShotTimer*>("AccTimer"));
    EXPECT_EQ(c.InvTimer, p.findChild<OneShotTimer*>("InvTimer"));
    EXPECT_EQ(c.CostTimer, p.findChild<OneShotTimer*>("CostTimer"));
    EXPECT_EQ(c.AccTimer->interval(), 1000);
    EXPECT_EQ(c.InvTimer->interval(), 1000);
    EXPECT_EQ(c.CostTimer->interval(), 100);
    // The load arms the two list timers, so the lists fill soon after start. The cost timer stays
    // idle until something arms it.
    EXPECT_TRUE(c.AccTimer->isArmed());
    EXPECT_TRUE(c.InvTimer->isArmed());
    EXPECT_FALSE(c.CostTimer->isArmed());
    EXPECT_FALSE(c.ExitOpt);
    EXPECT_NE(c.AppConn, nullptr);
    EXPECT_NE(c.AppConn, &db) << "the main window opens its own connection";

    // Lists are empty until their timers run; two arms give one reload.
    EXPECT_FALSE(c.AccListRst.isOpen());
    // The load has already armed this timer, so this is the second arm. Calling fire directly runs
    // the handler without waiting out the interval.
    c.AccTimer->arm();
    c.AccTimer->fire();
    ASSERT_TRUE(c.AccListRst.isOpen());
    const int accounts = c.AccListRst.recordCount();
    EXPECT_GT(accounts, 0);
    // SQLite takes the bare columns of a MAX query from the row that holds the maximum, so the new
    // account gets a free code and the levels of an existing one.
    db.exec(QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) "
                           "SELECT MAX(AccCode) + 1, 'Late account', Level1ID, Level2ID FROM AccLevel3"));
    // The earlier fire used up the arming, so this one does nothing and the count stays the same
    // although a row was added. Only the arm and fire that follow bring it to accounts + 1.
    c.AccTimer->fire();
    EXPECT_EQ(c.AccListRst.recordCount(), accounts);
    c.AccTimer->arm();
    c.AccTimer->fire();
    EXPECT_EQ(c.AccListRst.recordCount(), accounts + 1);

    c.InvTimer->fire();
    EXPECT_TRUE(c.InvListRst.isOpen());
}

TEST_F(ParentTest, LoadFailsWithoutTheDataFile)
{
    // The folder is created but left empty, so what fails is the missing data file and not a
    // missing path. The window is built directly because open expects the load to succeed.
    ctx.ProgramDir = QDir(dir.path()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(ctx.ProgramDir);
    Parent p(ctx, registry);
    QString error;
    EXPECT_FALSE(p.load(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(p.context().AppConn, &db) << "the context keeps what it had";
}

TEST_F(ParentTest, ScreenWidthWarning)
{
    // The pair 15000 and 14999 pins the limit: the minimum itself passes and one twip less warns.
    // At 96 dots per inch a pixel is 15 twips, so 19200 stands for 1280 pixels and 12000 for 800.
    const std::pair<int, bool> cases[] = {{15000, false}, {14999, true}, {19200, false}, {12000, true}};
    for (const auto& [twips, warns] : cases) {
        SCOPED_TRACE(twips);
        msgs.clear();
        ctx.AppUser = 1;
        Parent p(ctx, registry);
        // Set before the load, because the load is what checks the width. open is not used here,
        // as it would fix the width at the minimum.
        p.setScreenWidthTwips([twips] { return twips; });
        ASSERT_TRUE(p.load());
        if (!warns) {
            EXPECT_TRUE(msgs.calls().isEmpty());
            continue;
        }
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Screen Display Resolution"));
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
        EXPECT_EQ(
            msgs.calls()[0].text,
            QStringLiteral("It has been detected that your screen resolution has been set lesser than the "
                           "minimum requirement for Brevora. The minimum screen display settings requirement "
                           "for this software is 1024 X 768 . Kindly reset your display settings for proper "
                           "visibility."));
        // The load went on.
        EXPECT_TRUE(p.context().AccTimer->isArmed());
    }
}

TEST_F(ParentTest, ChildWindowIsActivatedNotRecreated)
{
    Parent& p = open(1);
    QWidget* first = p.bringUp("SaleInvoicesSimple");
    ASSERT_NE(first, nullptr);
    // The typed text marks this very widget: a rebuilt window would come back with an empty field.
    first->findChild<QLineEdit*>()->setText("half-entered");
    p.bringUp("Navigation"); // another child in front

    QWidget* again = p.bringUp("SaleInvoicesSimple");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->findChild<QLineEdit*>()->text(), QStringLiteral("half-entered"));
    EXPECT_EQ(p.mdiArea()->activeSubWindow(), subWindowOf("SaleInvoicesSimple"));
    EXPECT_EQ(made.count("SaleInvoicesSimple"), 1);

    // Closing the frame ends the window for good, so the next request runs the factory again and
    // the half-entered text is gone.
    ASSERT_TRUE(subWindowOf("SaleInvoicesSimple")->close());
    QWidget* fresh = p.bringUp("SaleInvoicesSimple");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(made.count("SaleInvoicesSimple"), 2);
    EXPECT_TRUE(fresh->findChild<QLineEdit*>()->text().isEmpty());
    EXPECT_TRUE(fresh->isVisible());

    // A window closing itself (its own close button) goes away with its frame.
    fresh->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(subWindowOf("SaleInvoicesSimple"), nullptr);
    QWidget* third = p.bringUp("SaleInvoicesSimple");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(made.count("SaleInvoicesSimple"), 3);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(p.mdiArea()->subWindowList().size(), 2); // with the welcome window

    EXPECT_EQ(p.bringUp("CashBalances"), nullptr) << "not registered";
    // The pointer is null because the dialog has already been shown and accepted by the time the
    // call returns. The count of 1 proves that it was really built.
    EXPECT_EQ(p.bringUp("Password"), nullptr) << "a modal returns once it has closed";
    EXPECT_EQ(made.count("Password"), 1);
}

// A new child window opens at the top left of what the user sees of the area, within it, also
// while other windows are open and when the window would be larger; on a main window larger than
// its screen, within the part on the screen. A window brought up again stays where it was put.
TEST_F(ParentTest, ANewChildOpensWithinTheVisiblePartOfTheArea)
{
    // The last two sizes are large enough to exceed the area on common screens, so they test
    // shrinking as well as placing.
    const struct
    {
        const char* name;
        QSize preferred;
    } children[] = {
        {"Small", {300, 200}}, {"Middle", {500, 300}}, {"Wide", {1580, 760}}, {"Tall", {640, 1400}}};
    for (const auto& c : children) {
        const QSize preferred = c.preferred;
        registry.add(c.name, WindowRegistry::Kind::Child,
                     [preferred](AppContext&, QWidget* parent) -> QWidget* {
                         auto* w = new QWidget(parent);
                         auto* layout = new QVBoxLayout(w);
                         // The spacer gives the window its preferred size, while the Preferred
                         // policy still lets the layout go below it. A fixed size would keep the
                         // frame from being fitted into the area.
                         layout->addItem(new QSpacerItem(preferred.width(), preferred.height(),
                                                         QSizePolicy::Preferred, QSizePolicy::Preferred));
                         return w;
                     });
    }
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximized" : "larger than the screen");
        Parent& p = open(1);
        if (!maximized) {
            // The load leaves the window maximized, so that state is cleared before the geometry
            // is set. With 1920 by 1040 available, the window becomes 2420 by 1340 and part of its
            // area lies off the screen.
            p.setWindowState(Qt::WindowNoState);
            p.setGeometry(QRect(QPoint(0, 0), p.screen()->availableGeometry().size() + QSize(500, 300)));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
        const QRect screen = p.screen()->availableGeometry();
        QWidget* view = p.mdiArea()->viewport();
        for (const auto& c : children) {
            SCOPED_TRACE(c.name);
            // The call returns the inner widget; its parent is the frame, whose position is
            // relative to the viewport.
            QMdiSubWindow* sw = qobject_cast<QMdiSubWindow*>(p.bringUp(c.name)->parentWidget());
            ASSERT_TRUE(sw);
            EXPECT_TRUE(view->rect().contains(sw->geometry())) << "in the area";
            // Being inside the area is not enough when the main window is larger than the screen,
            // so the frame is also checked in global coordinates.
            EXPECT_TRUE(screen.contains(QRect(view->mapToGlobal(sw->pos()), sw->size()))) << "on the screen";
            EXPECT_EQ(sw->pos(), QPoint(0, 0));
        }
        QMdiSubWindow* moved = subWindowOf("Navigation");
        ASSERT_TRUE(moved);
        // Only a newly built window is placed at the top left. This one was made by the load, so
        // bringing it up again must leave it at 40, 30.
        moved->move(40, 30);
        p.bringUp("Navigation");
        EXPECT_EQ(moved->pos(), QPoint(40, 30));
        // Destroys this window before the next pass opens another in a different state.
        parent.reset();
    }
}

TEST_F(ParentTest, MenuEntriesRunTheRightsCheckFirst)
{
    denyRight(93, 3);
    // The expected text is built from the right's own row, so it follows the wording in the data.
    const QString denial = QStringLiteral("You do not have access to ") +
                           db.scalar("SELECT RightType FROM userrights WHERE RightID=93").toString();
    Parent& p = open(4); // operator 3
    p.menuAction("SalMod", 55)->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{denial});
    EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
    // The refusal comes before the factory runs, so a denied window is never even built.
    EXPECT_FALSE(made.contains("SaleInvoicesSimple"));

    msgs.clear();
    // This replaces the window that p refers to, so the rest of the test goes through parent.
    open(2); // operator 1 is allowed the same right
    parent->menuAction("SalMod", 55)->trigger();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(made.count("SaleInvoicesSimple"), 1);
    EXPECT_NE(subWindowOf("SaleInvoicesSimple"), nullptr);
}

TEST_F(ParentTest, OneRightBarsEveryEntryItGuards)
{
    denyRight(12, 1);
    const QString denial = QStringLiteral("You do not have access to ") +
                           db.scalar("SELECT RightType FROM userrights WHERE RightID=12").toString();
    Parent& p = open(2);
    // Four entries share right 12, so a single denied cell must give the same message four times
    // and build nothing.
    for (int index : {10, 12, 14, 16})
        p.menuClicked("Maintain", index);
    EXPECT_EQ(msgs.texts(), QStringList(4, denial));
    EXPECT_TRUE(made.isEmpty());

    // Another operator opens all four.
    msgs.clear();
    open(3);
    // User 3 is operator 2, whose cell was left alone, so the same four calls now succeed and made
    // lists the windows in the order of the calls.
    for (int index : {10, 12, 14, 16})
        parent->menuClicked("Maintain", index);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(made, (QStringList{"ModifyAccounts", "ModifyCustomers", "ModifySuppliers", "ModifyBanks"}));
}

TEST_F(ParentTest, AdministratorOnlyAndOpenEntries)
{
    Parent& p = open(5);
    p.menuClicked("Gen", 20);
    EXPECT_EQ(msgs.texts(), QStringList{"You do not have access to edit business details."});
    EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
    EXPECT_TRUE(made.isEmpty());

    // "&Passwords" is for every user; "&Currency" and "&Jobs" do nothing; unknown indexes do nothing.
    msgs.clear();
    // Only this call may leave a trace. The four after it must end silently, without a message, a
    // window or a close.
    p.menuClicked("Gen", 70);
    p.menuClicked("Gen", 100);
    p.menuClicked("Maintain", 150);
    p.menuClicked("Gen", 40);
    p.menuClicked("Gen", 33);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(made, QStringList{"Password"});
    EXPECT_TRUE(p.isVisible());

    // Cleared so that the list below shows only what the administrator's click builds; the
    // messages were already found empty.
    made.clear();
    open(1);
    parent->menuClicked("Gen", 20);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(made, QStringList{"CompanyInfo"});
}

TEST_F(ParentTest, WelcomeWindowFollowsTheWelcomeRight)
{
    // Set before the window opens, because the right is read once during the load and kept in the
    // context.
    denyRight(2, 4); // operator 4 = user 5
    Parent& p = open(5);
    EXPECT_FALSE(p.context().AppWelcome);
    ASSERT_NE(subWindowOf("Navigation"), nullptr) << "loaded though hidden";
    EXPECT_FALSE(subWindowOf("Navigation")->isVisible());
    p.menuClicked("Gen", 10);
    EXPECT_EQ(msgs.texts(), QStringList{"You do not have access to welcome screen."});
    EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
    EXPECT_FALSE(subWindowOf("Navigation")->isVisible());

    // Read once at load: allowing it now changes nothing until the next run.
    db.exec("UPDATE userrights SET Operator4=0 WHERE RightID=2");
    msgs.clear();
    p.menuClicked("Gen", 10);
    // The message comes up again although the cell now allows it, because the click goes by the
    // value kept from the load.
    EXPECT_EQ(msgs.calls().size(), 1);

    // User 6 is operator 5, whose cell this test never touches.
    for (int user : {1, 6}) { // the administrator; an operator with an allowed cell
        SCOPED_TRACE(user);
        msgs.clear();
        open(user);
        EXPECT_TRUE(parent->context().AppWelcome);
        ASSERT_NE(subWindowOf("Navigation"), nullptr);
        EXPECT_TRUE(subWindowOf("Navigation")->isVisible());
        // Closed, then reopened through its entry.
        subWindowOf("Navigation")->close();
        EXPECT_EQ(subWindowOf("Navigation"), nullptr);
        parent->menuClicked("Gen", 10);
        ASSERT_NE(subWindowOf("Navigation"), nullptr);
        EXPECT_TRUE(subWindowOf("Navigation")->isVisible());
        EXPECT_TRUE(msgs.calls().isEmpty());
    }
}

TEST_F(ParentTest, LoadsWithoutAWelcomeWindowToShow)
{
    // With an empty registry the load finds no welcome window to build, and that must not make it
    // fail.
    WindowRegistry bare;
    Parent p(ctx, bare);
    p.setScreenWidthTwips([] { return 20000; });
    ASSERT_TRUE(p.load());
    EXPECT_TRUE(p.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(p.menuAction("Gen", 10)->isEnabled());
}

TEST_F(ParentTest, ClosingAsksAboutTheBackUp)
{
    // launches counts attempts and not successes, so the failed start also expects 1. messages
    // lists the expected texts in order.
    struct Case
    {
        const char* name;
        Msg::Answer answer;
        bool launcherWorks;
        bool closes;
        QStringList messages;
        int launches;
    };
    const QString question = QStringLiteral("Do you want to save back-up of your data?");
    const QString cannotStart = QStringLiteral("The back-up program could not be started.");
    // Only Cancel keeps the window open. After Yes it closes even when the back-up program does
    // not start, with a second message to say so.
    const Case cases[] = {
        {"cancel", Msg::Answer::Cancel, true, false, {question}, 0},
        {"no", Msg::Answer::No, true, true, {question}, 0},
        {"yes, started", Msg::Answer::Yes, true, true, {question}, 1},
        {"yes, not started", Msg::Answer::Yes, false, false, {question, cannotStart}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        launched.clear();
        launcherWorks = c.launcherWorks;
        Parent& p = open(1);
        QWidget* child = p.bringUp("SaleInvoicesSimple");
        child->findChild<QLineEdit*>()->setText("unsaved");
        // The answer is put in place before the close, because the question is asked and answered
        // inside that call.
        msgs.answer(c.answer);

        p.close();

        EXPECT_EQ(msgs.texts(), c.messages);
        ASSERT_FALSE(msgs.calls().isEmpty());
        EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Back-Up Confirmation"));
        EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::YesNoCancel);
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::None);
        if (msgs.calls().size() > 1) {
            EXPECT_EQ(msgs.calls()[1].title, QStringLiteral("Back-Up Confirmation"));
            EXPECT_EQ(msgs.calls()[1].icon, Msg::Icon::Information);
        }
        EXPECT_EQ(launched.size(), c.launches);
        for (const QString& program : launched)
            EXPECT_EQ(program, QDir(dir.path()).absoluteFilePath("Back-Up Utility.exe"));
        // ExitOpt stays false on this way out, whatever the answer; only the menu's back-up entry
        // sets it.
        EXPECT_FALSE(p.context().ExitOpt);
        EXPECT_EQ(p.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_TRUE(p.mdiArea()->subWindowList().isEmpty()) << "children close first";
            // Closing hides the main window but does not destroy it, since the fixture owns it, so
            // its context can still be read. The connection must be gone and the list timer idle.
            EXPECT_EQ(p.context().AppConn, nullptr);
            EXPECT_FALSE(p.context().AccTimer->isArmed());
        } else {
            // Everything stays as it was, unsaved input included.
            ASSERT_NE(subWindowOf("SaleInvoicesSimple"), nullptr);
            EXPECT_EQ(subWindowOf("SaleInvoicesSimple")->widget()->findChild<QLineEdit*>()->text(),
                      QStringLiteral("unsaved"));
            ASSERT_NE(p.context().AppConn, nullptr);
            EXPECT_TRUE(p.context().AppConn->isOpen());
        }
    }
}

TEST_F(ParentTest, ExitEntryClosesThroughTheQuestion)
{
    Parent& p = open(3);
    // The exit entry has to go through the same question as a plain close, so Cancel keeps the
    // window open and No lets it go.
    msgs.answer(Msg::Answer::Cancel);
    p.menuAction("Gen", 140)->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"Do you want to save back-up of your data?"});
    EXPECT_TRUE(p.isVisible());

    msgs.clear();
    msgs.answer(Msg::Answer::No);
    p.menuAction("Gen", 140)->trigger();
    EXPECT_FALSE(p.isVisible());
}

TEST_F(ParentTest, BackUpEntryClosesWithoutTheQuestionOnlyWhenTheProgramStarts)
{
    // Fails to start: told so, stays open, and a later close still asks.
    launcherWorks = false;
    Parent& p = open(7);
    p.bringUp("SaleInvoicesSimple");
    p.menuAction("Gen", 120)->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"The back-up program could not be started."});
    EXPECT_EQ(msgs.titles(), QStringList{"Back-Up Confirmation"});
    EXPECT_EQ(launched.size(), 1);
    // If the failed start had set this flag, the later close would skip its question.
    EXPECT_FALSE(p.context().ExitOpt);
    EXPECT_TRUE(p.isVisible());
    msgs.clear();
    msgs.answer(Msg::Answer::Cancel);
    p.close();
    EXPECT_EQ(msgs.texts(), QStringList{"Do you want to save back-up of your data?"});
    EXPECT_TRUE(p.isVisible());

    // Starts: no question, everything closes.
    launcherWorks = true;
    msgs.clear();
    p.menuAction("Gen", 120)->trigger();
    EXPECT_TRUE(msgs.calls().isEmpty());
    // The count includes the failed attempt from the first half.
    EXPECT_EQ(launched.size(), 2);
    EXPECT_TRUE(p.context().ExitOpt);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(p.context().AppConn, nullptr);
}

TEST_F(ParentTest, CostTimerReportsADatabaseErrorAndStops)
{
    // Every cost update fails, seen by the main window's own connection too.
    db.exec(
        "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, ValuationType, \"Status\", CatID, SubCatID) "
        "VALUES ('X1', 'Widget', 1, 1, 0, 'Other', 'Other01')");
    // The insert returns the new key, which ties the stock movement below to this transaction. The
    // date is the first day of the financial year, so it falls inside it.
    const qint64 doc = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                 {1, ctx.FYStart.toString(Qt::ISODate), 22, ctx.FYID, 0});
    db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "ItemValue"}, {doc, 1, "X1", 5, 50});
    // The trigger blocks updates only, and its text 'locked' is what the message is searched for
    // below.
    db.exec("CREATE TRIGGER NoCosts BEFORE UPDATE ON StockLevel3 BEGIN SELECT RAISE(ABORT, 'locked'); END");

    Parent& p = open(1);
    p.context().CostTimer->arm();
    p.context().CostTimer->fire();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(msgs.calls()[0].text.contains("locked"));
    // The timer must not arm itself again after an error, or the same message would keep coming
    // back at every interval.
    EXPECT_FALSE(p.context().CostTimer->isArmed());
}

} // namespace
