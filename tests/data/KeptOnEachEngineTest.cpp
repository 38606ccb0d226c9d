#include "data/KeptBalances.h"
#include "data/KeptOpenItems.h"
#include "data/KeptRows.h"
#include "data/SqlResource.h"
#include "reports/inventory/StockRunningBalances.h"
#include "stock/StockMoves.h"

#include "support/KeptRecount.h"
#include "support/EngineBook.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace KeptBalances;
using KeptRecount::described;

// A book made by the book maker on the data file or on a server database, with the accounts its
// lines post to: the kept rows on either engine, kept by its own triggers.
class KeptOnEachEngine : public BookOnEachEngineTest
{
protected:
    void SetUp() override
    {
        BookOnEachEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLineAccounts(db);
    }

    qint64 header(int type, const QString& date, int cancel = 0, int fyid = 1)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel", "partycode2", "tramount"},
                         {++number, type, fyid, date, cancel, 12001001, 100.0});
    }
    qint64 leg(qint64 tranNo, qint64 acc, QVariant debit, QVariant credit)
    {
        return db.insert("SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"}, {tranNo, acc, debit, credit});
    }
    qint64 stock(qint64 tranNo, const QString& item, QVariant location, QVariant in, QVariant out, QVariant value,
                 QVariant rate = QVariant())
    {
        return db.insert("StockFlow", {"TranNo", "ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue", "Rate"},
                         {tranNo, item, location, in, out, value, rate});
    }
    // An invoice's row of the receivables, or a receipt's against it.
    qint64 aging(qint64 tranNo, qint64 docNo, const QString& date, int type, QVariant amount, QVariant paid)
    {
        return db.insert("AgingDr",
                         {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID"},
                         {tranNo, docNo, date, 12001001, type, amount, paid, 1});
    }
    // What the kept rows hold, as a check that they hold something.
    qint64 keptRows() const
    {
        qint64 n = 0;
        for (const char* t : {"AccBalances", "StockBalances", "AccTypeBalances", "ItemStock", "LocationStock",
                              "AccPeriodTotals", "DayLineTotals", "DayTotals", "AccountLines", "ItemLines",
                              "ItemTrade", "PartyTotals", "OpenItemsDr"})
            n += db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
        return n;
    }

    qint64 number = 1;
};

