#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/BackupLauncher.h"
#include "shell/WindowHost.h"
#include "shell/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class OneShotTimer;

// The main window: menus, child windows, status bar and the context every window reads.
//
// Menus are built from MenuMap. Each top-level menu and submenu carries its menu name as
// objectName ("General", "Main", ..., "PurReports"); each entry's action is named after its
// array and index ("Gen_10", "Maintain_12", "Reports_210"), separators included. An entry whose
// window is not registered yet is disabled.
class Parent : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    // Minimum screen width; narrower screens get a warning at load.
    static constexpr int MinScreenWidthTwips = 15000;

    // Takes the context the login filled.
    explicit Parent(AppContext context, QWidget* parent = nullptr);
    // The same over a given set of windows (which must outlive the main window).
    Parent(AppContext context, const WindowRegistry& registry, QWidget* parent = nullptr);
    ~Parent() override;

    AppContext& context() { return m_ctx; }

    // The main window's load: opens AppConn from the connection settings, reads the welcome
    // right, loads the welcome window, warns about a narrow screen and starts the list timers.
    // False (with the reason) when the connection cannot be opened.
    bool load(QString* error = nullptr);
    // The same on the login's open connection, which becomes AppConn: one connection per process.
    void load(Database&& connection);

    // Status-bar panel 2 (the financial year).
    void setYearPanel(const QString& text);
    QString yearPanel() const;

    // A child window is created on first use and otherwise brought to the front unchanged
    // (a closed one is created again); a modal one is shown and null returned once it closes.
    QWidget* bringUp(const QString& windowName) override;
    bool isRegistered(const QString& windowName) const override;

    QMdiArea* mdiArea() const { return m_mdi; }
    // The part of the area the user sees: its viewport, less what lies off the screen.
    QRect visibleArea() const;

    // A menu entry chosen: runs its test, then its action. Unknown indexes do nothing.
    void menuClicked(const QString& array, int index);
    QAction* menuAction(const QString& array, int index) const;

    // Seams: how the back-up program is started, and the screen width in twips.
    void setBackupLauncher(BackupLauncher::Launch launch) { m_launch = std::move(launch); }
    void setScreenWidthTwips(std::function<int()> widthTwips) { m_screenWidth = std::move(widthTwips); }
    int screenWidthTwips() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void addEntries(class QMenu* menu, const QString& array);
    void buildStatusBar();
    void buildTimers();

    QMdiSubWindow* openChild(const QString& name);
    void dropChild(QMdiSubWindow* sw);
    QWidget* activateChild(const QString& name, const WindowRegistry::Entry& entry, bool visible);
    void placeNewChild(QMdiSubWindow* sw) const;
    QWidget* runModal(const WindowRegistry::Entry& entry);
    void showWelcome();
    bool startBackUp();
    bool closeChildren();
    void shutDown();

    AppContext m_ctx;
    Database m_db;
    const WindowRegistry* m_registry = nullptr;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_panels[3] = {};
    QHash<QString, QAction*> m_actions;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
    BackupLauncher::Launch m_launch = BackupLauncher::startDetached;
    std::function<int()> m_screenWidth;
    bool m_shutDown = false;
};
