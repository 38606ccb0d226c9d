#pragma once

#include <QString>

#include <functional>

// What a report's run, print or export failed with, in words for the user: a database error's
// text, another exception's, or a general text for anything else thrown. Every report window
// tells this and gives its buttons back, so no failure leaves a window stuck or unexplained.
namespace ReportRun {

// Runs the work; an empty text when it ended, else why it failed.
QString failureOf(const std::function<void()>& work);

} // namespace ReportRun
