/*
 * Runs the benchmark's operations against a small book and checks both what they found and that
 * they put the book back. The tests of operations open the file through BenchBook, build
 * BenchOperations on it and either hand the list to Bench::time or call the steps themselves:
 * prepare, then before, run and after for a run, and finish at the end. What the runs found is
 * read from ops.results() and compared with queries through the fixture's db; a fingerprint taken
 * first shows whether anything stayed behind. Other tests cover the command line, the printed
 * table, and which tables an operation reads.
 */
#include "devtools/BenchOperations.h"
#include "devtools/Bench.h"
#include "devtools/BenchBook.h"
#include "devtools/SmallBook.h"

#include "data/KeptBalances.h"

#include "shell/AppContext.h"
#include "shell/DashboardFigures.h"
#include "stock/StockMoves.h"
#include "ui/OneShotTimer.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTextStream>

#include <sqlite3.h>

namespace {

class BenchOperationsTest : public SmallBook
{
protected:
    // Amounts are rounded in the SQL itself, often times 100, so that what arrives here is already
    // a whole number. A SUM over no rows is NULL and comes out as 0, which the import test relies
    // on for accounts that got no line.
    qint64 scalar(const QString& sql, const QVariantList& params = {}) const
    {
        return db.scalar(sql, params).toLongLong();
    }
};

TEST_F(BenchOperationsTest, EveryOperationDoesItsWorkAndLeavesTheBookAsItWas)
{
    // Taken before the book is opened for timing, so the comparison at the end covers the opening
    // as well as the runs.
    const std::string before = fingerprint();
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    EXPECT_EQ(ops.busyCustomer(), "12001002");
    EXPECT_EQ(ops.busyItem(), "I001");

    // One run of each operation is enough here. The results stay in ops afterwards, and the rest
    // of the test reads them from there or from the rows' notes.
    const Bench::Outcome outcome = Bench::time(ops.list(), 1);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();
    QStringList names;
    for (const BenchTable::Row& row : outcome.rows) {
        names << row.operation;
        EXPECT_EQ(row.ms.size(), 1) << row.operation.toStdString();
    }
    // 5: the account ledger's; 5: the journal's, the running balances' and the multi-ledger print;
    // 9: the trial balance and the statements; 5: the party reports'; 5: the trade reports'; 5: the
    // inventory lists'; 3: the inventory balances'; 1: the item ledger's; 2: the item analyses';
    // 4: the receipts and payments reports'; 8: the activity reports'; 5: the party and item
    // summaries'
    EXPECT_EQ(names.size(), 15 * 4 + 33 + 5 + 5 + 9 + 5 + 5 + 5 + 3 + 1 + 2 + 4 + 8 + 5);
    // The fixed names catch a renamed operation, which the count alone would let through. That
    // count comes to 150, with 60 of it from the open, previous, next and find list rows of
    // fifteen windows.
    for (const char* name : {"open BankPayments",
                             "previous in GeneralJournal",
                             "next in SaleInvoicesSimple",
                             "find list PurchaseBillsSimple",
                             "party balance",
                             "stock panel",
                             "stock panel all parties",
                             "dashboard figures mid-year",
                             "dashboard figures last day",
                             "welcome window refresh",
                             "item search Family",
                             "cost job",
                             "cached lists",
                             "post 20-line invoice",
                             "post 20-line invoice, its lines typed first",
                             "delete 20-line invoice",
                             "open CashReceipts",
                             "previous in CashPayments",
                             "next in AddInventory",
                             "find list ReduceInventory",
                             "open InventoryTransfers",
                             "post 50-line CashReceipts",
                             "post 50-line CashPayments",
                             "post 50-line AddInventory",
                             "post 50-line ReduceInventory",
                             "post 50-line InventoryTransfers",
                             "open SaleReturns",
                             "find list PurchaseReturns",
                             "post 50-line SaleReturns",
                             "post 50-line PurchaseReturns",
                             "open SaleOrders",
                             "previous in DeliveryChallans",
                             "find list SaleOrders",
                             "post 50-line SaleOrders",
                             "post 50-line DeliveryChallans",
                             "convert order to invoice",
                             "convert challan to invoice",
                             "convert order to challan",
                             "open PurchaseOrders",
                             "next in PurchaseOrders",
                             "find list PurchaseOrders",
                             "post 50-line PurchaseOrders",
                             "convert purchase order to bill",
                             "display SaleOrdersTracking",
                             "display PurchaseOrdersTracking",
                             "print rows SaleOrdersTracking",
                             "print rows PurchaseOrdersTracking",
                             "trial-balance sum",
                             "import account balances",
                             "import stock balances",
                             "journal report of a day",
                             "running balances, all stale",
                             "running balances, up to date",
                             "running balances, one account moved",
                             "ledgers print every account year",
                             "ledger Cash in Hand year",
                             "ledger Cash in Hand half year",
                             "ledger Cash in Hand scroll to end",
                             "ledger print 100,000 lines",
                             "ledger export 100,000 lines",
                             "open CustomerBalances",
                             "open VendorBalances",
                             "open CashBalances",
                             "open AgingDebtors",
                             "open AgingCreditors",
                             "items below re-order",
                             "item-wise profit year",
                             "print bins every item year",
                             "stock running-balance rewrite",
                             "stock running-balance rewrite, one item moved",
                             "item ledger busiest item year first screen",
                             "item sale analysis busiest item year",
                             "item purchase analysis busiest item year"})
        EXPECT_TRUE(names.contains(name)) << name;
    // Keyed by name, so that the checks below do not depend on the order of the rows.
    QHash<QString, QString> notes;
    for (const BenchTable::Row& row : outcome.rows)
        notes.insert(row.operation, row.note);
    EXPECT_EQ(notes.value("item search Family"), QStringLiteral("%1 items").arg(Items / 2));
    EXPECT_EQ(notes.value("delete 20-line invoice"), "deleted");
    // A number has to begin with 1 to 9, so a summary that found 0 rows or no customer fails even
    // though its text has the right form.
    EXPECT_TRUE(QRegularExpression("^customer [1-9][0-9]*: [1-9][0-9]* rows$")
                    .match(notes.value("items sale summary year, the busiest customer"))
                    .hasMatch())
        << notes.value("items sale summary year, the busiest customer").toStdString();
    EXPECT_TRUE(QRegularExpression("^customer [1-9][0-9]*: [1-9][0-9]* documents$")
                    .match(notes.value("sale summary year totals, the busiest customer"))
                    .hasMatch())
        << notes.value("sale summary year totals, the busiest customer").toStdString();
    // With no filter a tracking window lists every line of the year's orders that stand, a page first.
    for (const auto& [window, type] :
         {std::pair{"SaleOrdersTracking", 93}, std::pair{"PurchaseOrdersTracking", 92}}) {
        const int lines =
            db.scalar("SELECT COUNT(*) FROM StockFlow s JOIN Transactions t ON t.TranNo = s.TranNo "
                      "WHERE t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0",
                      {type})
                .toInt();
        EXPECT_GT(lines, 0) << window;
        EXPECT_EQ(ops.results().trackingRows.value(window), lines) << window;
        // The first page may hold fewer lines than the window found, but it may not be empty: the
        // bounds are 1 and lines.
        const int shown = ops.results().trackingShown.value(window);
        EXPECT_GT(shown, 0) << window;
        EXPECT_LE(shown, lines) << window;
        EXPECT_EQ(notes.value(QStringLiteral("display ") + window),
                  QStringLiteral("%1 order lines, %2 on the first page").arg(lines).arg(shown));
        // Printing takes the whole list, not the page shown first.
        EXPECT_EQ(ops.results().trackingPrinted.value(window), lines) << window;
    }
    // The ledger scrolled to its end holds every listed line of Cash in Hand.
    const qint64 cashLines =
        scalar("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
               "JOIN TranType tt ON tt.TranType = t.TranType WHERE s.AccCode = 10001001 AND "
               "COALESCE(t.\"Cancel\", 0) = 0 "
               "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");
    EXPECT_GT(cashLines, 0);
    EXPECT_TRUE(notes.value("ledger Cash in Hand scroll to end")
                    .startsWith(QStringLiteral("%1 lines;").arg(cashLines)))
        << notes.value("ledger Cash in Hand scroll to end").toStdString();
    EXPECT_FALSE(notes.value("ledger print 100,000 lines").endsWith(" -1 pages"));
    EXPECT_TRUE(notes.value("ledger export 100,000 lines").endsWith(" KB"));
    EXPECT_EQ(notes.value("dashboard figures mid-year"), "day " + ops.midYearDay().toString(Qt::ISODate));
    EXPECT_EQ(notes.value("dashboard figures last day"), "day " + ops.lastDay().toString(Qt::ISODate));
    // The busy customer's latest invoice; the latest bill, of the fifth vendor.
    EXPECT_EQ(notes.value("post 50-line SaleReturns"),
              QStringLiteral("against sale invoice %1 of 12001002").arg(Invoices));
    EXPECT_EQ(notes.value("post 50-line PurchaseReturns"),
              QStringLiteral("against bill %1 of 21001006").arg(Bills));
    EXPECT_EQ(notes.value("convert purchase order to bill"), "of a 20-line purchase order");
    // The journal window lists the last day with lines and its debit total; the multi-ledger
    // window's opening gives every line with an amount its balance.
    const QString journalDay =
        db.scalar("SELECT MAX(t.TranDate) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                  "WHERE COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0")
            .toString();
    // Both values come from one query: the count of the day's lines and their whole debit. The
    // window's note caps the lines at 200 but not the debit, so a day of 250 lines reads first 200
    // lines with the debit of all 250.
    const Recordset day = db.query(
        "SELECT COUNT(*), SUM(s.Debit) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
        "WHERE t.TranDate = ? AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)",
        {journalDay});
    ASSERT_GT(day.value(0, 0).toInt(), 0);
    EXPECT_EQ(notes.value("journal report of a day"), QStringLiteral("%1: first %2 lines, debit %3")
                                                          .arg(journalDay)
                                                          .arg(std::min(day.value(0, 0).toInt(), 200))
                                                          .arg(day.value(0, 1).toDouble(), 0, 'f', 2));
    const int amountLines =
        db.scalar("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                  "WHERE COALESCE(t.\"Cancel\", 0) = 0 AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, "
                  "0) <> 0)")
            .toInt();
    // The three rows start from different amounts of stale balances and have to end alike, with a
    // balance on every line that has an amount.
    for (const char* name : {"running balances, all stale", "running balances, up to date",
                             "running balances, one account moved"})
        EXPECT_EQ(notes.value(name), QStringLiteral("%1 lines hold a balance").arg(amountLines)) << name;
    // Every account of the chart and every line of the year with an amount, on the pages laid.
    const QRegularExpressionMatch printed =
        QRegularExpression(
            "^([0-9]+) accounts, ([0-9]+) lines: ([0-9]+) pages; peak ([0-9.]+) MB( \\(the process.s\\))?$")
            .match(notes.value("ledgers print every account year"));
    // The groups below are read only after this assertion, since without a match each would be
    // empty and convert to 0.
    ASSERT_TRUE(printed.hasMatch()) << notes.value("ledgers print every account year").toStdString();
    EXPECT_EQ(printed.captured(1).toLongLong(), scalar("SELECT COUNT(*) FROM AccLevel3"));
    EXPECT_EQ(printed.captured(2).toInt(), amountLines);
    EXPECT_GT(printed.captured(3).toInt(), 1);
    EXPECT_GT(printed.captured(4).toDouble(), 0);

    const BenchOperations::Results& r = ops.results();
    // The last column serves both as the number of the last document and as the count of
    // documents, which is the same here because the small book numbers each kind from 1 without
    // gaps.
    const struct
    {
        const char* window;
        int tranType;
        qint64 documents;
    } windows[] = {{"SaleInvoicesSimple", 32, Invoices},
                   {"PurchaseBillsSimple", 22, Bills},
                   {"GeneralJournal", 41, Journals},
                   {"BankReceipts", 38, Receipts},
                   {"BankPayments", 28, Payments},
                   {"CashReceipts", 39, PettyReceipts},
                   {"CashPayments", 29, PettyPayments},
                   {"AddInventory", 45, Adds},
                   {"ReduceInventory", 47, Reduces},
                   {"InventoryTransfers", 43, Transfers},
                   {"SaleReturns", 35, SaleReturns},
                   {"PurchaseReturns", 25, PurchaseReturns},
                   {"SaleOrders", 93, Orders},
                   {"DeliveryChallans", 94, Challans},
                   {"PurchaseOrders", 92, PurchaseOrders}};
    for (const auto& w : windows) {
        // Opened on the last document, one back, then forward again; the Find list shows them all.
        EXPECT_EQ(r.openedDocNo.value(w.window), w.documents) << w.window;
        EXPECT_EQ(r.previousDocNo.value(w.window), w.documents - 1) << w.window;
        EXPECT_EQ(r.nextDocNo.value(w.window), w.documents) << w.window;
        EXPECT_EQ(r.findRows.value(w.window), w.documents) << w.window;
    }

    // Worked in cents to build the exact text: 12305 gives 123 and 05, so 123.05 Dr. The remainder
    // is padded to two digits, and the balance has to be above zero for both the remainder and the
    // Dr to hold.
    const qint64 customerCents =
        scalar("SELECT ROUND(SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) * 100) FROM SubTransactions "
               "WHERE AccCode = 12001002");
    ASSERT_GT(customerCents, 0);
    EXPECT_EQ(r.partyBalance, QStringLiteral("%1.%2 Dr")
                                  .arg(customerCents / 100)
                                  .arg(customerCents % 100, 2, 10, QLatin1Char('0')));
    // Each bill brings in 50 of the item and each invoice takes out 2. Giving the item other
    // movements in the small book would change this sum.
    EXPECT_EQ(r.stockBalance, QStringLiteral("%1 Pcs").arg(Bills * 50 - Invoices * 2));
    // The customer's own sales of the item, and every customer's: the newest four.
    EXPECT_EQ(r.stockHistoryRows, 4);
    EXPECT_EQ(r.allPartiesHistoryRows, 4);

    // The figures of the middle and last days, and the welcome window's labels showing the last
    // day's after its refresh. The customers' balance up to that day (whole amounts in this book).
    auto customers = [&](const QDate& day) {
        return scalar("SELECT ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)))"
                      " FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo"
                      " JOIN AccLevel3 a ON a.AccCode = s.AccCode"
                      " WHERE a.Level1ID = 120 AND t.FYID = ? AND t.TranDate <= ?",
                      {ctx.FYID, day.toString(Qt::ISODate)});
    };
    // The two days must have different balances, or figures worked out for the wrong day would
    // pass.
    const qint64 midYear = customers(ops.midYearDay()), lastDay = customers(ops.lastDay());
    ASSERT_GT(midYear, 0);
    ASSERT_NE(midYear, lastDay);
    // Whole days, rounded down: a year of 365 days has 364 between its first and last day, so the
    // middle is 182 days after the first.
    EXPECT_EQ(ops.midYearDay(), ctx.FYStart.addDays(ctx.FYStart.daysTo(ctx.FYEnd) / 2));
    // The locale puts in the thousands separators, so 1234567 is expected as Rs. 1,234,567.
    EXPECT_EQ(r.midYearDashboardFigures.value("D4Lbl"), "Rs. " + QLocale(QLocale::English).toString(midYear));
    EXPECT_EQ(r.dashboardFigures.value("D4Lbl"), "Rs. " + QLocale(QLocale::English).toString(lastDay));
    EXPECT_EQ(r.dashboardFigures.size(), DashboardFigures::labelNames().size());
    EXPECT_EQ(r.dashboardDay, ops.lastDay());
    EXPECT_EQ(r.dashboard, r.dashboardFigures);

    EXPECT_EQ(r.searchRows, Items / 2);
    EXPECT_EQ(r.costItems, Items / 2);
    EXPECT_EQ(r.accListRows, scalar("SELECT COUNT(*) FROM AccLevel3"));
    EXPECT_EQ(r.invListRows, Items + 1); // with the built-in service item

    // Each save was there with its lines after the run, and is gone now with every row it wrote.
    const struct
    {
        const char* operation;
        int lines;
    } posts[] = {{"post 20-line invoice", 20},          {"post 50-line CashReceipts", 50},
                 {"post 50-line CashPayments", 50},     {"post 50-line AddInventory", 50},
                 {"post 50-line ReduceInventory", 50},  {"post 50-line InventoryTransfers", 50},
                 {"post 50-line SaleReturns", 50},      {"post 50-line PurchaseReturns", 50},
                 {"post 50-line SaleOrders", 50},       {"post 50-line DeliveryChallans", 50},
                 {"convert order to invoice", 20},      {"convert challan to invoice", 20},
                 {"convert order to challan", 20},      {"post 50-line PurchaseOrders", 50},
                 {"convert purchase order to bill", 20}};
    // Collects the transaction numbers to see that the posts had fifteen different ones. A number
    // left over from another operation, or given out again after a deletion, would make the set
    // smaller.
    QSet<qint64> posted;
    for (const auto& p : posts) {
        // A name without an entry gives a default one; the assertion stops there, before queries
        // that would find no rows and so pass.
        const BenchOperations::Results::Posted saved = r.posted.value(p.operation);
        ASSERT_GT(saved.tranNo, 0) << p.operation;
        posted.insert(saved.tranNo);
        EXPECT_EQ(saved.lines, p.lines) << p.operation;
        for (const char* table : {"Transactions", "SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {saved.tranNo}),
                0)
                << p.operation << " " << table;
    }
    EXPECT_EQ(posted.size(), std::size(posts));
    // Each conversion's source was stamped with what it made, and is gone too.
    const struct
    {
        const char* operation;
        // The number the made document got. Both ways to an invoice expect Invoices + 1, because
        // what the one made is deleted before the other saves.
        qint64 made;
    } conversions[] = {{"convert order to invoice", Invoices + 1},
                       {"convert challan to invoice", Invoices + 1},
                       {"convert order to challan", Challans + 1},
                       {"convert purchase order to bill", Bills + 1}};
    for (const auto& c : conversions) {
        const BenchOperations::Results::Converted converted = r.converted.value(c.operation);
        ASSERT_GT(converted.sourceTranNo, 0) << c.operation;
        // The source and what was made from it are separate transactions, so both have to be
        // looked for when checking that nothing stayed.
        EXPECT_FALSE(posted.contains(converted.sourceTranNo)) << c.operation;
        EXPECT_EQ(converted.stamp, QString::number(c.made)) << c.operation;
        for (const char* table : {"Transactions", "StockFlow"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table),
                             {converted.sourceTranNo}),
                      0)
                << c.operation << " " << table;
    }

    // The trial balance from the kept balances: every account with lines, the lines' own sums.
    const Recordset lines = db.query(
        "SELECT s.AccCode, ROUND(SUM(COALESCE(s.Debit, 0)) * 100), ROUND(SUM(COALESCE(s.Credit, 0)) * 100)"
        " FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo"
        " WHERE t.FYID = ? AND t.\"Cancel\" = 0 GROUP BY s.AccCode",
        {ctx.FYID});
    ASSERT_GT(lines.recordCount(), 5);
    // Equal sizes together with the lookups below show that both sides have the same accounts: a
    // lookup that misses gives empty totals.
    EXPECT_EQ(r.trialBalance.size(), lines.recordCount());
    for (int i = 0; i < lines.recordCount(); ++i) {
        const KeptBalances::AccountTotals kept = r.trialBalance.value(lines.value(i, 0).toLongLong());
        // Compared in whole cents, as sums of doubles can differ in the last binary places.
        EXPECT_EQ(qRound64(kept.debit * 100), lines.value(i, 1).toLongLong())
            << lines.value(i, 0).toString().toStdString();
        EXPECT_EQ(qRound64(kept.credit * 100), lines.value(i, 2).toLongLong())
            << lines.value(i, 0).toString().toStdString();
    }

    // Costs included: the job's writes were put back.
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(BenchOperationsTest, AnAdjustmentWindowLeavesNoCostJobArmedForTheRuns)
{
    // The adjustment windows arm the cost job as they open; between the runs that step through
    // them, a job left armed would rewrite the items' costs.
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    // The steps are called by hand to look at the job between them: once after prepare and again
    // after the run, with before in its usual place ahead of the run.
    for (const QString window : {"AddInventory", "ReduceInventory"}) {
        for (const BenchOperation& op : ops.list()) {
            if (op.name != "previous in " + window)
                continue;
            op.prepare();
            EXPECT_FALSE(book.ctx().CostTimer->isArmed()) << window.toStdString();
            op.before();
            op.run();
            EXPECT_FALSE(book.ctx().CostTimer->isArmed()) << window.toStdString();
            // One run goes back by one from the last document, so the number shows that the
            // operation really stepped.
            EXPECT_EQ(ops.results().previousDocNo.value(window),
                      window == "AddInventory" ? Adds - 1 : Reduces - 1);
        }
    }
}

TEST_F(BenchOperationsTest, AReturnLowersTheOpenAmountOfWhatItNamesOnlyWhileItExists)
{
    // Saved through the return's own posting, the return names its invoice (bill) in the open
    // items; removed after the run, it names nothing and the invoice stands as before.
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    // aging is the table of open items, AgingDr for sale invoices and AgingCr for bills; docNo and
    // party say which document in it the return must name.
    const struct
    {
        const char* operation;
        const char* aging;
        qint64 docNo, party;
    } cases[] = {{"post 50-line SaleReturns", "AgingDr", Invoices, 12001002},
                 {"post 50-line PurchaseReturns", "AgingCr", Bills, 21001006}};
    for (const auto& c : cases) {
        // Cents still open on one document: the amounts of the rows that name it less the payments
        // on them. The return has a row of its own with the same DocNo and party, and the sum
        // takes that row in.
        auto open = [&] {
            return scalar(
                QStringLiteral("SELECT ROUND((SUM(COALESCE(TrAmount, 0)) - SUM(COALESCE(TotPayment, 0)))"
                               " * 100) FROM %1 WHERE DocNo = ? AND PartyCode = ? AND FYID = ?")
                    .arg(c.aging),
                {c.docNo, c.party, ctx.FYID});
        };
        const qint64 before = open();
        ASSERT_GT(before, 0) << c.operation;
        // Counts the matches, since a name that fits no operation would skip every check in the
        // loop.
        int ran = 0;
        for (const BenchOperation& op : ops.list()) {
            if (op.name != c.operation)
                continue;
            ++ran;
            op.prepare();
            op.before();
            op.run();
            const qint64 tranNo = ops.results().posted.value(c.operation).tranNo;
            // What the return's own row pays, found by its transaction number. With 10000 cents
            // open and 2500 returned, 7500 must be left until after() removes the row.
            const qint64 returned = scalar(
                QStringLiteral(
                    "SELECT ROUND(TotPayment * 100) FROM %1 WHERE TranNo = ? AND DocNo = ? AND PartyCode = ?")
                    .arg(c.aging),
                {tranNo, c.docNo, c.party});
            EXPECT_GT(returned, 0) << c.operation;
            EXPECT_EQ(open(), before - returned) << c.operation;
            op.after();
            // By now the transaction is deleted, so the count must have been kept in the results.
            EXPECT_EQ(ops.results().posted.value(c.operation).lines, 50) << c.operation;
            EXPECT_EQ(open(), before) << c.operation;
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 0)
                << c.operation;
        }
        EXPECT_EQ(ran, 1) << c.operation;
    }
}

TEST_F(BenchOperationsTest, AConversionsInvoiceAndSourceLastOnlyAsLongAsTheRun)
{
    // The source is saved before the run, the invoice (bill) made in it posts ledger lines, stock
    // and an open-invoice (open-bill) row; after the run both are gone and the book is as it was.
    const std::string before = fingerprint();
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    // stampColumn is where the source keeps the number of the document made from it: text10 for
    // the sale side, text9 for purchase orders. The types are those of the window table above: 93
    // and 94 become 32, and 92 becomes 22.
    const struct
    {
        const char* operation;
        int sourceType;
        int targetType;
        const char* openTable;
        qint64 party;
        const char* stampColumn;
    } cases[] = {{"convert order to invoice", 93, 32, "AgingDr", 12001002, "text10"},
                 {"convert challan to invoice", 94, 32, "AgingDr", 12001002, "text10"},
                 // The lowest vendor other than the cash one, who cannot be left owed.
                 {"convert purchase order to bill", 92, 22, "AgingCr", 21001002, "text9"}};
    for (const auto& c : cases) {
        int ran = 0;
        for (const BenchOperation& op : ops.list()) {
            if (op.name != c.operation)
                continue;
            ++ran;
            op.prepare();
            // prepare is called once, the other steps anew for each run. The second run shows that
            // after() took away enough for the same conversion to be made again.
            for (int run = 0; run < 2; ++run) {
                op.before();
                // before() saves a new source, so its number is read anew in each run and ahead of
                // the conversion.
                const qint64 source = ops.results().converted.value(c.operation).sourceTranNo;
                EXPECT_EQ(scalar("SELECT TranType FROM Transactions WHERE TranNo = ?", {source}),
                          c.sourceType);
                op.run();
                const qint64 invoice = ops.results().posted.value(c.operation).tranNo;
                EXPECT_EQ(scalar("SELECT TranType FROM Transactions WHERE TranNo = ?", {invoice}),
                          c.targetType);
                EXPECT_EQ(scalar("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {invoice}), 20);
                // A posting has at least one debit and one credit line.
                EXPECT_GE(scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {invoice}), 2);
                EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ? AND PartyCode = ?")
                                     .arg(QLatin1String(c.openTable)),
                                 {invoice, c.party}),
                          1)
                    << c.operation;
                // The stamp is the DocNo of what was made, not its TranNo. Both sides are read
                // before after(), which removes the two transactions.
                EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                     .arg(QLatin1String(c.stampColumn)),
                                 {source}),
                          scalar("SELECT DocNo FROM Transactions WHERE TranNo = ?", {invoice}));
                op.after();
                EXPECT_EQ(ops.results().posted.value(c.operation).lines, 20);
                EXPECT_EQ(
                    scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)", {source, invoice}), 0);
                // Checked after each run rather than once at the end, so the message can name the
                // run that left something.
                EXPECT_EQ(fingerprint(), before) << c.operation << " run " << run;
            }
        }
        EXPECT_EQ(ran, 1) << c.operation;
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();
}

TEST_F(BenchOperationsTest, TheYearImportsFillAFollowingYearOnlyWhileTheyRun)
{
    // Each import writes the book's closing position into a year made after it; run twice it
    // replaces its own rows. After the runs the year and all it held are gone.
    const std::string before = fingerprint();
    // Counted now because the preparation adds a year and an import may add a profit account;
    // finish() has to bring both counts back.
    const qint64 years = scalar("SELECT COUNT(*) FROM FinancialYear");
    const qint64 chart = scalar("SELECT COUNT(*) FROM AccLevel3");
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    const int source = book.ctx().FYID;

    // The kept year totals of the book's year, less the closing transaction's.
    QHash<qint64, KeptBalances::AccountTotals> accounts = KeptBalances::accounts(db, source);
    // The closing transaction, type 51, is not part of what is carried forward: an account closed
    // from 100 debit to nothing still counts as 100.
    const QHash<qint64, KeptBalances::AccountTotals> closing = KeptBalances::accounts(db, source, {}, {51});
    // Lines are taken off as well as amounts, so an account moved by nothing but the closing ends
    // with 0 lines and is expected to get nothing.
    for (auto c = closing.cbegin(); c != closing.cend(); ++c) {
        accounts[c.key()].debit -= c->debit;
        accounts[c.key()].credit -= c->credit;
        accounts[c.key()].lines -= c->lines;
    }
    // The accounts whose own balance is carried over. The three named are left out because their
    // figures are not a plain copy; the opening inventory account, for one, is compared with the
    // closing stock further down.
    const Recordset balanceSheet = db.query(
        "SELECT a.AccCode FROM AccLevel3 a JOIN AccLevel1 l ON l.TypeID = a.Level1ID"
        " JOIN FSNature f ON f.NatureID = l.NatureID WHERE f.FSID IN (1, 2) AND a.AccCode NOT IN (?, ?, ?)",
        {OpeningImport::ClosingInventoryAccount, OpeningImport::ProfitAccount,
         OpeningImport::OpeningInventoryAccount});
    const QList<int> stockTypes = StockMoves::typesOf(book.ctx().InvMove);
    // Keyed by the folded item code, with the locations of an item taken together. The imported
    // rows are summed under the same key to be compared.
    const QHash<QString, KeptBalances::StockTotals> stock = KeptBalances::items(db, source, {}, stockTypes);

    for (const char* name : {"import account balances", "import stock balances"}) {
        const bool accountImport = QLatin1String(name) == QLatin1String("import account balances");
        int ran = 0;
        for (const BenchOperation& op : ops.list()) {
            if (op.name != name)
                continue;
            ++ran;
            op.prepare();
            // prepare makes the year and records it here, and finish() sets it back to 0. It is
            // copied, since the queries after that still need it.
            const int year = ops.results().importYear;
            ASSERT_GT(year, 0) << name;
            ASSERT_NE(year, source) << name;
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM FinancialYear"), years + 1) << name;
            // The transaction of type 11 is there before the first run; the runs only fill it, so
            // its number holds for both.
            const qint64 opening =
                scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 11", {year});
            ASSERT_GT(opening, 0) << name;
            // Twice, because an import that added to its earlier rows instead of replacing them
            // would show doubled sums and line counts in the second run.
            for (int run = 0; run < 2; ++run) {
                op.run();
                const OpeningImport::Result& result = ops.results().imported.value(name);
                if (accountImport) {
                    // Counts the accounts with a real amount, because the comparison also holds
                    // for 0 against 0 and would prove little on its own.
                    int compared = 0;
                    for (int r = 0; r < balanceSheet.recordCount(); ++r) {
                        const qint64 code = balanceSheet.value(r, 0).toLongLong();
                        const KeptBalances::AccountTotals kept = accounts.value(code);
                        const qint64 imported = scalar("SELECT ROUND(SUM(COALESCE(Debit, 0) - "
                                                       "COALESCE(Credit, 0)) * 100) FROM SubTransactions"
                                                       " WHERE TranNo = ? AND AccCode = ?",
                                                       {opening, code});
                        EXPECT_EQ(imported, kept.lines > 0 ? qRound64(kept.balance() * 100) : 0)
                            << code << " run " << run;
                        compared += kept.lines > 0 && qRound64(kept.balance() * 100) != 0;
                    }
                    EXPECT_GT(compared, 5);
                    EXPECT_GT(result.closingStock, 0);
                    // The closing stock arrives as a debit on the new year's opening inventory
                    // account, at the value the import reported.
                    EXPECT_EQ(
                        scalar(
                            "SELECT ROUND(Debit * 100) FROM SubTransactions WHERE TranNo = ? AND AccCode = ?",
                            {opening, OpeningImport::OpeningInventoryAccount}),
                        qRound64(result.closingStock * 100));
                    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {opening}),
                              result.lines);
                    EXPECT_GT(result.invoices, 0);
                    EXPECT_GT(result.bills, 0);
                    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {opening}),
                              result.invoices);
                    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {opening}),
                              result.bills);
                } else {
                    // Rows are per item and location, and are checked that way first; imported
                    // then adds the locations up per item for the comparison with the year's
                    // totals. An item with 30 in one place and 20 in another is compared as 30, as
                    // 20 and then as 50.
                    QHash<QString, double> imported;
                    const Recordset rows =
                        db.query("SELECT ItemCode, LocationID, SUM(StockIn) FROM StockFlow WHERE TranNo = ?"
                                 " GROUP BY ItemCode, LocationID",
                                 {opening});
                    EXPECT_EQ(rows.recordCount(), result.lines);
                    for (int r = 0; r < rows.recordCount(); ++r) {
                        const QString code = rows.value(r, 0).toString();
                        const int location = rows.value(r, 1).toInt();
                        imported[KeptBalances::foldedCode(code)] += rows.value(r, 2).toDouble();
                        EXPECT_EQ(
                            qRound64(rows.value(r, 2).toDouble() * 100),
                            qRound64(
                                KeptBalances::item(db, source, code, location, {}, stockTypes).balance() *
                                100))
                            << code.toStdString() << " at " << location;
                    }
                    // Items without a line in the year are passed over. Equal sizes at the end
                    // give the other direction: nothing was imported that had no stock movement.
                    int items = 0;
                    for (auto k = stock.cbegin(); k != stock.cend(); ++k) {
                        if (k->lines == 0)
                            continue;
                        ++items;
                        EXPECT_EQ(qRound64(imported.value(k.key()) * 100), qRound64(k->balance() * 100))
                            << k.key().toStdString() << " run " << run;
                    }
                    EXPECT_EQ(items, Items); // every item moved in the year
                    EXPECT_EQ(imported.size(), items);
                }
            }
            // Called once after both runs, not after each, since the second run needs the year and
            // its opening transaction.
            op.finish();
            EXPECT_EQ(ops.results().importYear, 0);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM FinancialYear"), years) << name;
            for (const char* table : {"Transactions", "AccBalances", "StockBalances"})
                EXPECT_EQ(
                    scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FYID = ?").arg(QLatin1String(table)),
                           {year}),
                    0)
                    << name << " " << table;
            EXPECT_EQ(fingerprint(), before) << name;
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM AccLevel3"), chart) << name; // a profit account it added
            EXPECT_TRUE(KeptBalances::check(db).isEmpty()) << name;
        }
        EXPECT_EQ(ran, 1) << name;
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('\n').toStdString();
}

