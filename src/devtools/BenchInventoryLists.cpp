#include "devtools/BenchInventoryLists.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchTimer.h"
#include "print/PreviewDlg.h"
#include "reports/inventory/InvBelowReorder.h"
#include "reports/inventory/ItemSaleProfit.h"
#include "reports/inventory/PrintBins.h"
#include "reports/inventory/StockRunningBalances.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"
#include "stock/StockMoves.h"
#include "ui/OneShotTimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace BenchInventoryLists {

namespace {

BenchOperation belowReorder(BenchBook& book, const CloseWindow& close)
{
    const QString window = QStringLiteral("InvBelowReorder");
    auto listed = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = QStringLiteral("items below re-order");
    op.before = [close, window] { close(window); };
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
    auto shown = std::make_shared<ItemSaleProfit*>(nullptr);
    BenchOperation op;
    op.name = QStringLiteral("item-wise profit year");
    op.before = [&book, close, window, shown] {
        close(window);
        *shown = qobject_cast<ItemSaleProfit*>(book.main().bringUp(window));
        book.quiet();
    };
    op.run = [shown] {
        if (!*shown || !(*shown)->display())
            throw DbError(QStringLiteral("The item-wise profit was not shown."));
    };
    op.after = [close, window, listed, shown] {
        *listed = *shown ? (*shown)->rows().recordCount() : -1;
        close(window);
        *shown = nullptr;
    };
    op.note = [listed] { return QStringLiteral("%1 items").arg(*listed); };
    return op;
}

// "Print" of the multiple item ledgers window with every item and no period: the items and
// balances read, the lines laid out as the pages need them and the preview's first page laid. Its
// peak is the print's own (the rewrite on opening is not timed).
BenchOperation printAll(BenchBook& book)
{
    struct State
    {
        std::unique_ptr<PrintBins> window;
        Print::PreviewDlg::Hook saved;
        int pages = -1;
        double peakMb = -1;
        bool ownPeak = true;
    };
    auto state = std::make_shared<State>();
    BenchOperation op;
    op.name = QStringLiteral("print bins every item year");
    op.prepare = [state] {
        state->saved = Print::PreviewDlg::setHook([state](const Print::Document& d) {
            state->pages = d.pageCount() > 0 && !d.page(0).items.isEmpty() ? d.pageCount() : 0;
        });
    };
    op.before = [&book, state] {
        book.quiet();
        state->window = std::make_unique<PrintBins>(book.ctx());
        state->window->rewriteTimer()->fire();
        state->ownPeak = BenchTimer::resetPeak() && state->ownPeak;
    };
    op.run = [state] {
        if (!state->window->printReport())
            throw DbError(QStringLiteral("The item ledgers were not printed."));
    };
    op.after = [state] {
        state->peakMb = std::max(state->peakMb, BenchTimer::peakSinceResetMb());
        state->window.reset();
    };
    op.finish = [state] {
        state->window.reset();
        Print::PreviewDlg::setHook(state->saved);
    };
    op.note = [&book, state] {
        const AppContext& ctx = book.ctx();
        const qint64 items = ctx.AppConn
                                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 "
                                                         "WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'"))
                                 .toLongLong();
        return QStringLiteral("%1 items: %2 pages; peak %3 MB%4")
            .arg(items)
            .arg(state->pages)
            .arg(state->peakMb, 0, 'f', 1)
            .arg(state->ownPeak ? QString() : QStringLiteral(" (the process's)"));
    };
    return op;
}

// The rewrite as on a book whose balances were never written (not timed: they are taken away
// first; a balance is no quantity, so no trigger runs), or after a run when one line of the busiest
// item has lost its balance, so that this item alone is to be recomputed.
BenchOperation rewrite(BenchBook& book, bool oneItemMoved)
{
    auto written = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = oneItemMoved ? QStringLiteral("stock running-balance rewrite, one item moved")
                           : QStringLiteral("stock running-balance rewrite");
    if (oneItemMoved) {
        auto line = std::make_shared<qint64>(-1);
        op.prepare = [&book, line] {
            const AppContext& ctx = book.ctx();
            QVariantList params{ctx.FYID, ctx.FYID};
            const QString types = StockMoves::bound(ctx.InvMove, QStringLiteral("t.TranType"), params);
            *line =
                ctx.AppConn
                    ->scalar(QStringLiteral("SELECT MAX(l.FlowId) FROM StockFlow l JOIN Transactions t"
                                            " ON t.TranNo = l.TranNo WHERE l.ItemCode = (SELECT ItemCode"
                                            " FROM ItemStock WHERE Grain = 0 AND FYID = ? AND \"Period\" = ''"
                                            " ORDER BY Lines DESC LIMIT 1) AND t.FYID = ?"
                                            " AND COALESCE(t.\"Cancel\", 0) = 0") +
                                 types,
                             params)
                    .toLongLong();
        };
        op.before = [&book, line] {
            const AppContext& ctx = book.ctx();
            StockRunningBalances::rewrite(*ctx.AppConn, ctx.FYID, ctx.InvMove);
            Transaction tx(*ctx.AppConn);
            ctx.AppConn->exec(QStringLiteral("UPDATE StockFlow SET Balance = NULL WHERE FlowId = ?"),
                              {*line});
            tx.commit();
        };
    } else {
        op.before = [&book] {
            book.clearRunningBalances(QStringLiteral("StockFlow"), QStringLiteral("Balance = NULL"));
        };
    }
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
    return {belowReorder(book, closeWindow), itemProfit(book, closeWindow), printAll(book),
            rewrite(book, false), rewrite(book, true)};
}

} // namespace BenchInventoryLists
