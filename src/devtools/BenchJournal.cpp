/*
 * Measures the journal of one day, the rewrite of running balances from three starting states, and
 * the print of the ledgers. Steps outside run bring the window or the book into a known state, and
 * results reach note through shared pointers. The journal operation drives widgets in the main
 * window, while the rewrite operations make a PrintLedgers of their own from the context. Two of
 * the rewrites blank stored balances in the book before the measured part fills them again.
 */
#include "devtools/BenchJournal.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchLedgerPrint.h"
#include "devtools/BenchTimer.h"
#include "print/PreviewDlg.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/ledgers/DailyJournal.h"
#include "reports/ledgers/PrintLedgers.h"
#include "reports/ledgers/RunningBalances.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"
#include "ui/OneShotTimer.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace BenchJournal {

namespace {

const QString Journal = QStringLiteral("DailyJournal");

// Handles the events already waiting, so that work posted by an opening or a click is finished
// before widgets are read or set.
void settle()
{
    QCoreApplication::processEvents();
}

// Matches on the object name of the widget inside the subwindow. The deferred deletions are sent
// by hand because processEvents does not carry them out without a running event loop, and the next
// opening should find no old journal. quiet() is last, to catch timers armed during the closing.
void closeJournal(BenchBook& book)
{
    for (QMdiSubWindow* sw : book.main().mdiArea()->subWindowList())
        if (sw->widget() && sw->widget()->objectName() == Journal)
            sw->close();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    book.quiet();
}

// The year's last day with a ledger line: a working day's journal, not the closing entry's.
QDate lastDay(const AppContext& ctx)
{
    // A transaction counts when at least one of its lines has a debit or credit other than zero;
    // COALESCE makes a NULL amount count as zero. ISO dates sort alike as text and as dates, so
    // the descending order puts the latest day first.
    const QDate d = QDate::fromString(
        ctx.AppConn
            ->scalar(QStringLiteral("SELECT t.TranDate FROM Transactions t WHERE t.FYID = ? AND EXISTS ("
                                    "SELECT 1 FROM SubTransactions s WHERE s.TranNo = t.TranNo "
                                    "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)) "
                                    "ORDER BY t.TranDate DESC LIMIT 1"),
                     {ctx.FYID})
            .toString(),
        Qt::ISODate);
    // When no valid date comes back, as in a year without such lines, the year's first day is
    // used, so that run still has a day to set.
    return d.isValid() ? d : ctx.FYStart;
}

struct JournalRun
{
    QDate day;
    int rows = -1;
    QString debit;
};

// The window comes up and Display lists the day: its first screen of lines and the day's totals.
BenchOperation journalDay(BenchBook& book)
{
    auto state = std::make_shared<JournalRun>();
    BenchOperation op;
    op.name = QStringLiteral("journal report of a day");
    // Found ahead of run, which keeps this search out of the measured time.
    op.prepare = [&book, state] { state->day = lastDay(book.ctx()); };
    op.before = [&book] { closeJournal(book); };
    op.run = [&book, state] {
        auto* w = qobject_cast<DailyJournal*>(book.main().bringUp(Journal));
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(Journal));
        settle();
        // Both ends of the period get the same date, which limits the journal to one day.
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt0"))->setDate(state->day);
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt1"))->setDate(state->day);
        w->button(ReportWindow::Action::Display)->click();
        settle();
        // This is what the model holds at this moment, which may be less than the whole day; the
        // note therefore says "first".
        state->rows = w->journalModel()->rowCount();
        state->debit = w->findChild<QLineEdit*>(QStringLiteral("TotalDr"))->text();
    };
    op.after = [&book] { closeJournal(book); };
    op.note = [state] {
        return QStringLiteral("%1: first %2 lines, debit %3")
            .arg(state->day.toString(Qt::ISODate))
            .arg(state->rows)
            .arg(state->debit);
    };
    return op;
}

// The state in which the measured rewrite finds the stored balances: blank on all lines of the
// year, left as they are, or blank on a single line.
enum class Balances { AllStale, UpToDate, OneAccountMoved };

