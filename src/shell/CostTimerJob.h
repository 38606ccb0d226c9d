#pragma once

class QWidget;
struct AppContext;

// The job of the main window's CostTimer.
namespace CostTimerJob {

// Recomputes the weighted-average costs for the context's year and tells the user when the
// database fails. False on failure.
bool run(const AppContext& ctx, QWidget* parent = nullptr);

} // namespace CostTimerJob
