#pragma once

#include "devtools/BenchOperations.h"

#include <QList>

#include <functional>

class BenchBook;

// The benchmark's rows of the party reports: each balance window and each aging window opened
// as a user opens it, which runs its report (the balances for the year to date, every open
// invoice) and fills its grid and totals.
namespace BenchParties {

using CloseWindow = std::function<void(const QString& window)>;

QList<BenchOperation> operations(BenchBook& book, const CloseWindow& closeWindow);

} // namespace BenchParties
