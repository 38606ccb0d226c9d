/*
 * Runs the main window: it builds menus, status bar and timers, opens other windows inside its
 * area or as modal ones, and controls how the program closes. The window owns both the context and
 * the database connection, and the windows it creates receive that same context. Construction
 * comes first, then load, which sets the connection, reads the welcome right and arms the list
 * timers. A menu choice passes through menuClicked to the registration and right tests and on to
 * bringUp. Closing asks about a back-up, closes the child windows and only then takes down the
 * timers and the connection.
 */
#include "shell/Parent.h"

#include "data/ConnectionSettings.h"
#include "shell/CachedLists.h"
#include "shell/CostTimerJob.h"
#include "shell/MenuMap.h"
#include "shell/Rights.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
const QString BackUpTitle = QStringLiteral("Back-Up Confirmation");
// Must equal the name the welcome window is registered under, as both load and showWelcome look it
// up by this text.
const QString WelcomeWindow = QStringLiteral("Navigation");
} // namespace

Parent::Parent(AppContext context, QWidget* parent)
    : Parent(std::move(context), WindowRegistry::all(), parent)
{
}

// Keeps a pointer to the registry, not a copy. It is set before the body runs because buildMenus
// asks it which entries to disable.
Parent::Parent(AppContext context, const WindowRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_ctx(std::move(context)), m_registry(&registry)
{
    setObjectName(QStringLiteral("Parent"));
    setWindowTitle(QStringLiteral("Brevora"));
    setWindowState(windowState() | Qt::WindowMaximized);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(QBrush(Qt::white));
    setCentralWidget(m_mdi);
    // Set on the member, after the move, because this is the context that the windows are given.
    m_ctx.Host = this;
    buildMenus();
    buildStatusBar();
    buildTimers();
}

Parent::~Parent()
{
    // Child windows hold the context; they must go while it still exists.
    const auto children = m_mdi->subWindowList();
    // Deleted directly, not later: a welcome window's destructor still reads the context's host
    // and timer. The loop runs over a copy because each deletion changes the area's own list.
    for (QMdiSubWindow* sw : children)
        delete sw;
    m_ctx.AccTimer = m_ctx.InvTimer = m_ctx.CostTimer = nullptr;
    m_ctx.Host = nullptr;
}

void Parent::buildMenus()
{
    for (const MenuMap::Menu& m : MenuMap::menus()) {
        if (!m.parentArray.isEmpty())
            continue; // submenus are built inside their parent entry
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.objectName);
        addEntries(menu, m.array);
    }
}

// Fills one menu and calls itself for submenus. The array name must exist in MenuMap, since the
// result is used without a test. A submenu's own action is stored like the others but not
// connected to menuClicked.
void Parent::addEntries(QMenu* menu, const QString& array)
{
    const MenuMap::Menu* m = MenuMap::menu(array);
    for (const MenuMap::Entry& e : m->entries) {
        QAction* action = nullptr;
        if (e.isSeparator()) {
            action = menu->addSeparator();
        } else if (e.action == MenuMap::Action::Submenu) {
            const MenuMap::Menu* subMap = MenuMap::menu(e.submenu);
            QMenu* sub = menu->addMenu(e.caption);
            sub->setObjectName(subMap->objectName);
            addEntries(sub, e.submenu);
            action = sub->menuAction();
        } else {
            action = menu->addAction(e.caption);
            const int index = e.index;
            connect(action, &QAction::triggered, this, [this, array, index] { menuClicked(array, index); });
            // An entry without a window name stays enabled, as there is no registration to wait
            // for.
            if (!e.window.isEmpty() && !isRegistered(e.window))
                action->setEnabled(false);
        }
        action->setObjectName(MenuMap::actionName(array, e.index));
        m_actions.insert(action->objectName(), action);
    }
}