TEST_F(BenchOperationsTest, OnlyTheNamedOperationRunsAsOftenAsAsked)
{
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations ops(book);
    // The filter is written in another letter case than the name in the list, and has to match all
    // the same.
    const Bench::Outcome outcome = Bench::time(ops.list(), 3, "NEXT in BankReceipts");
    ASSERT_EQ(outcome.rows.size(), 1);
    EXPECT_EQ(outcome.rows[0].operation, "next in BankReceipts");
    EXPECT_EQ(outcome.rows[0].ms.size(), 3);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
    // Every run moved forward from one back.
    EXPECT_EQ(ops.results().nextDocNo.value("BankReceipts"), Receipts);
    // The next row puts its window in place by itself, without the open row having run.
    EXPECT_TRUE(ops.results().openedDocNo.isEmpty());
    // A skipped operation does not run, whatever its letter case.
    EXPECT_TRUE(Bench::time(ops.list(), 1, "next in BankReceipts", {"NEXT IN BANKRECEIPTS"}).rows.isEmpty());
}

TEST_F(BenchOperationsTest, TheProgramPrintsTheTableForABook)
{
    const std::string before = fingerprint();
    // The streams write into these strings and go on doing so after clear(), so each call's text
    // can be looked at alone.
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    Bench::Options options;
    options.book = dataFile();
    options.repeat = 2;
    EXPECT_EQ(Bench::run(options, outStream, errStream), 0) << err.toStdString();
    const qint64 documents = scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = ?", {ctx.FYID});
    EXPECT_TRUE(out.contains(QStringLiteral(", %1 documents;").arg(documents))) << out.toStdString();
    EXPECT_TRUE(out.contains("busy customer 12001002, busy item I001")) << out.toStdString();
    // The line break ahead of the name ties the match to the start of a row, and the 2 after it is
    // the number of runs asked for.
    EXPECT_TRUE(out.contains(QRegularExpression("\\npost 20-line invoice +2 ")));
    EXPECT_TRUE(out.contains(QRegularExpression("\\npost 50-line InventoryTransfers +2 ")));
    EXPECT_TRUE(out.contains(QRegularExpression("\\npost 50-line PurchaseReturns +2 .* against bill 40 of ")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(
        QRegularExpression("\\nimport account balances +2 .* lines, [0-9]+ invoices, [0-9]+ bills\\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("\\nimport stock balances +2 .* [0-9]+ lines\\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("\\npeak memory: [0-9]+\\.[0-9] MB\\n$")));
    EXPECT_EQ(fingerprint(), before);

    options.check = true;
    out.clear();
    EXPECT_EQ(Bench::run(options, outStream, errStream), 0) << err.toStdString();
    EXPECT_TRUE(out.endsWith("MB\nkept balances: agree\n")) << out.toStdString();

    // One operation alone: the book still described above it, the row with what it found.
    options.check = false;
    options.only = "item search family";
    out.clear();
    EXPECT_EQ(Bench::run(options, outStream, errStream), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("busy customer 12001002, busy item I001")) << out.toStdString();
    // The dot does not cross a line break, so the peak must come right after this row: no other
    // row follows it.
    EXPECT_TRUE(out.contains(QRegularExpression(
        QStringLiteral("\\nitem search Family +2 .* %1 items\\npeak memory").arg(Items / 2))))
        << out.toStdString();

    options.only = "no such thing";
    err.clear();
    // An unknown name ends with 2 rather than 0, and the error text offers names that do exist, of
    // which one is looked for.
    EXPECT_EQ(Bench::run(options, outStream, errStream), 2);
    EXPECT_TRUE(err.contains("  party balance\n")) << err.toStdString();
}

TEST_F(BenchOperationsTest, TheCheckListsWhereTheKeptBalancesDrift)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_TRUE(Bench::reportCheck(db, outStream, errStream));
    EXPECT_EQ(out, "kept balances: agree\n");

    // Drift past what is shown: only the first 20 are listed, under the full count.
    db.exec("UPDATE AccBalances SET Debit = Debit + 1 WHERE AccCode = 12001002");
    // Every kept row of the account is off by 1 in its debit, and each gives one difference, so
    // the count of rows is the count to expect.
    const qint64 drifted =
        db.scalar("SELECT COUNT(*) FROM AccBalances WHERE AccCode = 12001002").toLongLong();
    ASSERT_GT(drifted, 20);
    out.clear();
    EXPECT_FALSE(Bench::reportCheck(db, outStream, errStream));
    const QStringList shown = out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(shown.value(0), QStringLiteral("kept balances: %1 differences").arg(drifted));
    EXPECT_EQ(shown.size(), 1 + 20);
    EXPECT_TRUE(shown.value(1).startsWith("  AccBalances ")) << out.toStdString();
    // Differences are a result, not a failure of the program, so they go to the normal output.
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

TEST(BenchOptionsTest, CommandLine)
{
    // Refused cases give only args and ok. The other fields then stay empty and are not read, as
    // the loop moves on once it has seen the error text.
    struct Case
    {
        QStringList args;
        bool ok;
        QString book;
        int repeat;
        QString only;
        bool check;
        QStringList skip = {};
    };
    // A book is required and only one may be given, a repeat has to be a number of at least 1, and
    // an option that takes a value must get one. Without --repeat the runs are 5.
    const Case cases[] = {
        {{"book.sqlite"}, true, "book.sqlite", 5, "", false},
        {{"--repeat", "3", "b", "--check"}, true, "b", 3, "", true},
        {{"b", "--only", "cost job"}, true, "b", 5, "cost job", false},
        {{"b", "--skip", "cost job", "--skip", "ledger print 100,000 lines"},
         true,
         "b",
         5,
         "",
         false,
         {"cost job", "ledger print 100,000 lines"}},
        {{"b", "--skip"}, false},
        {{}, false},
        {{"b", "--repeat", "0"}, false},
        {{"b", "--repeat", "x"}, false},
        {{"b", "--repeat"}, false},
        {{"b", "c"}, false},
        {{"b", "--fast"}, false},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<Bench::Options> o = Bench::parse(c.args, &error);
        const std::string label = c.args.join(' ').toStdString();
        // An assertion, since o is dereferenced below and must hold a value wherever ok is true.
        ASSERT_EQ(o.has_value(), c.ok) << label;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << label;
            continue;
        }
        EXPECT_EQ(o->book, c.book) << label;
        EXPECT_EQ(o->repeat, c.repeat) << label;
        EXPECT_EQ(o->only, c.only) << label;
        EXPECT_EQ(o->check, c.check) << label;
        EXPECT_EQ(o->skip, c.skip) << label;
        // Not given in these cases, so these are the values that hold by default.
        EXPECT_FALSE(o->cold) << label;
        EXPECT_EQ(o->dropCaches, "/proc/sys/vm/drop_caches") << label;
    }
}

TEST(BenchOptionsTest, ColdRunsAndTheProcessesTheyStart)
{
    // The defaults are the values expected when an option is not given, so a case names just what
    // it changes; dropCaches then stays the system's own file.
    struct Case
    {
        QStringList args;
        bool ok;
        bool cold = false;
        bool json = false;
        bool emptyCache = false;
        QString once = {};
        QString dropCaches = "/proc/sys/vm/drop_caches";
    };
    // --empty-cache is accepted only together with --only, and --once stands alone: with --cold,
    // --check or --only it is refused.
    const Case cases[] = {
        {{"b", "--cold"}, true, true},
        {{"b", "--cold", "--drop-caches", "/tmp/x", "--only", "cost job"},
         true,
         true,
         false,
         false,
         "",
         "/tmp/x"},
        {{"b", "--only", "cost job", "--json", "--empty-cache"}, true, false, true, true},
        {{"b", "--json"}, true, false, true},
        {{"b", "--once", "trial balance 6 columns"}, true, false, false, false, "trial balance 6 columns"},
        {{"b", "--drop-caches"}, false},
        {{"b", "--once"}, false},
        // The processes a cold run starts take these; the cold run itself does not.
        {{"b", "--cold", "--json"}, false},
        {{"b", "--cold", "--only", "cost job", "--empty-cache"}, false},
        {{"b", "--cold", "--once", "cost job"}, false},
        // Emptied before one row only: nothing but the opening ran in its process before it.
        {{"b", "--empty-cache"}, false},
        {{"b", "--once", "cost job", "--check"}, false},
        {{"b", "--once", "cost job", "--only", "cost job"}, false},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<Bench::Options> o = Bench::parse(c.args, &error);
        const std::string label = c.args.join(' ').toStdString();
        ASSERT_EQ(o.has_value(), c.ok) << label;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << label;
            continue;
        }
        EXPECT_EQ(o->cold, c.cold) << label;
        EXPECT_EQ(o->json, c.json) << label;
        EXPECT_EQ(o->emptyCache, c.emptyCache) << label;
        EXPECT_EQ(o->once, c.once) << label;
        EXPECT_EQ(o->dropCaches, c.dropCaches) << label;
        // No case gives a program, and parsing leaves it empty.
        EXPECT_TRUE(o->program.isEmpty()) << label;
    }
}

} // namespace

