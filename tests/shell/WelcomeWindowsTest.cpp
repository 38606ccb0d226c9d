/*
 * Opens the main window with the real welcome windows and checks the Navigation window in its MDI
 * area. It is loaded for each user but visible only to those allowed to see it, and a one-shot
 * timer that the context points to refreshes its figures. The open method logs a user in and
 * builds a new Parent, and welcome looks the window up afresh at each call, because it can be
 * closed and replaced during a test.
 */
#include "shell/HelpForm.h"
#include "shell/Navigation.h"
#include "shell/Parent.h"
#include "support/DbFixture.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <memory>

// Declared here by hand, so the signature must stay the same as the definition's or the test will
// not link.
void registerWelcomeWindows(WindowRegistry& registry);

namespace {

// The main window with the real welcome windows and a stand-in item search.
class WelcomeWindowsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        registerWelcomeWindows(registry);
        // The item search reads the welcome window's search box while it loads.
        registry.add("SearchItem", WindowRegistry::Kind::Modal,
                     [this](AppContext&, QWidget* parent) -> QWidget* {
                         // Runs while the search is being opened and follows the path from the
                         // main window to the search box. A missing link is recorded as "<no
                         // box>", so the test fails on the comparison and not on a null pointer.
                         QWidget* navigation = parent ? parent->findChild<QWidget*>("Navigation") : nullptr;
                         auto* box = navigation ? navigation->findChild<QLineEdit*>("SearchBox") : nullptr;
                         searched << (box ? box->text() : QStringLiteral("<no box>"));
                         auto* d = new QDialog(parent);
                         // A modal dialog would hold the test in its own event loop; the zero
                         // timer accepts it as soon as that loop runs.
                         QTimer::singleShot(0, d, &QDialog::accept);
                         return d;
                     });
        db.exec("INSERT INTO users (UserID, UserName, Password, Notes) VALUES (2, 'Clerk', '', '')");
    }

    void TearDown() override
    {
        // The main window was built on the fixture's context, so it has to go before the base
        // class tears that down.
        parent.reset();
        DbFixture::TearDown();
    }

    Parent& open(int user)
    {
        // Closes the previous main window before the login changes, so no open window sees its
        // user switch.
        parent.reset();
        loginAs(user);
        parent = std::make_unique<Parent>(ctx, registry);
        // Replaces the real screen width with a fixed one, so the result does not depend on the
        // machine running the test.
        parent->setScreenWidthTwips([] { return Parent::MinScreenWidthTwips; });
        QString error;
        EXPECT_TRUE(parent->load(&error)) << error.toStdString();
        parent->show();
        return *parent;
    }

    QMdiSubWindow* welcomeFrame() const
    {
        for (QMdiSubWindow* sw : parent->mdiArea()->subWindowList())
            if (qobject_cast<Navigation*>(sw->widget()))
                return sw;
        return nullptr;
    }

    Navigation* welcome() const
    {
        QMdiSubWindow* sw = welcomeFrame();
        // A static_cast is enough because welcomeFrame has already tested the type.
        return sw ? static_cast<Navigation*>(sw->widget()) : nullptr;
    }

    WindowRegistry registry;
    QStringList searched;
    // Declared after the registry, because members are destroyed in reverse order and the window
    // must go first.
    std::unique_ptr<Parent> parent;
};