INSTANTIATE_TEST_SUITE_P(Engines, KeptOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// Posting, editing, cancelling, restoring and deleting documents and their lines: after each
// write every kept table equals its recount from the lines.
TEST_P(KeptOnEachEngine, EveryWriteKeepsTheKeptRowsEqualToARecount)
{
    EXPECT_TRUE(present(db));
    EXPECT_TRUE(stamped(db));
    qint64 a = 0, b = 0, legA = 0, stockA = 0, invoice = 0, sale = 0, opening = 0;
    QList<QVariantList> carried;
    const QList<KeptRecount::Step> steps{
        {"a sale with its lines",
         [&] {
             a = header(32, "2026-08-10");
             legA = leg(a, 12001001, 118.10, QVariant());
             leg(a, 40001001, QVariant(), 118.10);
             stockA = stock(a, "IT-1", 1, QVariant(), 5, 100.0, 20.0);
             stock(a, "it-1", QVariant(), QVariant(), 2, 18.1, 9.05); // the same item in other letters
             invoice = aging(a, number, "2026-08-10", 32, 118.10, 0.0);
         }},
        {"an amount changed",
         [&] { db.exec("UPDATE SubTransactions SET Debit = 120.35 WHERE Serial = ?", {legA}); }},
        {"the other leg follows",
         [&] {
             db.exec("UPDATE SubTransactions SET Credit = 120.35 WHERE TranNo = ? AND Credit IS NOT NULL",
                     {a});
         }},
        {"a leg moved to another account",
         [&] { db.exec("UPDATE SubTransactions SET AccCode = 12001002 WHERE Serial = ?", {legA}); }},
        {"a stock line to another item, location, side and rate",
         [&] {
             db.exec("UPDATE StockFlow SET ItemCode = 'IT-2', LocationID = 2, StockOut = NULL, StockIn = 5,"
                     " Rate = 31.5 WHERE FlowId = ?",
                     {stockA});
         }},
        {"a line's gross and discount changed",
         [&] {
             db.exec("UPDATE StockFlow SET GrossAmt = 130.4, DiscAmt = 2.25 WHERE FlowId = ?", {stockA});
         }},
        {"a save that changes nothing",
         [&] {
             db.exec("UPDATE SubTransactions SET Debit = Debit, AccCode = AccCode WHERE TranNo = ?", {a});
         }},
        {"a receipt against the invoice",
         [&] {
             b = header(41, "2026-08-20");
             leg(b, 10001001, 50.0, QVariant());
             leg(b, 12001001, QVariant(), 50.0);
             aging(b, number - 1, "2026-08-10", 41, QVariant(), 50.0);
         }},
        {"the invoice's amount changed",
         [&] { db.exec("UPDATE AgingDr SET TrAmount = 120.35 WHERE Serial = ?", {invoice}); }},
        {"the date moved to another month",
         [&] { db.exec("UPDATE Transactions SET TranDate = '2026-11-30' WHERE TranNo = ?", {a}); }},
        {"the party, number and total changed",
         [&] {
             db.exec("UPDATE Transactions SET partycode2 = 12001002, DocNo = 77, tramount = 120.35 WHERE TranNo = ?",
                     {a});
         }},
        {"the document type changed",
         [&] { db.exec("UPDATE Transactions SET TranType = 35 WHERE TranNo = ?", {a}); }},
        {"made a type that moves no stock",
         [&] { db.exec("UPDATE Transactions SET TranType = 93 WHERE TranNo = ?", {a}); }},
        {"made a stock-moving type again",
         [&] { db.exec("UPDATE Transactions SET TranType = 32 WHERE TranNo = ?", {a}); }},
        {"moved to another year", [&] { db.exec("UPDATE Transactions SET FYID = 2 WHERE TranNo = ?", {a}); }},
        {"moved back", [&] { db.exec("UPDATE Transactions SET FYID = 1 WHERE TranNo = ?", {a}); }},
        {"the receipt cancelled",
         [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {b}); }},
        {"the receipt restored",
         [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {b}); }},
        {"cancel mark left empty",
         [&] { db.exec("UPDATE Transactions SET \"Cancel\" = NULL WHERE TranNo = ?", {a}); }},
        {"an account given another main type",
         [&] { db.exec("UPDATE AccLevel3 SET Level1ID = 210 WHERE AccCode = 12001002"); }},
        {"a line deleted", [&] { db.exec("DELETE FROM StockFlow WHERE FlowId = ?", {stockA}); }},
        {"the receipt deleted with its lines by the cascade",
         [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {b}); }},
        {"lines deleted before their header",
         [&] {
             const qint64 c = header(45, "2026-10-05");
             stock(c, "IT-3", 1, 3, QVariant(), 30.0, 10.0);
             leg(c, 10001001, 1.0, QVariant());
             db.exec("DELETE FROM StockFlow WHERE TranNo = ?", {c});
             db.exec("DELETE FROM SubTransactions WHERE TranNo = ?", {c});
             db.exec("DELETE FROM Transactions WHERE TranNo = ?", {c});
         }},
        {"a cancelled document written whole",
         [&] {
             const qint64 c = header(32, "2026-10-06", 1);
             leg(c, 12001001, 9.99, QVariant());
             stock(c, "IT-1", 1, QVariant(), 1, 9.99, 9.99);
         }},
        {"a purchase of several lines",
         [&] {
             const qint64 c = header(22, "2026-10-08");
             for (int i = 1; i <= 5; ++i)
                 stock(c, QStringLiteral("IT-%1").arg(i), i % 2 + 1, i * 1.5, QVariant(), i * 10.25, 6.5 + i);
             leg(c, 21001001, QVariant(), 157.5);
             leg(c, 10001001, 157.5, QVariant());
         }},
        // As a save writes a document's lines: in one statement each, which the server's triggers
        // take as one set of rows.
        {"a sale written a table at a time, one item twice in other letters",
         [&] {
             sale = header(32, "2026-10-09");
             const QList<qint64> keys = db.insertRows(
                 "StockFlow", {"TranNo", "ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue", "Rate"},
                 {{sale, "IT-4", 1, QVariant(), 2, 20.0, 10.0},
                  {sale, "it-4", 1, QVariant(), 1, 12.5, 12.5},
                  {sale, "IT-5", 2, QVariant(), 3, 3.0, 1.0},
                  {sale, "IT-4", 2, QVariant(), 1, 99.0, 99.0}});
             ASSERT_EQ(keys.size(), 4);
             const QStringList items{"IT-4", "it-4", "IT-5", "IT-4"};
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(db.scalar("SELECT ItemCode FROM StockFlow WHERE FlowId = ?", {keys[i]}).toString(),
                           items[i]);
             db.insertRows("SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
                           {{sale, 12001001, 67.25, QVariant()},
                            {sale, 12001001, 67.25, QVariant()},
                            {sale, 40001001, QVariant(), 134.5}});
             db.insertRows("AgingDr",
                           {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID"},
                           {{sale, number, "2026-10-09", 12001001, 32, 100.0, 0.0, 1},
                            {sale, number, "2026-10-09", 12001001, 32, 34.5, 0.0, 1}});
         }},
        {"its lines deleted a table at a time",
         [&] {
             db.exec("DELETE FROM StockFlow WHERE TranNo = ? AND Rate < 50", {sale});
             db.exec("DELETE FROM SubTransactions WHERE TranNo = ?", {sale});
             db.exec("DELETE FROM AgingDr WHERE TranNo = ?", {sale});
         }},
        // As an opening carries a year's open invoices in: many parties' invoices in one
        // statement, all due on one day, then taken out and put back onto the rows they left.
        {"an opening's invoices written in one statement, all due one day",
         [&] {
             opening = header(11, "2026-07-01");
             db.exec("UPDATE Transactions SET DueDate = '2026-08-01' WHERE TranNo = ?", {opening});
             carried = {{opening, 901, "2026-06-20", 12001001, 11, 40.0, 0.0, 1},
                        {opening, 902, "2026-06-21", 12001002, 11, 55.5, 5.5, 1},
                        {opening, 903, "2026-06-21", 12001001, 11, 12.25, 0.0, 1},
                        {opening, 904, "2026-06-22", 12001002, 11, 8.0, 8.0, 1}};
             db.insertRows(
                 "AgingDr",
                 {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID"},
                 carried);
         }},
        {"the opening's due date moved",
         [&] { db.exec("UPDATE Transactions SET DueDate = '2026-08-15' WHERE TranNo = ?", {opening}); }},
        {"its invoices taken out in one statement",
         [&] { db.exec("DELETE FROM AgingDr WHERE TranNo = ?", {opening}); }},
        {"and put back onto the rows they left",
         [&] {
             db.insertRows(
                 "AgingDr",
                 {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID"},
                 carried);
         }},
    };
    KeptRecount::expectCheckedThrough(steps, [&] { return check(db); });
    // Not an agreement of nothing with nothing: the invoice's lines are kept.
    EXPECT_GT(keptRows(), 20);
    EXPECT_EQ(account(db, 1, 40001001).credit, 120.35);
    EXPECT_EQ(item(db, 1, "IT-2").lines, 1); // the purchase's; the sale's line went
    EXPECT_EQ(item(db, 1, "IT-4").lines, 1 + 1); // the purchase's and the one left of the sale's
    EXPECT_EQ(KeptRows::dayTotal(db, 1, QDate(2026, 11, 30), {32}, -1), 120.35);
    // The opening's three unpaid invoices are counted under its due date; only the first sale,
    // whose header has none, under no date.
    EXPECT_EQ(
        joinedRows(db.query("SELECT DueDate, Items, Cents FROM OpenItemsDueDr WHERE FYID = 1 AND Items <> 0"
                            " ORDER BY DueDate")),
        ":1:12035|2026-08-15:3:10225");
}

// The items whose stored running balances may be stale: a balance written by anything but the
// rewrite marks its item, a statement of several lines each of them, a balance written again as it
// was or another column marks none, and the rewrite's own writing marks none.
TEST_P(KeptOnEachEngine, ABalanceWrittenOutsideTheRewriteMarksItsItemStale)
{
    const qint64 sale = header(32, "2026-08-10");
    const qint64 first = stock(sale, "IT-1", 1, QVariant(), 5, 100.0, 20.0);
    const qint64 second = stock(sale, "IT-2", 1, QVariant(), 3, 60.0, 20.0);
    stock(sale, "IT-3", 1, QVariant(), 1, 20.0, 20.0);
    const auto marked = [this] {
        QStringList items;
        const Recordset r = db.query("SELECT FYID, ItemCode FROM StockRunsStale ORDER BY ItemCode");
        for (int i = 0; i < r.recordCount(); ++i)
            items << r.value(i, 0).toString() + u':' + r.value(i, 1).toString();
        db.exec("DELETE FROM StockRunsStale");
        return items.join(u' ').toStdString();
    };
    db.exec("UPDATE StockFlow SET Balance = -1 WHERE TranNo = ?", {sale});
    EXPECT_EQ(marked(), "1:IT-1 1:IT-2 1:IT-3");

    const QList<std::pair<const char*, QString>> writes{
        {"one line's balance", "UPDATE StockFlow SET Balance = -5 WHERE FlowId = " + QString::number(first)},
        {"two lines in one statement, one of them as it was",
         QStringLiteral("UPDATE StockFlow SET Balance = CASE WHEN FlowId = %1 THEN -5 ELSE -8 END"
                        " WHERE FlowId IN (%1, %2)")
             .arg(first)
             .arg(second)},
        {"the balances as they are", "UPDATE StockFlow SET Balance = Balance"},
        {"a column that is no balance", "UPDATE StockFlow SET Rate = 21.0"}};
    const std::vector<std::string> expected{"1:IT-1", "1:IT-2", "", ""};
    for (qsizetype i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(writes[i].first);
        db.exec(writes[i].second);
        EXPECT_EQ(marked(), expected[size_t(i)]);
    }

    db.exec("INSERT INTO StockRunsWritten (FYID, InvMove, Writing) VALUES (1, '', 1)");
    db.exec("UPDATE StockFlow SET Balance = 7");
    EXPECT_EQ(marked(), "");
    db.exec("UPDATE StockRunsWritten SET Writing = 0");
    db.exec("UPDATE StockFlow SET Balance = 8 WHERE FlowId = ?", {second});
    EXPECT_EQ(marked(), "1:IT-2");
    if (GetParam() == Dialect::Engine::Postgres)
        // Once for a statement, not once for each line it writes.
        EXPECT_EQ(db.scalar("SELECT tgtype & 1 FROM pg_trigger WHERE tgname = 'trstockrunsbalance'").toInt(),
                  0);
}

// The same for the ledger's running balances: a balance or its side written by anything but the
// rewrite marks its account, a statement of several lines each of theirs, and the rewrite's own
// writing marks none.
TEST_P(KeptOnEachEngine, ALedgerBalanceWrittenOutsideTheRewriteMarksItsAccountStale)
{
    const qint64 a = header(41, "2026-08-10");
    const qint64 cash = leg(a, 10001001, 5.0, QVariant());
    leg(a, 12001001, QVariant(), 5.0);
    const auto marked = [this] {
        const std::string out = joinedRows(db.query("SELECT FYID, AccCode FROM AccRunsStale ORDER BY 1, 2"));
        db.exec("DELETE FROM AccRunsStale");
        return out;
    };
    EXPECT_EQ(marked(), "1:10001001|1:12001001") << "the lines posted";
    const struct
    {
        const char* write;
        QString sql;
        std::string expected;
    } writes[] = {
        {"both lines' balances",
         QStringLiteral("UPDATE SubTransactions SET Balance = 5 WHERE TranNo = %1").arg(a),
         "1:10001001|1:12001001"},
        {"one line's side",
         QStringLiteral("UPDATE SubTransactions SET \"Status\" = 'Debit' WHERE Serial = %1").arg(cash),
         "1:10001001"},
        {"the balances as they are", QStringLiteral("UPDATE SubTransactions SET Balance = Balance"), ""},
        {"a column that is no balance", QStringLiteral("UPDATE SubTransactions SET \"Desc\" = 'x'"), ""},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.write);
        db.exec(w.sql);
        EXPECT_EQ(marked(), w.expected);
    }
    db.exec("INSERT INTO AccRunsWritten (FYID, Writing) VALUES (1, 1)");
    db.exec("UPDATE SubTransactions SET Balance = 7, \"Status\" = 'Credit'");
    EXPECT_EQ(marked(), "");
    if (GetParam() == Dialect::Engine::Postgres)
        // Once for a statement, not once for each line it writes.
        EXPECT_EQ(db.scalar("SELECT tgtype & 1 FROM pg_trigger WHERE tgname = 'traccrunsbalance'").toInt(),
                  0);
}

