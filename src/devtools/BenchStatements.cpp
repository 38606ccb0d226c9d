/*
 * Builds benchmark rows for the trial balance, the balance sheet and the income statement, over
 * the whole year and over shorter periods. These runs overwrite item costs, the year-closing entry
 * and TempBS, so every row is made by guarded, which has Saved read those values before the runs
 * and write them back after the last one. Each run returns a short text of its figures or page
 * count, which becomes the row's note. One row runs the trial balance in a separate process on the
 * same data file, and is there only when a program path is given.
 */
#include "devtools/BenchStatements.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchProcess.h"
#include "devtools/BenchWholeProcess.h"
#include "print/Renderer.h"
#include "reports/statements/BalanceSheetReport.h"
#include "reports/statements/IncomeStatementReport.h"
#include "reports/statements/StatementPrint.h"
#include "reports/statements/TrialBalance.h"
#include "reports/statements/TrialBalancePrint.h"
#include "shell/AppContext.h"

#include <QHash>

#include <memory>
#include <stdexcept>

namespace BenchStatements {

namespace {

// What the runs overwrite, read before them and written back after them.
struct Saved
{
    // The column order in these rows is that of the placeholders in restore's UPDATE statements,
    // as the rows are bound there unchanged; a column moved in a SELECT must move there too.
    QList<QVariantList> costs;  // ValuationCost2, valuationCost1, ItemCode
    QList<QVariantList> lines;  // Debit, Credit, Serial of the year-closing lines
    QVariantList header;        // TranDate, TranNo
    QList<QVariantList> tempBs; // TypeID, NatureID, Type, Balance

    // Clears what an earlier call held before reading, so that a repeated prepare does not append
    // a second copy of the rows.
    void take(const Database& db, int fyid)
    {
        *this = {};
        const Recordset c =
            db.query(QStringLiteral("SELECT ValuationCost2, valuationCost1, ItemCode FROM StockLevel3"));
        for (int r = 0; r < c.recordCount(); ++r)
            costs << c.row(r);
        const Recordset h =
            db.query(QStringLiteral("SELECT TranDate, TranNo FROM Transactions"
                                    " WHERE TranType = 51 AND FYID = ? ORDER BY TranNo LIMIT 1"),
                     {fyid});
        // A year without a transaction of type 51 leaves header and lines empty, and restore then
        // touches neither table.
        if (!h.isEmpty()) {
            header = h.row(0);
            const Recordset l =
                db.query(QStringLiteral("SELECT Debit, Credit, Serial FROM SubTransactions WHERE TranNo = ?"),
                         {header[1]});
            for (int r = 0; r < l.recordCount(); ++r)
                lines << l.row(r);
        }
        const Recordset t =
            db.query(QStringLiteral("SELECT TypeID, NatureID, \"Type\", Balance FROM TempBS"));
        for (int r = 0; r < t.recordCount(); ++r)
            tempBs << t.row(r);
    }