namespace {

// The tables the statements prepared on a connection read, while it lives.
class TablesRead
{
public:
    // SQLite calls the authorizer while a statement is prepared, not while it steps. Statements
    // prepared before this object is made are therefore not seen, and it has to be set up before
    // the work to be watched. SQLite keeps the address of this object, so it must stay where it
    // is.
    explicit TablesRead(const Database& db)
    {
        m_db = db.sqliteHandle();
        if (m_db)
            sqlite3_set_authorizer(m_db, &TablesRead::authorize, this);
    }
    // Takes the callback off again, because SQLite would otherwise call into an object that is
    // gone. The connection must still be open at this point.
    ~TablesRead()
    {
        if (m_db)
            sqlite3_set_authorizer(m_db, nullptr, nullptr);
    }
    // False when the connection gave no SQLite handle; then tables stays empty and would look like
    // an operation that read nothing.
    bool installed() const { return m_db != nullptr; }
    // Lower-case names, gathered over the whole life of the object and not cleared between runs.
    QSet<QString> tables;

private:
    // Allows everything and only takes notes: any answer but SQLITE_OK would change or refuse the
    // statement being prepared. For SQLITE_READ the first text is the table, and the column that
    // follows is not needed.
    static int authorize(void* self, int action, const char* table, const char*, const char*, const char*)
    {
        if (action == SQLITE_READ && table)
            static_cast<TablesRead*>(self)->tables.insert(QString::fromUtf8(table).toLower());
        return SQLITE_OK;
    }
    sqlite3* m_db = nullptr;
};

} // namespace