// The rewrite of the running stock balances, of every item and then of the one item a line of
// which changed, gives each line its item's running sum on either engine; on a book without the
// setting of which types move stock, every type does.
TEST_P(KeptOnEachEngine, TheRewriteOfTheStaleItemsGivesTheirRunningSums)
{
    const QString everyType = StockMoves::condition(0);
    ASSERT_TRUE(everyType.isEmpty());
    const qint64 bill = header(22, "2026-08-01");
    const qint64 sale = header(32, "2026-08-05");
    const qint64 in = stock(bill, "IT-1", 1, 10, QVariant(), 100.0);
    for (const char* item : {"IT-2", "IT-3", "IT-4", "IT-5"})
        stock(bill, item, 1, 4, QVariant(), 40.0);
    stock(sale, "IT-1", 1, QVariant(), 3, 30.0);
    stock(sale, "IT-2", 1, QVariant(), 1, 10.0);
    const auto balances = [this] {
        QStringList out;
        const Recordset r = db.query("SELECT Balance FROM StockFlow ORDER BY FlowId");
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, 0).toString();
        return out.join(u' ').toStdString();
    };
    EXPECT_EQ(StockRunningBalances::rewrite(db, 1, everyType), 7);
    EXPECT_EQ(balances(), "10 4 4 4 4 7 3");

    // The server last counted many marks; one item is stale now. The marks that went were of
    // another year, or of this one while another year's stay: the count of the whole table holds
    // in the second case, the figures of the year do not.
    const bool server = GetParam() == Dialect::Engine::Postgres;
    const struct
    {
        const char* gone;
        int staying; // marks of year 2 left beside the year's own
        const char* balances;
    } cases[] = {{"FYID IN (1, 2)", 0, "12 4 4 4 4 9 3"}, {"FYID = 1", 40, "13 4 4 4 4 10 3"}};
    int stockIn = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        for (int i = 0; i < 40; ++i)
            for (int year : {1, 2})
                db.exec("INSERT INTO StockRunsStale (FYID, ItemCode) VALUES (?, ?)",
                        {year, QStringLiteral("IT-%1").arg(i)});
        if (server)
            db.exec("ANALYZE StockRunsStale");
        db.exec(QStringLiteral("DELETE FROM StockRunsStale WHERE %1").arg(c.gone));
        db.exec("UPDATE StockFlow SET StockIn = ? WHERE FlowId = ?", {stockIn++, in});
        EXPECT_EQ(StockRunningBalances::rewrite(db, 1, everyType), 2);
        EXPECT_EQ(balances(), c.balances);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockRunsStale WHERE FYID = 1").toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockRunsStale").toInt(), c.staying);
        if (server)
            EXPECT_EQ(db.scalar("SELECT reltuples FROM pg_class WHERE relname = 'stockrunsstale'").toDouble(),
                      c.staying + 1)
                << "counted again for the one stale item";
        db.exec("DELETE FROM StockRunsStale");
    }
}

