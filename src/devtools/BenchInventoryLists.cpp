/*
 * Builds four operations: two show report windows, one prints the item ledgers and one rewrites
 * the stored stock balances. The window operations call the caller's CloseWindow before and after,
 * so that a run starts without an old window. Results pass from one closure to another through
 * shared pointers, because the closures live on after the function that made them has returned.
 * The rewrite changes the book: it blanks the year's balances first and then fills them in the
 * measured part.
 */
#include "devtools/BenchInventoryLists.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchLedgerPrint.h"
#include "devtools/BenchTimer.h"
#include "print/PreviewDlg.h"
#include "reports/inventory/InvBelowReorder.h"
#include "reports/inventory/ItemSaleProfit.h"
#include "reports/inventory/PrintBins.h"
#include "reports/inventory/StockRunningBalances.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"
#include "ui/OneShotTimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace BenchInventoryLists {

namespace {

BenchOperation belowReorder(BenchBook& book, const CloseWindow& close)
{
    const QString window = QStringLiteral("InvBelowReorder");
    // -1 means that nothing has been listed yet, while 0 is a real result.
    auto listed = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = QStringLiteral("items below re-order");
    op.before = [close, window] { close(window); };
    // The window is opened inside run, so the time includes building it as well as its query. The
    // profit operation below differs: it opens its window beforehand and measures the display
    // alone.
    op.run = [&book, window, listed] {
        auto* w = qobject_cast<InvBelowReorder*>(book.main().bringUp(window));
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(window));
        QCoreApplication::processEvents();
        *listed = w->rows().recordCount();
    };
    op.after = [close, window] { close(window); };
    op.note = [listed] { return QStringLiteral("%1 items").arg(*listed); };
    return op;
}

// Display with every item and no period; the window is opened (and its cost job let go) first.
BenchOperation itemProfit(BenchBook& book, const CloseWindow& close)
{
    const QString window = QStringLiteral("ItemSaleProfit");
    auto listed = std::make_shared<int>(-1);
    // Carries the window between the steps: before sets it, run uses it and after clears it.
    auto shown = std::make_shared<ItemSaleProfit*>(nullptr);
    BenchOperation op;
    op.name = QStringLiteral("item-wise profit year");
    op.before = [&book, close, window, shown] {
        close(window);
        *shown = qobject_cast<ItemSaleProfit*>(book.main().bringUp(window));
        // Has to follow bringUp, since a timer armed by the opening would otherwise still be
        // waiting when the measured part begins.
        book.quiet();
    };
    // A window that did not come up and a display that reports failure end in the same error, so
    // neither can pass for a very quick run.
    op.run = [shown] {
        if (!*shown || !(*shown)->display())
            throw DbError(QStringLiteral("The item-wise profit was not shown."));
    };
    // The rows are counted while the window still exists. The pointer is cleared after closing, so
    // that no later step reaches a deleted window.
    op.after = [close, window, listed, shown] {
        *listed = *shown ? (*shown)->rows().recordCount() : -1;
        close(window);
        *shown = nullptr;
    };
    op.note = [listed] { return QStringLiteral("%1 items").arg(*listed); };
    return op;
}

// "Print" of the multiple item ledgers window with every item and no period.
BenchOperation printAll(BenchBook& book)
{
    // The shared helper is given the row's name, a function that makes the window, the text for a
    // failure and a function that words the note.
    return BenchLedgerPrint::printAll(
        book, QStringLiteral("print bins every item year"),
        [](AppContext& ctx) { return std::make_unique<PrintBins>(ctx); },
        QStringLiteral("The item ledgers were not printed."),
        [&book](const BenchLedgerPrint::Found& found) {
            // A missing CatID becomes an empty text and so counts as an item; compared directly,
            // NULL would drop out of the count. UPPER leaves out 'Service' as well as 'SERVICE'.
            const qint64 items = book.ctx()
                                     .AppConn
                                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 "
                                                             "WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'"))
                                     .toLongLong();
            return QStringLiteral("%1 items: %2").arg(items).arg(found.pagesAndPeak());
        });
}

// The rewrite as on a book whose balances were never written (not timed: they are taken away
// first; a balance is no quantity, so no trigger runs).
BenchOperation rewrite(BenchBook& book)
{
    auto written = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = QStringLiteral("stock running-balance rewrite");
    // A run leaves the balances written, so a repeated run needs this clearing again. It is
    // committed before run starts and touches the context's year alone.
    op.before = [&book] {
        const AppContext& ctx = book.ctx();
        Transaction tx(*ctx.AppConn);
        ctx.AppConn->exec(QStringLiteral("UPDATE StockFlow SET Balance = NULL "
                                         "WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)"),
                          {ctx.FYID});
        tx.commit();
    };
    op.run = [&book, written] {
        const AppContext& ctx = book.ctx();
        *written = StockRunningBalances::rewrite(*ctx.AppConn, ctx.FYID, ctx.InvMove);
    };
    op.note = [written] { return QStringLiteral("%1 lines written").arg(*written); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book, const CloseWindow& closeWindow)
{
    return {belowReorder(book, closeWindow), itemProfit(book, closeWindow), printAll(book), rewrite(book)};
}

} // namespace BenchInventoryLists
