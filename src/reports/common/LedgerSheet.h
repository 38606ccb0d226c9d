#pragma once

#include "print/XlsxExport.h"

#include <functional>

// The rows of a ledger's sheet: the brought-forward row first (on row 5, whether or not it has
// captions), then each line `read` gives (a ledger row), its `fields` in order. `lines`: how many
// lines `read` gives at most.
namespace LedgerSheet {

void rows(XlsxExport& sheet, QVariantList broughtForward, std::function<bool(QVariantList&)> read,
          QList<int> fields, qint64 lines);

} // namespace LedgerSheet
