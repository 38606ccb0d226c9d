#pragma once

#include "shell/WindowHost.h"

#include <QStringList>

#include <functional>

// Stands in for the main window: records the windows asked for and may act as one of them.
class RecordingHost : public WindowHost
{
public:
    QWidget* bringUp(const QString& windowName) override
    {
        broughtUp << windowName;
        if (onBringUp)
            onBringUp(windowName);
        return nullptr;
    }
    bool isRegistered(const QString&) const override { return true; }

    QStringList broughtUp;
    std::function<void(const QString&)> onBringUp;
};