// A drift in any kept table is found and the rebuild mends it, on either engine.
TEST_P(KeptOnEachEngine, TheCheckFindsADriftAndTheRebuildMendsIt)
{
    const qint64 a = header(32, "2026-08-10");
    leg(a, 12001001, 118.10, QVariant());
    leg(a, 40001001, QVariant(), 118.10);
    stock(a, "IT-1", 1, QVariant(), 5, 100.0, 20.0);
    aging(a, number, "2026-08-10", 32, 118.10, 0.0);
    ASSERT_EQ(described(check(db)), "");
    for (const char* drift : {"UPDATE AccBalances SET Debit = Debit + 1 WHERE Grain = 1",
                              "UPDATE ItemStock SET QtySold = QtySold - 2 WHERE Grain = 2",
                              "DELETE FROM AccountLines", "UPDATE OpenItemsDr SET TrAmounts = 1",
                              "UPDATE DayTotals SET Amount = Amount * 2"}) {
        SCOPED_TRACE(drift);
        db.exec(drift);
        EXPECT_NE(described(check(db)), "");
        rebuild(db);
        EXPECT_EQ(described(check(db)), "");
    }
    EXPECT_EQ(account(db, 1, 12001001, {QDate(2026, 8, 1), QDate(2026, 8, 31)}).debit, 118.10);
}