    // Writes everything back in one transaction, so costs, closing entry and TempBS change
    // together at the commit. It relies on take having run: on an empty Saved it would still clear
    // TempBS and put nothing back.
    void restore(const Database& db) const
    {
        Transaction tx(db);
        // Only the costs a run changed: rewriting every item after each row would leave the
        // server's item table bloated with dead rows for the rows that follow.
        QHash<QString, QVariantList> now;
        const Recordset c =
            db.query(QStringLiteral("SELECT ValuationCost2, valuationCost1, ItemCode FROM StockLevel3"));
        for (int r = 0; r < c.recordCount(); ++r)
            now.insert(c.value(r, 2).toString(), c.row(r));
        for (const QVariantList& was : costs) {
            const auto it = now.constFind(was[2].toString());
            // Nullness is compared apart from the values, because a null QVariant can equal one
            // holding 0. A cost that was NULL and became 0 is therefore still written back as
            // NULL.
            if (it != now.cend() && (*it)[0] == was[0] && (*it)[1] == was[1] &&
                (*it)[0].isNull() == was[0].isNull() && (*it)[1].isNull() == was[1].isNull())
                continue;
            db.exec(QStringLiteral(
                        "UPDATE StockLevel3 SET ValuationCost2 = ?, valuationCost1 = ? WHERE ItemCode = ?"),
                    was);
        }
        if (!header.isEmpty())
            db.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"), header);
        // Lines are found by Serial, so only the amounts of lines that existed at take are reset.
        for (const QVariantList& l : lines)
            db.exec(QStringLiteral("UPDATE SubTransactions SET Debit = ?, Credit = ? WHERE Serial = ?"), l);
        // TempBS is replaced whole, which also removes rows that a run added.
        db.exec(QStringLiteral("DELETE FROM TempBS"));
        for (const QVariantList& t : tempBs)
            db.exec(QStringLiteral(
                        "INSERT INTO TempBS (TypeID, NatureID, \"Type\", Balance) VALUES (?, ?, ?, ?)"),
                    t);
        tx.commit();
    }
};

// Wraps a run so that its writes are undone once, after the last run, and not between runs: the
// second and later runs work on what the one before left. The saved rows and the note's text are
// held by shared pointers because the functions are called long after this returns. guardOnly
// tells a caller that restores the book itself that it may leave out both prepare and finish.
BenchOperation guarded(BenchBook& book, const QString& name, std::function<QString()> run)
{
    auto saved = std::make_shared<Saved>();
    auto found = std::make_shared<QString>();
    BenchOperation op;
    op.name = name;
    op.prepare = [&book, saved] { saved->take(book.db(), book.ctx().FYID); };
    op.run = [run, found] { *found = run(); };
    op.finish = [&book, saved] { saved->restore(book.db()); };
    op.note = [found] { return *found; };
    op.guardOnly = true;
    return op;
}

// The row count is passed in, since it is taken from the column layout the caller reads and not
// from the result itself.
QString accounts(const TrialBalance::Result& r, int rows)
{
    return QStringLiteral("%1 accounts, closing %2").arg(rows).arg(r.closeText().trimmed());
}

} // namespace

QList<BenchOperation> operations(BenchBook& book, const QString& program)
{
    QList<BenchOperation> ops;
    // A run as Display makes it: the costs, the closing stock, the balances and the grid's rows.
    const QString sixColumns = QStringLiteral("trial balance 6 columns");
    ops << guarded(book, sixColumns, [&book] {
        const TrialBalance::Result r = BenchWholeProcess::yearsTrialBalance(book.ctx());
        return accounts(r, r.sixColumns().recordCount());
    });
    // The year's trial balance as a run from the command line would make it: a process opens the
    // book as the login does (its checks, repairs and context, no main window, no window system
    // linked), makes the row above's run and ends. What it writes is put back here, after the
    // last run.
    if (!program.isEmpty())
        ops << guarded(
            book, QStringLiteral("trial balance of the year, whole process"), [&book, program, sixColumns] {
                // The child works on the same data file as this process, so what it writes is
                // covered by the values that prepare saved here.
                const BenchProcess::Ended ended =
                    BenchProcess::run(BenchWholeProcess::program(program), {book.dataFile()});
                // A child that fails must not pass as a fast run, so the row throws with the
                // reason, for example an exit code and the last lines of error output.
                if (!ended.ok())
                    throw std::runtime_error(QStringLiteral("the process of \"%1\": %2")
                                                 .arg(sixColumns, ended.why())
                                                 .toStdString());
                // The child's output is not read, so the note says what was done and gives no
                // figures.
                return QStringLiteral("a process that opened the book, ran \"%1\" and ended").arg(sixColumns);
            });
    ops << guarded(book, QStringLiteral("trial balance 2 columns"), [&book] {
        const AppContext& ctx = book.ctx();
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, ctx.FYStart, ctx.FYEnd);
        return QStringLiteral("%1 accounts, debit %2")
            .arg(r.twoColumns().recordCount())
            .arg(r.twoDebitText());
    });
    // A month inside the year: its closing stock is taken back after the run.
    ops << guarded(book, QStringLiteral("trial balance a month"), [&book] {
        const AppContext& ctx = book.ctx();
        // The sixth month of the year: for a year from 1 July, from is 1 December and the end is 1
        // January less a day, 31 December.
        const QDate from = ctx.FYStart.addMonths(5);
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, from, from.addMonths(1).addDays(-1));
        return accounts(r, r.sixColumns().recordCount());
    });
    ops << guarded(book, QStringLiteral("trial balance 2 columns a month"), [&book] {
        const AppContext& ctx = book.ctx();
        // The same month as in the row above, so the two rows differ only in the columns they
        // read.
        const QDate from = ctx.FYStart.addMonths(5);
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, from, from.addMonths(1).addDays(-1));
        return QStringLiteral("%1 accounts, debit %2")
            .arg(r.twoColumns().recordCount())
            .arg(r.twoDebitText());
    });
    // The timing covers the calculation and the page layout together, so comparing it with the
    // six-column row shows what the layout adds.
    ops << guarded(book, QStringLiteral("trial balance print 6 columns"), [&book] {
        const AppContext& ctx = book.ctx();
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, ctx.FYStart, ctx.FYEnd);
        const Print::Document doc = TrialBalancePrint::render(ctx, r, TrialBalancePrint::Columns::Six);
        return QStringLiteral("%1 pages").arg(doc.pageCount());
    });
    // View: the statement built and laid out into the preview's pages.
    ops << guarded(book, QStringLiteral("balance sheet"), [&book] {
        const AppContext& ctx = book.ctx();
        const BalanceSheetReport::Result r =
            BalanceSheetReport::build(ctx, BalanceSheetReport::Period::OnDate, ctx.FYEnd);
        // printData gets the connection and not r, so the lines are read from the database; build
        // has to come first. Only the heading is taken from the result.
        const Print::Document doc = StatementPrint::render(StatementPrint::balanceSheet(ctx, r.heading),
                                                           BalanceSheetReport::printData(*ctx.AppConn));
        // The 'f' format with two decimals keeps large sums from being shown with an exponent.
        return QStringLiteral("assets %1, liabilities and profit %2, %3 pages")
            .arg(r.side(1), 0, 'f', 2)
            .arg(r.side(2), 0, 'f', 2)
            .arg(doc.pageCount());
    });
    ops << guarded(book, QStringLiteral("balance sheet mid-year"), [&book] {
        const AppContext& ctx = book.ctx();
        // Half the days between the year's ends, rounded down: from 1 January to 31 December of a
        // common year daysTo is 364, and 182 days on is 2 July.
        const BalanceSheetReport::Result r = BalanceSheetReport::build(
            ctx, BalanceSheetReport::Period::OnDate, ctx.FYStart.addDays(ctx.FYStart.daysTo(ctx.FYEnd) / 2));
        const Print::Document doc = StatementPrint::render(StatementPrint::balanceSheet(ctx, r.heading),
                                                           BalanceSheetReport::printData(*ctx.AppConn));
        return QStringLiteral("%1, %2 pages").arg(r.heading).arg(doc.pageCount());
    });
    ops << guarded(book, QStringLiteral("income statement"), [&book] {
        const AppContext& ctx = book.ctx();
        // Upto is given only the first of the three dates, FromTo below only the other two; the
        // unused ones stay null. The lines to print come from r.data, unlike the balance sheet's.
        const IncomeStatementReport::Result r =
            IncomeStatementReport::build(ctx, IncomeStatementReport::Period::Upto, {ctx.FYEnd, {}, {}});
        const Print::Document doc =
            StatementPrint::render(StatementPrint::incomeStatement(ctx, r.heading), r.data);
        return QStringLiteral("profit %1, %2 pages").arg(r.profit, 0, 'f', 2).arg(doc.pageCount());
    });
    ops << guarded(book, QStringLiteral("income statement a period"), [&book] {
        const AppContext& ctx = book.ctx();
        // For a year from 1 July the two dates are 1 October and 1 January.
        const IncomeStatementReport::Result r =
            IncomeStatementReport::build(ctx, IncomeStatementReport::Period::FromTo,
                                         {{}, ctx.FYStart.addMonths(3), ctx.FYStart.addMonths(6)});
        const Print::Document doc =
            StatementPrint::render(StatementPrint::incomeStatement(ctx, r.heading), r.data);
        return QStringLiteral("profit %1, %2 pages").arg(r.profit, 0, 'f', 2).arg(doc.pageCount());
    });
    return ops;
}

} // namespace BenchStatements
