#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"

#include <QMainWindow>

class QMdiArea;
class QStatusBar;

// The main window: menus, child windows, status bar and the context every window reads.
class Parent : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    // Takes the context the login filled.
    explicit Parent(AppContext context, QWidget* parent = nullptr);
    ~Parent() override;

    AppContext& context() { return m_ctx; }

    // The main window's load: opens AppConn from the connection settings, sets up the rights
    // decision of the welcome window, the timers and the menus. False (with the reason) when the
    // connection cannot be opened.
    bool load(QString* error = nullptr);

    // Status-bar panel 2 (the financial year).
    void setYearPanel(const QString& text);
    QString yearPanel() const;

    QWidget* bringUp(const QString& windowName) override;
    bool isRegistered(const QString& windowName) const override;

    QMdiArea* mdiArea() const { return m_mdi; }

private:
    AppContext m_ctx;
    Database m_db;
    QMdiArea* m_mdi = nullptr;
};