// An invoice of more than 21 million is more cents than a 32-bit number holds: its open amount is
// kept whole on both engines, by the trigger and by the rebuild.
TEST_P(KeptOnEachEngine, AnOpenAmountBeyondThirtyTwoBitsOfCentsIsKept)
{
    const qint64 a = header(32, "2026-08-10");
    leg(a, 12001001, 30000000.25, QVariant());
    aging(a, number, "2026-08-10", 32, 30000000.25, 0.0);
    const auto cents = [&] { return db.scalar("SELECT SUM(Cents) FROM OpenItemsDueDr WHERE FYID = 1").toLongLong(); };
    EXPECT_EQ(cents(), 3000000025LL);
    EXPECT_EQ(described(check(db)), "");
    rebuild(db);
    EXPECT_EQ(cents(), 3000000025LL);
}

// A load of many documents without the triggers, then the rows counted once and the triggers put
// back: the rows agree and later writes are kept again.
TEST_P(KeptOnEachEngine, ABulkLoadRecountsAndPutsTheTriggersBack)
{
    bulk(db, [&] {
        for (int i = 0; i < 30; ++i) {
            const qint64 t = header(i % 2 ? 32 : 22, QDate(2026, 7, 1).addDays(i * 7).toString(Qt::ISODate));
            leg(t, 12001001, 10.0 + i, QVariant());
            leg(t, 40001001, QVariant(), 10.0 + i);
            stock(t, QStringLiteral("IT-%1").arg(i % 4), i % 3, i % 2 ? QVariant() : QVariant(3), i % 2 ? QVariant(1) : QVariant(),
                  5.0 * i, 2.0 + i);
        }
    });
    EXPECT_TRUE(present(db));
    EXPECT_EQ(described(check(db)), "");
    EXPECT_EQ(account(db, 1, 12001001).lines, 30);
    // The server plans by its figures of each table's rows: a load leaves them up to date, not as
    // they were before it, so the next statements are not planned for tables nearly empty.
    if (GetParam() == Dialect::Engine::Postgres)
        for (const char* table : {"subtransactions", "stockflow", "accbalances", "itemstock"})
            EXPECT_EQ(db.scalar("SELECT CAST(reltuples AS bigint) FROM pg_class WHERE relname = ?", {table})
                          .toLongLong(),
                      db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong())
                << table;
    const qint64 t = header(32, "2026-09-01");
    leg(t, 12001001, 1.0, QVariant());
    EXPECT_EQ(account(db, 1, 12001001).lines, 31);
    EXPECT_EQ(described(check(db)), "");
}

