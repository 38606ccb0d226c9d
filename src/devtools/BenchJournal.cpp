#include "devtools/BenchJournal.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/ledgers/JournalReport.h"
#include "reports/ledgers/RunningBalances.h"
#include "shell/AppContext.h"

#include <QDate>

#include <memory>

namespace BenchJournal {

namespace {

struct JournalRun
{
    QDate day;
    int rows = -1;
    JournalReport::Totals totals;
};

// The year's last day with a ledger line: a working day's journal, not the closing entry's.
QDate lastDay(const AppContext& ctx)
{
    const QDate d = QDate::fromString(
        ctx.AppConn
            ->scalar(QStringLiteral("SELECT t.TranDate FROM Transactions t WHERE t.FYID = ? AND EXISTS ("
                                    "SELECT 1 FROM SubTransactions s WHERE s.TranNo = t.TranNo "
                                    "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)) "
                                    "ORDER BY t.TranDate DESC LIMIT 1"),
                     {ctx.FYID})
            .toString(),
        Qt::ISODate);
    return d.isValid() ? d : ctx.FYStart;
}

BenchOperation journalDay(BenchBook& book)
{
    auto state = std::make_shared<JournalRun>();
    BenchOperation op;
    op.name = QStringLiteral("journal report of a day");
    op.prepare = [&book, state] { state->day = lastDay(book.ctx()); };
    op.run = [&book, state] {
        const AppContext& ctx = book.ctx();
        state->rows = JournalReport::rows(*ctx.AppConn, ctx.FYID, state->day, state->day).size();
        state->totals = JournalReport::totals(*ctx.AppConn, ctx.FYID, state->day, state->day);
    };
    op.note = [state] {
        return QStringLiteral("%1: %2 lines, %3 debit")
            .arg(state->day.toString(Qt::ISODate))
            .arg(state->rows)
            .arg(state->totals.debit, 0, 'f', 2);
    };
    return op;
}

BenchOperation rewrite(BenchBook& book, bool stale)
{
    auto written = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = stale ? QStringLiteral("running balances, all stale")
                    : QStringLiteral("running balances, up to date");
    if (stale)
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
    else
        op.prepare = [&book] { RunningBalances::rewrite(*book.ctx().AppConn, book.ctx().FYID); };
    op.run = [&book, written] { *written = RunningBalances::rewrite(*book.ctx().AppConn, book.ctx().FYID); };
    op.note = [written] { return QStringLiteral("%1 lines written").arg(*written); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {journalDay(book), rewrite(book, true), rewrite(book, false)};
}

} // namespace BenchJournal