void Parent::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("AppStatusBar"));
    // Names count from 1 and the array from 0, so "Panel2" is m_panels[1]. Its stretch is 2
    // against 1 and 1, which gives the financial year about half of the width.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        bar->addWidget(m_panels[i], i == 1 ? 2 : 1);
    }
    m_panels[1]->setText(QStringLiteral("Financial Year"));
}

// Creates the timers without arming them. They are published in the context so that other windows
// can ask for a list reload or a cost run by arming one.
void Parent::buildTimers()
{
    auto* acc = new OneShotTimer(
        1000, [this] { CachedLists::reloadAccList(m_ctx, this); }, this);
    acc->setObjectName(QStringLiteral("AccTimer"));
    auto* inv = new OneShotTimer(
        1000, [this] { CachedLists::reloadInvList(m_ctx, this); }, this);
    inv->setObjectName(QStringLiteral("InvTimer"));
    auto* cost = new OneShotTimer(
        100, [this] { CostTimerJob::run(m_ctx, this); }, this);
    cost->setObjectName(QStringLiteral("CostTimer"));
    m_ctx.AccTimer = acc;
    m_ctx.InvTimer = inv;
    m_ctx.CostTimer = cost;
}

bool Parent::load(QString* error)
{
    const auto settings = ConnectionSettings::load(m_ctx.ProgramDir);
    // Opened in a local object first, so a failure leaves the window's own connection and context
    // untouched.
    Database db;
    if (!db.open(settings.absoluteDataFile(m_ctx.ProgramDir), error))
        return false;
    load(std::move(db));
    return true;
}

// The order matters: AppConn has to point at the connection before the right is read and before
// the welcome window is created, since that window loads its notes while it is being built.
void Parent::load(Database&& connection)
{
    m_db = std::move(connection);
    m_ctx.AppConn = &m_db;
    m_shutDown = false;

    // The welcome right is read once per run.
    m_ctx.AppWelcome = m_ctx.isAdministrator() || Rights::allowed(m_ctx, 2);
    // The welcome window is created even for a user without the right, but hidden. Its constructor
    // puts the refresh timer in the context either way.
    if (const WindowRegistry::Entry* nav = m_registry->find(WelcomeWindow);
        nav && nav->kind == WindowRegistry::Kind::Child)
        activateChild(WelcomeWindow, *nav, m_ctx.AppWelcome);

    m_ctx.ExitOpt = false;

    if (screenWidthTwips() < MinScreenWidthTwips)
        Msg::info(
            this, QStringLiteral("Screen Display Resolution"),
            QStringLiteral("It has been detected that your screen resolution has been set lesser than the "
                           "minimum requirement for Brevora. The minimum screen display settings requirement "
                           "for this software is 1024 X 768 . Kindly reset your display settings for proper "
                           "visibility."));

    m_ctx.AccTimer->arm();
    m_ctx.InvTimer->arm();
    // The cost job is left stopped until other code arms it.
    m_ctx.CostTimer->disarm();
}

// A width function set from outside takes precedence. With no screen to measure, the minimum
// itself is returned, so no warning appears.
int Parent::screenWidthTwips() const
{
    if (m_screenWidth)
        return m_screenWidth();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return MinScreenWidthTwips;
    const double dpi = s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
    // A twip is 1/1440 inch. At 96 dpi, 1024 pixels give 1024 * 1440 / 96 = 15360, above the
    // minimum of 15000, while 800 pixels give 12000 and bring the warning.
    return qRound(s->geometry().width() * 1440.0 / dpi);
}

void Parent::setYearPanel(const QString& text)
{
    m_panels[1]->setText(text);
}

QString Parent::yearPanel() const
{
    return m_panels[1]->text();
}

bool Parent::isRegistered(const QString& windowName) const
{
    return m_registry->contains(windowName);
}

// Gives null for an array and index that have no entry.
QAction* Parent::menuAction(const QString& array, int index) const
{
    return m_actions.value(MenuMap::actionName(array, index));
}

