#pragma once

#include "devtools/BenchOperations.h"

#include <functional>
#include <memory>

class BenchBook;
class LedgerPrintWindow;
struct AppContext;

namespace BenchLedgerPrint {

// What the runs of a print of many ledgers found.
struct Found
{
    int pages = -1;
    double peakMb = -1;
    bool ownPeak = true; // the system let the peak be set back before each run

    // "N pages; peak M MB", and whose peak it is when it is not the print's own.
    QString pagesAndPeak() const;
};

using Make = std::function<std::unique_ptr<LedgerPrintWindow>(AppContext&)>;

// "Print" of a window printing many ledgers with every code and no period: the codes and their
// balances read, the lines laid out as the pages need them and the preview's first page laid.
// Its peak is the print's own: the high-water mark of the resident size is set back before each
// run (the balances' rewrite on opening is not timed). `failed` is thrown when it prints nothing.
BenchOperation printAll(BenchBook& book, const QString& name, Make make, const QString& failed,
                        std::function<QString(const Found&)> note);

} // namespace BenchLedgerPrint
