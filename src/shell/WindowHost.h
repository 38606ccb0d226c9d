#pragma once

#include <QString>

class QWidget;

// What windows may ask of the main window: bring another window up by its name.
class WindowHost
{
public:
    virtual ~WindowHost() = default;
    // A child window is created on first use and otherwise brought to the front unchanged;
    // a modal window is shown and this returns when it closes. Returns the window
    // (null for a closed modal or an unregistered name).
    virtual QWidget* bringUp(const QString& windowName) = 0;
    virtual bool isRegistered(const QString& windowName) const = 0;
};
