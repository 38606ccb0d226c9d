#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs a window's database work so that a failure is told, not thrown into the event loop:
// a DbError shows its text (information icon, OK) under the given title.
namespace DbGuard {

// True when the work ran through; false when it threw a DbError (the message was shown).
bool run(QWidget* parent, const QString& title, const std::function<void()>& work);

} // namespace DbGuard