// The start's stamp: set when the kept objects are as this build makes them, gone once one of them
// changes, and the start then makes them again.
TEST_P(KeptOnEachEngine, AChangedTriggerIsFoundAndMadeAgainAtStart)
{
    ASSERT_TRUE(stamped(db));
    const qint64 a = header(32, "2026-08-10");
    leg(a, 12001001, 5.0, QVariant());
    EXPECT_FALSE(bringUpToDate(db, false)); // stamped: nothing to do
    // A trigger dropped, as a load that never finished leaves the book.
    const QString dropped = GetParam() == Dialect::Engine::Postgres
                                ? QStringLiteral("DROP TRIGGER trsubtransactionsinsert ON subtransactions")
                                : QStringLiteral("DROP TRIGGER trSubTransactionsInsert");
    db.exec(dropped);
    EXPECT_FALSE(stamped(db));
    EXPECT_FALSE(present(db));
    leg(a, 12001001, 7.0, QVariant()); // not kept
    EXPECT_NE(described(check(db)), "");
    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(present(db));
    EXPECT_TRUE(stamped(db));
    EXPECT_EQ(described(check(db)), "");
    EXPECT_EQ(account(db, 1, 12001001).debit, 12.0);
    // Kept from then on.
    leg(a, 12001001, 1.0, QVariant());
    EXPECT_EQ(account(db, 1, 12001001).debit, 13.0);
}

// The server book has no number that every change to its schema moves: the stamp's digest must
// see each kind of change, or a start would trust kept objects that are no longer this build's.
TEST_P(KeptOnEachEngine, TheStampSeesEachKindOfChangeToTheServersSchema)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "SQLite numbers every change to its schema itself.";
    ASSERT_TRUE(stamped(db));
    const char* const changes[] = {
        "ALTER TABLE Transactions ADD COLUMN Extra TEXT",
        "ALTER TABLE Transactions ALTER COLUMN Extra TYPE integer USING NULL",
        "CREATE INDEX ixExtra ON Transactions (Extra)",
        "DROP INDEX ixExtra; CREATE INDEX ixExtra ON Transactions (Extra, TranDate)",
        "DROP INDEX ixExtra; CREATE UNIQUE INDEX ixExtra ON Transactions (Extra, TranDate)",
        "DO $$ BEGIN EXECUTE format('CREATE OR REPLACE FUNCTION trsubtransactionsinsert() RETURNS trigger"
        " LANGUAGE plpgsql AS %L', (SELECT prosrc FROM pg_proc WHERE proname = 'trsubtransactionsinsert')"
        " || ' '); END $$; ALTER FUNCTION trsubtransactionsinsert() SET plan_cache_mode = force_generic_plan",
        "ALTER FUNCTION trsubtransactionsinsert() SET work_mem = '8MB'",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        db.execScript(QString::fromLatin1(change) + u';');
        EXPECT_FALSE(stamped(db));
        bringUpToDate(db, false);
        EXPECT_TRUE(stamped(db));
    }
    const qint64 a = header(32, "2026-08-10");
    leg(a, 12001001, 5.0, QVariant());
    EXPECT_EQ(account(db, 1, 12001001).debit, 5.0);
    EXPECT_EQ(described(check(db)), "");
}