// The multi-ledger print window's opening: its rewrite of the year's stored running balances.
BenchOperation rewrite(BenchBook& book, Balances state)
{
    auto written = std::make_shared<qint64>(-1);
    BenchOperation op;
    op.name = state == Balances::AllStale   ? QStringLiteral("running balances, all stale")
              : state == Balances::UpToDate ? QStringLiteral("running balances, up to date")
                                            : QStringLiteral("running balances, one account moved");
    // Counts the lines that hold a balance, not the lines a run wrote. A rewrite that finds
    // nothing to do still reports all the balances present.
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                       "WHERE t.FYID = ? AND s.Balance IS NOT NULL");
    // UpToDate matches neither this condition nor the next, so it gets no preparation and takes
    // the balances as it finds them.
    if (state == Balances::AllStale)
        // Not timed: as on a book that never had them. Balances are no amounts: no trigger runs.
        op.before = [&book] {
            const AppContext& ctx = book.ctx();
            Transaction tx(*ctx.AppConn);
            ctx.AppConn->exec(
                QStringLiteral("UPDATE SubTransactions SET Balance = NULL, \"Status\" = NULL "
                               "WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)"),
                {ctx.FYID});
            tx.commit();
        };
    if (state == Balances::OneAccountMoved) {
        // Not timed: a run that leaves the balances up to date, then the last line of the account
        // with the most lines loses its balance, so that this account alone is to be rewritten.
        auto line = std::make_shared<qint64>(-1);
        // The inner query takes the account with the most lines and the outer one its highest
        // Serial. With accounts of 5, 9 and 2 lines, the line comes from the one with 9.
        op.prepare = [&book, line] {
            const AppContext& ctx = book.ctx();
            *line = ctx.AppConn
                        ->scalar(QStringLiteral(
                            "SELECT MAX(s.Serial) FROM SubTransactions s WHERE s.AccCode = ("
                            "SELECT AccCode FROM SubTransactions GROUP BY AccCode ORDER BY COUNT(*) DESC "
                            "LIMIT 1)"))
                        .toLongLong();
        };
        op.before = [&book, line] {
            const AppContext& ctx = book.ctx();
            // The order matters: blanking the line first would let this rewrite fill it again, and
            // the measured part would find nothing stale.
            RunningBalances::rewrite(*ctx.AppConn, ctx.FYID);
            Transaction tx(*ctx.AppConn);
            ctx.AppConn->exec(QStringLiteral("UPDATE SubTransactions SET Balance = NULL WHERE Serial = ?"),
                              {*line});
            tx.commit();
        };
    }
    op.run = [&book] {
        // The window is local to run, so making and destroying it is part of the time. Its timer
        // is fired by hand, because no event loop runs here to let it expire.
        PrintLedgers w(book.ctx());
        w.rewriteTimer()->fire();
        // The frame's visibility tells whether the rewrite finished. The window itself is not
        // shown, so isVisible() would be false in either case; isVisibleTo asks whether the frame
        // would show together with its window.
        if (!w.findChild<QWidget*>(QStringLiteral("LFrame"))->isVisibleTo(&w))
            throw DbError(QStringLiteral("The running balances were not rewritten."));
    };
    // Counting in after keeps this query out of the measured time.
    op.after = [&book, written, count] {
        *written = book.ctx().AppConn->scalar(count, {book.ctx().FYID}).toLongLong();
    };
    op.note = [written] { return QStringLiteral("%1 lines hold a balance").arg(*written); };
    return op;
}

// "Print" of the multi-ledger window with every account and no period.
BenchOperation printAll(BenchBook& book)
{
    return BenchLedgerPrint::printAll(
        book, QStringLiteral("ledgers print every account year"),
        [](AppContext& ctx) { return std::make_unique<PrintLedgers>(ctx); },
        QStringLiteral("The ledgers were not printed."),
        [&book](const BenchLedgerPrint::Found& found) {
            // Both counts below come from the database, to give the size of the job beside the
            // pages and the peak.
            const AppContext& ctx = book.ctx();
            const qint64 accounts =
                ctx.AppConn->scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toLongLong();
            // The joins leave out lines whose account or transaction type has no record, and the
            // conditions leave out cancelled transactions and lines without an amount. A NULL
            // Cancel counts as not cancelled. A line with debit NULL and credit 50 is counted; one
            // with 0 and NULL is not.
            const qint64 lines =
                ctx.AppConn
                    ->scalar(QStringLiteral(
                                 "SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = "
                                 "s.TranNo JOIN TranType tt ON tt.TranType = t.TranType "
                                 "JOIN AccLevel3 a ON a.AccCode = s.AccCode WHERE t.FYID = ? "
                                 "AND COALESCE(t.\"Cancel\", 0) = 0 "
                                 "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)"),
                             {ctx.FYID})
                    .toLongLong();
            return QStringLiteral("%1 accounts, %2 lines: %3")
                .arg(accounts)
                .arg(lines)
                .arg(found.pagesAndPeak());
        });
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    // Keep this order: the up-to-date operation relies on the balances the one before it leaves
    // behind. Run first on a book with stale balances, it would measure a real rewrite instead.
    return {journalDay(book), rewrite(book, Balances::AllStale), rewrite(book, Balances::UpToDate),
            rewrite(book, Balances::OneAccountMoved), printAll(book)};
}

} // namespace BenchJournal
