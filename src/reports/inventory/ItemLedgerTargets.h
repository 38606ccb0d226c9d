#pragma once

#include "reports/common/DrillDown.h"

#include <QList>

// Where a line of an item ledger opens: every stock document's own window, and for the year's
// opening stock the inventory opening balances (right 24), not the accounts' opening window.
namespace ItemLedgerTargets {

const QList<DrillDown::Target>& targets();

} // namespace ItemLedgerTargets
