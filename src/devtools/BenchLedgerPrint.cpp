/*
 * Times the printing of a many-ledger window up to its preview, where a hook takes the page count.
 * The state shared by the steps carries the window from before through run to after, and gathers
 * the pages and the highest peak of the runs for the note. The earlier preview hook is kept in
 * prepare and put back in finish.
 */
#include "devtools/BenchLedgerPrint.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchTimer.h"
#include "print/PreviewDlg.h"
#include "reports/common/LedgerPrintWindow.h"
#include "ui/OneShotTimer.h"

#include <algorithm>

namespace BenchLedgerPrint {

QString Found::pagesAndPeak() const
{
    return QStringLiteral("%1 pages; peak %2 MB%3")
        .arg(pages)
        .arg(peakMb, 0, 'f', 1)
        .arg(ownPeak ? QString() : QStringLiteral(" (the process's)"));
}

BenchOperation printAll(BenchBook& book, const QString& name, Make make, const QString& failed,
                        std::function<QString(const Found&)> note)
{
    struct State
    {
        std::unique_ptr<LedgerPrintWindow> window;
        Print::PreviewDlg::Hook saved;
        Found found;
    };
    auto state = std::make_shared<State>();
    BenchOperation op;
    op.name = name;
    op.prepare = [state] {
        // Asking for page 0 inside the hook keeps its layout within the timed run; a document
        // without pages, or with an empty first page, counts as 0 pages.
        state->saved = Print::PreviewDlg::setHook([state](const Print::Document& d) {
            state->found.pages = d.pageCount() > 0 && !d.page(0).items.isEmpty() ? d.pageCount() : 0;
        });
    };
    op.before = [&book, state, make] {
        book.quiet();
        state->window = make(book.ctx());
        state->window->rewriteTimer()->fire();
        // The reset stands first in the condition so that it is made before every run; one failed
        // reset leaves ownPeak false for the rest.
        state->found.ownPeak = BenchTimer::resetPeak() && state->found.ownPeak;
    };
    op.run = [state, failed] {
        if (!state->window->printReport())
            throw DbError(failed);
    };
    op.after = [state] {
        state->found.peakMb = std::max(state->found.peakMb, BenchTimer::peakSinceResetMb());
        state->window.reset();
    };
    op.finish = [state] {
        state->window.reset();
        Print::PreviewDlg::setHook(state->saved);
    };
    op.note = [state, note = std::move(note)] { return note(state->found); };
    return op;
}

} // namespace BenchLedgerPrint