// The server plans a trigger's statements once per connection, not at each of its first calls,
// knows that a kept row's period decides its grain, and numbers no kept table's keys; a book made
// otherwise is given this at the start, its kept rows left as they are.
TEST_P(KeptOnEachEngine, TheServersPlanningIsThisBuildsAndAnOlderBookIsGivenItAtStart)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "SQLite plans a trigger with the statement that fires it, and by its index hints.";
    const QString untold = QStringLiteral(
        "SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE n.nspname = current_schema() AND p.prorettype = 'trigger'::regtype"
        " AND NOT COALESCE('plan_cache_mode=force_generic_plan' = ANY (p.proconfig), false)");
    const QString known = QStringLiteral(
        "SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_stats_ext"
        " WHERE schemaname = current_schema() AND statistics_name = tablename || '_grain_period'"
        " AND dependencies IS NOT NULL AND tablename IN ('accbalances', 'itemstock', 'stockbalances')");
    // Of the flags the queries read through COALESCE: figures of the expression itself, filled
    // where the table has rows (this book has no items).
    const QString flags = QStringLiteral(
        "SELECT string_agg(s.stxname || CASE WHEN e.most_common_vals IS NULL THEN '' ELSE ' filled' END, ','"
        " ORDER BY s.stxname) FROM pg_statistic_ext s LEFT JOIN pg_stats_ext_exprs e"
        " ON e.statistics_name = s.stxname AND e.schemaname = current_schema()"
        " WHERE s.stxname IN ('stocklevel3_status', 'transactions_cancel')");
    ASSERT_GT(db.scalar("SELECT COUNT(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
                        " WHERE c.relname = 'stockflow' AND NOT t.tgisinternal")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar(untold).toInt(), 0);
    // A kept table's keys are the lines': nothing numbers them. A document table's are numbered,
    // the function called only for a key past the numbering.
    const QString numbered =
        QStringLiteral("SELECT string_agg(tgname || CASE WHEN tgqual IS NULL THEN '' ELSE ' tested' END, ',' "
                       "ORDER BY tgname)"
                       " FROM pg_trigger WHERE tgname IN ('accountlines_key', 'subtransactions_key')");
    EXPECT_EQ(db.scalar(numbered).toString(), "subtransactions_key tested");
    const qint64 a = header(32, "2026-08-10");
    leg(a, 12001001, 5.0, QVariant());
    for (int i = 0; i < 12; ++i)
        stock(a, QStringLiteral("IT-%1").arg(i), 1, QVariant(), QVariant(1 + i), 2.0 * i, 4.0);
    // Statistics of empty tables hold nothing; a refresh after rows came fills them.
    db.exec(db.dialect().statisticsRefresh());
    EXPECT_EQ(db.scalar(known).toString(), "accbalances,itemstock,stockbalances");
    EXPECT_EQ(db.scalar(flags).toString(), "stocklevel3_status,transactions_cancel filled");
    // As an earlier build left them.
    db.exec("ALTER FUNCTION trsubtransactionsinsert() RESET plan_cache_mode");
    db.exec("ALTER FUNCTION tritemstockdocumentinsert() RESET plan_cache_mode");
    db.exec("DROP STATISTICS itemstock_grain_period");
    db.exec("DROP STATISTICS transactions_cancel");
    db.exec("CREATE TRIGGER accountlines_key BEFORE INSERT ON accountlines FOR EACH ROW"
            " EXECUTE FUNCTION brevora_key('serial')");
    db.exec("DROP TRIGGER subtransactions_key ON subtransactions");
    db.exec("CREATE TRIGGER subtransactions_key BEFORE INSERT ON subtransactions FOR EACH ROW"
            " EXECUTE FUNCTION brevora_key('serial')");
    EXPECT_EQ(db.scalar(numbered).toString(), "accountlines_key,subtransactions_key");
    EXPECT_EQ(db.scalar(untold).toInt(), 2);
    EXPECT_EQ(db.scalar(known).toString(), "accbalances,stockbalances");
    EXPECT_FALSE(stamped(db));
    EXPECT_FALSE(bringUpToDate(db, false)); // nothing made again
    EXPECT_EQ(db.scalar(untold).toInt(), 0);
    EXPECT_EQ(db.scalar(known).toString(), "accbalances,itemstock,stockbalances");
    EXPECT_EQ(db.scalar(flags).toString(), "stocklevel3_status,transactions_cancel filled");
    EXPECT_EQ(db.scalar(numbered).toString(), "subtransactions_key tested");
    EXPECT_TRUE(stamped(db));
    // The trigger made again still moves the numbering past a key given with the row.
    const qint64 past = db.scalar("SELECT MAX(Serial) FROM SubTransactions").toLongLong() + 100;
    db.insert("SubTransactions", {"Serial", "TranNo", "AccCode"}, {past, a, 12001001});
    EXPECT_EQ(db.insert("SubTransactions", {"TranNo", "AccCode"}, {a, 12001001}), past + 1);
    db.exec("DELETE FROM SubTransactions WHERE Serial >= ?", {past});
    leg(a, 12001001, 7.0, QVariant());
    stock(a, QStringLiteral("IT-1"), 1, QVariant(), QVariant(2), 8.0, 4.0);
    EXPECT_EQ(account(db, 1, 12001001).debit, 12.0);
    EXPECT_EQ(described(check(db)), "");
}

