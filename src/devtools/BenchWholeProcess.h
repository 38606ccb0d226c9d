#pragma once

#include "reports/statements/TrialBalance.h"

#include <QString>

class QTextStream;
struct AppContext;

// The year's trial balance as a run from the command line makes it: a process of its own opens
// the book as the login does, makes the run and ends. It is a program apart from the benchmark
// and links no window system, as a command-line run would not; the benchmark times it from its
// start to its end.
namespace BenchWholeProcess {

// The year's run as the window's Display makes it: the costs, the closing stock, the balances.
TrialBalance::Result yearsTrialBalance(const AppContext& ctx);

// Opens `book` (a data file or a program folder) without the main window, makes the year's run
// and closes it: 0; 2 when the book cannot be opened, 1 when the run failed, the reason on `err`.
int run(const QString& book, QTextStream& err);

// The program that makes that process, next to the benchmark's own `benchProgram`.
QString program(const QString& benchProgram);

} // namespace BenchWholeProcess
