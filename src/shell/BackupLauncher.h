#pragma once

#include <QString>

#include <functional>

// Starting the separate back-up program that sits in the program folder.
namespace BackupLauncher {

// Starts a program without waiting for it; true when it started. Tests put a fake in its place.
using Launch = std::function<bool(const QString& program)>;

// The back-up program's absolute path in the program folder (the application's folder
// when none is given).
QString programPath(const QString& programDir);

// Starts the program directly, with no shell and no arguments.
bool startDetached(const QString& program);

} // namespace BackupLauncher