TEST_F(BenchOperationsTest, OneOperationReadsNoLinesItsOwnWorkDoesNotRead)
{
    // Operations that answer from the kept balances and the masters: timed alone, nothing reads
    // the year's ledger or stock lines for them, so their first run is as cold as a user's. The
    // dashboard's groups of accounts read the sums per main type, never each account's rows; the
    // trial balance and the customers' balances the totals of every type together, never the rows
    // per type.
    const struct
    {
        const char* name;
        // kept has to be read, so that an operation which read nothing at all does not pass;
        // notRead, where given, is the finer table it must leave alone. Both are in lower case
        // like the names gathered.
        const char* kept;
        const char* notRead = nullptr;
    } cases[] = {{"party balance", "accbalances"},
                 {"trial-balance sum", "accperiodtotals", "accbalances"},
                 {"dashboard figures mid-year", "acctypebalances", "accbalances"},
                 {"open CustomerBalances", "accperiodtotals", "accbalances"},
                 {"inventory balances all items a period", "itemstock", "stockbalances"},
                 {"inventory balances a location a period", "locationstock", "stockbalances"}};
    for (const auto& c : cases) {
        const char* name = c.name;
        // Opened anew for each case, so statements already prepared on the connection for another
        // operation cannot hide a read.
        BenchBook book;
        QString error;
        ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
        // Made after the book is open and before the operations are built, so what building and
        // listing them reads counts too. Declared after book, it is destroyed first, while the
        // connection still exists.
        TablesRead reads(book.db());
        ASSERT_TRUE(reads.installed());
        BenchOperations ops(book);
        const Bench::Outcome outcome = Bench::time(ops.list(), 2, name);
        ASSERT_EQ(outcome.rows.size(), 1) << name;
        EXPECT_EQ(outcome.rows[0].ms.size(), 2) << name;
        EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
        // subtransactions holds the ledger lines and stockflow the stock lines of the documents.
        // One statement prepared on either fails the case, even if it belongs to the preparation
        // and not to the timed run.
        EXPECT_FALSE(reads.tables.contains("subtransactions")) << name;
        EXPECT_FALSE(reads.tables.contains("stockflow")) << name;
        EXPECT_TRUE(reads.tables.contains(c.kept)) << name;
        if (c.notRead)
            EXPECT_FALSE(reads.tables.contains(c.notRead)) << name;
    }
}