// Null does not have to mean failure: an unknown name gives null, but so does a modal window that
// was shown and closed normally.
QWidget* Parent::bringUp(const QString& windowName)
{
    const WindowRegistry::Entry* entry = m_registry->find(windowName);
    if (!entry || !entry->make)
        return nullptr;
    if (entry->kind == WindowRegistry::Kind::Child)
        return activateChild(windowName, *entry, true);
    return runModal(*entry);
}

QMdiSubWindow* Parent::openChild(const QString& name)
{
    QPointer<QMdiSubWindow> sw = m_children.value(name);
    // A closed child leaves the area at once, though it is deleted later.
    if (sw && sw->widget() && m_mdi->subWindowList().contains(sw.data()))
        return sw.data();
    // Drops the stale entry, so that activateChild builds the window afresh.
    m_children.remove(name);
    return nullptr;
}

QWidget* Parent::activateChild(const QString& name, const WindowRegistry::Entry& entry, bool visible)
{
    QMdiSubWindow* sw = openChild(name);
    if (!sw) {
        // Made without a parent because addSubWindow puts it in a frame that then owns it.
        QWidget* w = entry.make(m_ctx, nullptr);
        if (!w)
            return nullptr;
        sw = m_mdi->addSubWindow(w);
        sw->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(this);
        m_children.insert(name, sw);
        placeNewChild(sw);
    }
    if (visible) {
        // Frame and content are shown separately, because either may have been hidden on its own.
        sw->show();
        sw->widget()->show();
        m_mdi->setActiveSubWindow(sw);
        sw->raise();
    } else {
        // Explicitly, or showing the main window would show it too.
        sw->hide();
    }
    return sw->widget();
}

QRect Parent::visibleArea() const
{
    QWidget* view = m_mdi->viewport();
    QRect area = view->rect();
    // A main window larger than its screen (restored, or on a smaller screen) hides part of it.
    if (QScreen* screen = view->screen()) {
        const QRect available = screen->availableGeometry();
        // Worked out in the viewport's coordinates. A 1600 x 900 viewport whose corner is at (0,
        // 100) on a 1366 x 768 screen keeps 1366 x 668. If nothing of it is on the screen, the
        // full viewport is used.
        const QRect onScreen =
            area.intersected(QRect(view->mapFromGlobal(available.topLeft()), available.size()));
        if (!onScreen.isEmpty())
            area = onScreen;
    }
    return area;
}

void Parent::placeNewChild(QMdiSubWindow* sw) const
{
    // The area's own placement looks for the least covered spot, often the far bottom right,
    // and a window larger than what is seen runs off it. A new window opens at the top left of
    // what is seen instead, no larger than that unless it cannot shrink so far.
    if (!m_mdi->isVisible()) {
        sw->move(0, 0); // sized by the area once it shows
        return;
    }
    const QRect area = visibleArea();
    // The minimum size is applied last and so wins: a 1200 x 900 window in a 1000 x 700 area with
    // a minimum hint of 400 x 750 becomes 1000 x 750.
    sw->resize(sw->size().boundedTo(area.size()).expandedTo(sw->minimumSizeHint()));
    sw->move(area.topLeft());
}