// The server stores rows where they were written. Kept rows written document by document, or by a
// recount's grouping, lie in that order; once they are made again as a whole they lie in the
// order of their keys, as SQLite's kept tables do, so that a period's rows share pages.
TEST_P(KeptOnEachEngine, KeptRowsMadeAgainLieInTheOrderOfTheirKeysOnTheServer)
{
    if (GetParam() != Dialect::Engine::Postgres)
        GTEST_SKIP() << "SQLite's kept tables are their keys.";
    // Newest day first, items from the end of the chart: each posting writes rows that sort
    // before those written before it.
    for (int d = 0; d < 6; ++d) {
        const qint64 t = header(32, QDate(2026, 12, 20).addDays(-9 * d).toString(Qt::ISODate));
        leg(t, 12001001, 10.0 + d, QVariant());
        leg(t, 40001001, QVariant(), 10.0 + d);
        for (int i = 5; i >= 0; --i)
            stock(t, QStringLiteral("IT-%1").arg(i), 1 + d % 2, QVariant(), QVariant(1 + i), 2.0 * i, 4.0);
    }
    struct Table
    {
        const char* name;
        const char* key;
    };
    const Table tables[] = {{"itemstock", "grain, fyid, \"period\", itemcode"},
                            {"accperiodtotals", "grain, fyid, \"period\", acccode"},
                            {"stockbalances", "grain, fyid, itemcode, \"period\", locationid, trantype"}};
    auto order = [this](const Table& t, const QString& by) {
        return db
            .scalar(QStringLiteral("SELECT string_agg(k, '|' ORDER BY %3) FROM (SELECT concat_ws(',', %1)"
                                   " AS k, ctid, %1 FROM %2) x")
                        .arg(QString::fromLatin1(t.key), QString::fromLatin1(t.name), by))
            .toString()
            .toStdString();
    };
    for (const Table& t : tables)
        ASSERT_NE(order(t, "ctid"), order(t, QString::fromLatin1(t.key)))
            << t.name << ": the fixture shows nothing";
    rebuild(db);
    for (const Table& t : tables) {
        EXPECT_FALSE(order(t, "ctid").empty()) << t.name;
        EXPECT_EQ(order(t, "ctid"), order(t, QString::fromLatin1(t.key))) << t.name;
    }
    EXPECT_EQ(described(check(db)), "");
    // And still kept as documents come.
    const qint64 t = header(32, "2026-12-21");
    leg(t, 12001001, 1.0, QVariant());
    stock(t, QStringLiteral("IT-1"), 1, QVariant(), QVariant(2), 8.0, 4.0);
    EXPECT_EQ(described(check(db)), "");
}

} // namespace