TEST_F(WelcomeWindowsTest, LoadedWithTheMainWindowVisibleOnlyWhenAllowed)
{
    // Operator1 belongs to user id 2, so this hides the welcome window from the clerk and not from
    // the administrator.
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 2");
    db.exec("INSERT INTO Transactions (DocNo, TranDate, TranType, tramount, FYID, \"Cancel\") "
            "VALUES (1, ?, 32, 750, ?, 0)",
            {QDate::currentDate().toString(Qt::ISODate), ctx.FYID});

    struct Case
    {
        int user;
        bool visible;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.user);
        Parent& p = open(c.user);
        EXPECT_EQ(p.context().AppWelcome, c.visible);
        ASSERT_NE(welcome(), nullptr) << "loaded either way";
        EXPECT_EQ(welcomeFrame()->isVisible(), c.visible);
        EXPECT_EQ(p.mdiArea()->subWindowList().size(), 1);

        // Its refresh works whether or not it is seen.
        AppContext& c2 = p.context();
        // The second case builds a new window, so the context must point to that window's timer
        // and not to the one just destroyed.
        ASSERT_EQ(c2.TodayTimer, welcome()->todayTimer());
        EXPECT_TRUE(c2.TodayTimer->isArmed());
        // Firing by hand computes the figures at once without waiting; today's single sale of 750
        // gives "Rs. 750".
        c2.TodayTimer->fire();
        EXPECT_EQ(welcome()->findChild<QLabel*>("SLbl")->text(), QStringLiteral("Rs. 750"));
        EXPECT_TRUE(c2.InvListRst.isOpen());
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(WelcomeWindowsTest, TheItemSearchReadsTheSearchBox)
{
    open(1);
    Navigation* n = welcome();
    ASSERT_NE(n, nullptr);
    QLineEdit* box = n->findChild<QLineEdit*>("SearchBox");
    ASSERT_TRUE(box->isEnabled());
    QTest::keyClicks(box, "50% O'Brien");
    QTest::keyClick(box, Qt::Key_Return);
    // One entry means that Return opened the search once, and that the typed text was already
    // readable while it loaded.
    EXPECT_EQ(searched, QStringList{"50% O'Brien"});
    EXPECT_EQ(box->text(), QStringLiteral("50% O'Brien"));
}

TEST_F(WelcomeWindowsTest, TroubleshootingLinkShowsItsTopic)
{
    open(1);
    // Filled inside the timer's function while the help window is up. That timer must be set
    // before the click, which does not return until the window closes.
    QString heading, title;
    // The help window is modal: look at it once it is up, then close it.
    QTimer::singleShot(0, [&] {
        // If no help window is up, both texts stay empty and the checks below fail.
        auto* form = qobject_cast<HelpForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        title = form->windowTitle();
        heading = form->findChild<QLabel*>("HeadingLbl")->text();
        form->reject();
    });
    QTest::mouseClick(welcome()->findChild<QWidget*>("Trouble_3"), Qt::LeftButton);
    EXPECT_EQ(parent->context().HelpID, 4);
    EXPECT_EQ(title, QStringLiteral("Troubleshooting"));
    EXPECT_EQ(heading, db.scalar("SELECT Heading FROM helpindex WHERE ID = 4").toString());
    // Two empty texts would be equal, so a missing topic would otherwise pass the comparison
    // above.
    EXPECT_FALSE(heading.isEmpty());
}

TEST_F(WelcomeWindowsTest, ArmingTheRefreshOfAClosedWelcomeWindowBringsItBack)
{
    Parent& p = open(1);
    AppContext& c = p.context();
    Navigation* first = welcome();
    ASSERT_NE(first, nullptr);
    welcomeFrame()->close();
    // The closed window is removed by a deferred delete, which processEvents alone leaves waiting
    // while no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(welcome(), nullptr);

    // A document window closing arms the refresh.
    ASSERT_NE(c.TodayTimer, nullptr);
    AppContext::arm(c.TodayTimer);
    // Firing loads a new welcome window and moves the context's pointer to that window's timer.
    // The earlier window is deleted by now, so the new one is looked up through welcome.
    c.TodayTimer->fire();
    ASSERT_NE(welcome(), nullptr);
    EXPECT_TRUE(welcomeFrame()->isVisible());
    EXPECT_EQ(c.TodayTimer, welcome()->todayTimer());
    EXPECT_TRUE(c.TodayTimer->isArmed()) << "the loaded window computes its figures shortly";
    EXPECT_EQ(p.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