bool Parent::eventFilter(QObject* watched, QEvent* event)
{
    // A child window that closes itself (its own close button) leaves its frame behind; take
    // the frame away once the close has run its course.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // isHidden is true only for a widget hidden explicitly, so content that merely disappears
        // along with its frame or the main window is left alone.
        if (auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sw && w->isHidden()) {
            // Tied to the frame, so the call is dropped if the frame is deleted first. The state
            // is tested again when it runs, as the content may have been shown once more in
            // between.
            QTimer::singleShot(0, sw, [this, sw] {
                if (!sw->widget() || sw->widget()->isHidden())
                    dropChild(sw);
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Once out of the area's list, the frame counts as closed for openChild, even though it is deleted
// later.
void Parent::dropChild(QMdiSubWindow* sw)
{
    if (m_mdi->subWindowList().contains(sw))
        m_mdi->removeSubWindow(sw);
    sw->hide();
    sw->deleteLater();
}

// Blocks until the window is closed. A plain widget has no exec, so a local event loop waits for
// its destruction, which WA_DeleteOnClose ties to closing. The guarded pointer is then null, and
// the final delete does nothing.
QWidget* Parent::runModal(const WindowRegistry::Entry& entry)
{
    QPointer<QWidget> w = entry.make(m_ctx, this);
    if (!w)
        return nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(w.data())) {
        dialog->exec();
    } else {
        w->setWindowFlag(Qt::Window);
        w->setWindowModality(Qt::ApplicationModal);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QEventLoop loop;
        connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        loop.exec();
    }
    delete w.data();
    return nullptr;
}

void Parent::menuClicked(const QString& array, int index)
{
    const MenuMap::Entry* e = MenuMap::entry(array, index);
    if (!e)
        return;
    switch (e->action) {
    case MenuMap::Action::None:
    case MenuMap::Action::Submenu:
        return;
    case MenuMap::Action::Exit:
        close();
        return;
    case MenuMap::Action::BackUp:
        // Only a back-up that really started lets the window close without the question.
        if (startBackUp()) {
            m_ctx.ExitOpt = true;
            close();
        }
        return;
    case MenuMap::Action::Welcome:
        showWelcome();
        return;
    case MenuMap::Action::Window:
        break;
    }
    // Registration comes before the guards, so the user is not refused a window that could not
    // open anyway. An entry with neither guard goes straight to bringUp.
    if (!isRegistered(e->window))
        return;
    if (e->guard == MenuMap::Guard::Right && !Rights::check(m_ctx, e->rightId, this))
        return;
    if (e->guard == MenuMap::Guard::AdminOnly && !Rights::adminOnly(m_ctx, e->adminMessage, this))
        return;
    bringUp(e->window);
}

void Parent::showWelcome()
{
    if (!isRegistered(WelcomeWindow))
        return;
    if (!m_ctx.AppWelcome) {
        Msg::info(this, QStringLiteral("Not Allowed"),
                  QStringLiteral("You do not have access to welcome screen."));
        return;
    }
    bringUp(WelcomeWindow);
}

// True means that the program was started, not that the back-up is finished. An empty launcher
// counts as a failure.
bool Parent::startBackUp()
{
    const QString program = BackupLauncher::programPath(m_ctx.ProgramDir);
    if (m_launch && m_launch(program))
        return true;
    Msg::info(this, BackUpTitle, QStringLiteral("The back-up program could not be started."));
    return false;
}

// A close after shutDown is accepted at once, without a second question. Otherwise the window
// stays open on Cancel, on a Yes whose back-up could not start, and when a child refuses to close;
// No goes on without a back-up.
void Parent::closeEvent(QCloseEvent* event)
{
    if (m_shutDown) {
        event->accept();
        return;
    }
    if (!m_ctx.ExitOpt) {
        const Msg::Answer answer =
            Msg::yesNoCancel(this, BackUpTitle, QStringLiteral("Do you want to save back-up of your data?"));
        if (answer == Msg::Answer::Cancel || (answer == Msg::Answer::Yes && !startBackUp())) {
            event->ignore();
            return;
        }
    }
    if (!closeChildren()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

bool Parent::closeChildren()
{
    // Each child runs its own closing and may refuse it.
    const auto children = m_mdi->subWindowList();
    for (QMdiSubWindow* sw : children)
        if (!sw->close())
            return false;
    return true;
}

// Timers stop first, so that no reload starts on a connection that is going away. The cached lists
// are closed before the database, and AppConn is cleared before the connection it points to is
// closed.
void Parent::shutDown()
{
    m_ctx.AccTimer->disarm();
    m_ctx.InvTimer->disarm();
    m_ctx.CostTimer->disarm();
    m_ctx.InvListRst.close();
    m_ctx.AccListRst.close();
    m_ctx.AppConn = nullptr;
    m_db.close();
    m_shutDown = true;
}
