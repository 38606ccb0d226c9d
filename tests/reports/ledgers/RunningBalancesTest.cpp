#include "reports/ledgers/RunningBalances.h"

#include "data/KeptBalances.h"
#include "devtools/SmallBook.h"
#include "documents/common/VoucherTestData.h"
#include "support/DbFixture.h"
#include "support/ServerBooks.h"

#include <QMap>

#include <functional>

#include <cmath>

namespace {

constexpr qlonglong Cash = 10001001;
constexpr qlonglong Sales = 40001001;
constexpr qlonglong Bank = 50001002;

class RunningBalancesTest : public DbFixture
{
protected:
    VoucherTestData data() const { return {db, ctx.FYID}; }
    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // Stored Balance:Status of the lines, in posting order.
    std::string stored(qint64 tranNo) const
    {
        return joinedRows(QStringLiteral("SELECT Balance, \"Status\" FROM SubTransactions WHERE TranNo = %1 "
                                         "ORDER BY Serial")
                              .arg(tranNo));
    }
    std::string keptRows() const
    {
        return joinedRows(
            "SELECT FYID, AccCode, TranType, Grain, \"Period\", Debit, Credit, Lines FROM AccBalances "
            "ORDER BY 1, 2, 3, 4, 5");
    }
    // Lines on the year's opening transaction, dated the day before the year starts.
    qint64 openingLines(std::initializer_list<VoucherTestData::Leg> legs) const
    {
        const qint64 tranNo =
            db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 11", {ctx.FYID})
                .toLongLong();
        for (const auto& l : legs)
            db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                      {tranNo, l.accCode, QString::fromUtf8(l.accName), l.debit, l.credit});
        return tranNo;
    }
    void markStale() const { db.exec("UPDATE SubTransactions SET Balance = 999, \"Status\" = 'Stale'"); }
};

TEST_F(RunningBalancesTest, EachLineCarriesItsAccountsBalanceByDateThenPostingOrder)
{
    using Leg = VoucherTestData::Leg;
    // Posted out of date order: the later document first.
    const qint64 late = data().document(41, 1, day(20), "late", {}, false,
                                        {Leg{Cash, "Cash", {}, 300.0}, Leg{Bank, "Bank", 300.0, {}}});
    const qint64 opening = openingLines({Leg{Cash, "Cash", {}, 100.0}, Leg{Bank, "Bank", 100.0, {}}});
    // Two documents of one date, a line of another account between their cash lines.
    const qint64 first = data().document(41, 2, day(5), "first", {}, false,
                                         {Leg{Cash, "Cash", 100.0, {}}, Leg{Sales, "Sales", {}, 100.0}});
    const qint64 second = data().document(41, 3, day(5), "second", {}, false,
                                          {Leg{Sales, "Sales", 0.1, {}}, Leg{Cash, "Cash", 0.2, {}},
                                           Leg{Cash, "Cash", {}, 0.1}, Leg{Bank, "Bank", {}, 0.2}});
    // Neither cancelled documents, lines without an amount nor other years count or change.
    const qint64 cancelled =
        data().document(41, 4, day(6), "cancelled", {}, true,
                        {Leg{Cash, "Cash", 5000.0, {}}, Leg{Sales, "Sales", {}, 5000.0}});
    const qint64 empty = data().document(41, 5, day(7), "empty", {}, false,
                                         {Leg{Cash, "Cash", {}, 0.0}, Leg{Sales, "Sales", {}, {}}});
    const qint64 otherYear = VoucherTestData{db, ctx.FYID + 1}.document(
        41, 1, day(8), "next year", {}, false, {Leg{Cash, "Cash", 70.0, {}}, Leg{Sales, "Sales", {}, 70.0}});
    markStale();

    const int written = RunningBalances::rewrite(db, ctx.FYID);

    const struct
    {
        qint64 tranNo;
        const char* expected;
    } cases[] = {
        // A first line of credit 100 is 100 Credit.
        {opening, "100:Credit|100:Debit"},
        // Cash -100 + 100 = 0 reads Debit; sales -100 before the next document's line.
        {first, "0:Debit|100:Credit"},
        // 0.2 - 0.1 in binary fractions: exactly 0.1 at the cent, and sales -100 + 0.1.
        {second, "99.9:Credit|0.2:Debit|0.1:Debit|99.8:Debit"},
        // The later date comes last though it was posted first.
        {late, "299.9:Credit|399.8:Debit"},
        {cancelled, "999:Stale|999:Stale"},
        {empty, "999:Stale|999:Stale"},
        {otherYear, "999:Stale|999:Stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tranNo);
        EXPECT_EQ(stored(c.tranNo), c.expected);
    }
    EXPECT_EQ(written, 10);
}

TEST_F(RunningBalancesTest, ANetZeroThroughFractionsReadsZeroDebit)
{
    using Leg = VoucherTestData::Leg;
    const qint64 t = data().document(41, 1, day(1), "fractions", {}, false,
                                     {Leg{Cash, "Cash", 0.1, {}}, Leg{Cash, "Cash", 0.2, {}},
                                      Leg{Cash, "Cash", {}, 0.3}, Leg{Sales, "Sales", {}, 0.0}});
    RunningBalances::rewrite(db, ctx.FYID);
    // 0.1 + 0.2 - 0.3 is 5.55e-17 in doubles.
    EXPECT_EQ(stored(t), "0.1:Debit|0.3:Debit|0:Debit|:");
}

// The rewrite sorts with a small cache and gives the connection its own back, whether every
// account, some or none is rewritten, and when the rewrite fails.
TEST_F(RunningBalancesTest, TheConnectionKeepsItsCacheSize)
{
    db.exec("PRAGMA cache_size = -12345");
    const qint64 t = data().simple(41, 1, day(3), 250);
    const struct
    {
        const char* name;
        std::function<void()> before;
        bool fails;
    } cases[] = {
        {"every account", [] {}, false},
        {"none moved", [] {}, false},
        {"one line moved",
         [&] {
             db.exec("UPDATE SubTransactions SET Balance = NULL WHERE Serial = (SELECT MIN(Serial) FROM "
                     "SubTransactions WHERE TranNo = ?)",
                     {t});
         },
         false},
        {"failing",
         [&] {
             markStale();
             db.exec("CREATE TRIGGER NoBalances BEFORE UPDATE OF Balance ON SubTransactions "
                     "BEGIN SELECT RAISE(ABORT, 'no balances'); END");
         },
         true},
    };
    for (const auto& c : cases) {
        c.before();
        if (c.fails)
            EXPECT_THROW(RunningBalances::rewrite(db, ctx.FYID), DbError) << c.name;
        else
            RunningBalances::rewrite(db, ctx.FYID);
        EXPECT_EQ(db.scalar("PRAGMA cache_size").toInt(), -12345) << c.name;
    }
}

TEST_F(RunningBalancesTest, TheKeptBalancesAndTheirTriggersAreLeftAlone)
{
    const qint64 a = data().simple(41, 1, day(3), 250);
    data().simple(32, 1, day(4), 80);
    data().simple(32, 2, day(4), 20, true);
    markStale();
    const std::string kept = keptRows();
    const qint64 marks =
        db.scalar("SELECT COUNT(*) FROM AccRunsStale WHERE FYID = ?", {ctx.FYID}).toLongLong();
    ASSERT_GT(marks, 0);
    const qint64 changesBefore = db.scalar("SELECT total_changes()").toLongLong();

    const int written = RunningBalances::rewrite(db, ctx.FYID);

    // total_changes() counts the rows triggers change too. Besides the lines: the year's marks
    // taken away, its written row made and its writing mark cleared.
    EXPECT_EQ(db.scalar("SELECT total_changes()").toLongLong() - changesBefore, written + marks + 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccRunsStale").toLongLong(), 0);
    EXPECT_EQ(written, 4);
    EXPECT_EQ(keptRows(), kept);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    EXPECT_EQ(stored(a), "250:Debit|250:Credit");

    // A second run finds nothing to change.
    EXPECT_EQ(RunningBalances::rewrite(db, ctx.FYID), 0);
    EXPECT_EQ(stored(a), "250:Debit|250:Credit");
}

// The year's stored balances against running sums taken here: "" when every balanced line agrees.
std::string wrongLines(const Database& db, int fyid)
{
    const Recordset lines = db.query(
        "SELECT s.AccCode, t.TranDate, s.Serial, s.Debit, s.Credit, s.Balance, s.\"Status\" FROM "
        "SubTransactions s "
        "JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
        "ORDER BY s.AccCode, t.TranDate, s.Serial",
        {fyid});
    std::string wrong;
    QVariant account;
    qint64 run = 0; // cents
    for (int i = 0; i < lines.recordCount(); ++i) {
        const qint64 dr = std::llround(lines.value(i, 3).toDouble() * 100);
        const qint64 cr = std::llround(lines.value(i, 4).toDouble() * 100);
        if (dr == 0 && cr == 0)
            continue;
        if (lines.value(i, 0) != account) {
            account = lines.value(i, 0);
            run = 0;
        }
        run += dr - cr;
        if (lines.value(i, 5).isNull() ||
            std::llround(lines.value(i, 5).toDouble() * 100) != std::llabs(run) ||
            lines.value(i, 6).toString() != (run < 0 ? "Credit" : "Debit"))
            wrong += QStringLiteral("%1 ").arg(lines.value(i, 2).toLongLong()).toStdString();
    }
    return wrong;
}

// A run after the last one rewrites only the accounts whose lines changed: whatever changed, by
// this program or behind its back, no line is left with a balance that no longer holds.
TEST_F(RunningBalancesTest, EveryChangeBetweenRunsIsRewrittenAndNothingElse)
{
    using Leg = VoucherTestData::Leg;
    const qint64 a = data().document(41, 1, day(3), "a", {}, false,
                                     {Leg{Cash, "Cash", 100.0, {}}, Leg{Sales, "Sales", {}, 100.0}});
    const qint64 b = data().document(41, 2, day(3), "b", {}, false,
                                     {Leg{Cash, "Cash", {}, 30.0}, Leg{Bank, "Bank", 30.0, {}}});
    const qint64 c = data().document(41, 3, day(5), "c", {}, false,
                                     {Leg{Cash, "Cash", 50.0, {}}, Leg{Sales, "Sales", {}, 50.0}});
    data().document(41, 4, day(6), "d", {}, false,
                    {Leg{Bank, "Bank", 7.0, {}}, Leg{Sales, "Sales", {}, 7.0}});
    ASSERT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
    ASSERT_EQ(wrongLines(db, ctx.FYID), "");

    auto lineOf = [this](qint64 tranNo, qlonglong account) {
        return db
            .scalar("SELECT Serial FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, account})
            .toLongLong();
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"an amount changed in place",
         [&] { db.exec("UPDATE SubTransactions SET Debit = 60 WHERE Serial = ?", {lineOf(a, Cash)}); }},
        // Same sums, other order: the later cash line of the day now comes first.
        {"two lines of a day swap their amounts",
         [&] {
             db.exec("UPDATE SubTransactions SET Debit = -30, Credit = NULL WHERE Serial = ?",
                     {lineOf(a, Cash)});
             db.exec("UPDATE SubTransactions SET Debit = 60, Credit = NULL WHERE Serial = ?",
                     {lineOf(b, Cash)});
         }},
        {"a document moved to another day",
         [&] {
             db.exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
                     {day(1).toString(Qt::ISODate), c});
         }},
        {"a document posted again: its lines come after the day's others",
         [&] {
             const Recordset legs = db.query(
                 "SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE TranNo = ?", {b});
             db.exec("DELETE FROM SubTransactions WHERE TranNo = ?", {b});
             for (int i = 0; i < legs.recordCount(); ++i)
                 db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                           {b, legs.value(i, 0), legs.value(i, 1), legs.value(i, 2), legs.value(i, 3)});
         }},
        {"a line moved to another account",
         [&] {
             db.exec("UPDATE SubTransactions SET AccCode = ? WHERE Serial = ?", {Bank, lineOf(c, Sales)});
         }},
        {"a document cancelled",
         [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {a}); }},
        {"a document deleted", [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {c}); }},
        {"a stored balance overwritten",
         [&] {
             db.exec("UPDATE SubTransactions SET Balance = 1, \"Status\" = 'Debit' WHERE TranNo = ?", {b});
         }},
        {"a new document", [&] { data().simple(41, 9, day(2), 12.5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        ASSERT_NE(wrongLines(db, ctx.FYID), "") << "the change moves no balance";
        EXPECT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
        EXPECT_EQ(wrongLines(db, ctx.FYID), "");
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
        // Nothing changed since: nothing is written.
        EXPECT_EQ(RunningBalances::rewrite(db, ctx.FYID), 0);
    }
}

// The marks live in the book: a new connection, as a new process has, finds nothing to do after a
// rewrite, and after a change only the moved account's lines are read and written, from the kept
// ledger lines.
TEST_F(RunningBalancesTest, ANewConnectionRewritesOnlyTheAccountsMovedSinceTheLastRewrite)
{
    using Leg = VoucherTestData::Leg;
    const qint64 a = data().document(41, 1, day(3), "a", {}, false,
                                     {Leg{Cash, "Cash", 100.0, {}}, Leg{Sales, "Sales", {}, 100.0}});
    data().document(41, 2, day(4), "b", {}, false,
                    {Leg{Cash, "Cash", {}, 30.0}, Leg{Bank, "Bank", 30.0, {}}});
    data().document(41, 3, day(5), "c", {}, false,
                    {Leg{Bank, "Bank", 7.0, {}}, Leg{Sales, "Sales", {}, 7.0}});
    ASSERT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
    db.close();
    ASSERT_TRUE(db.open(dataFile()));
    EXPECT_EQ(RunningBalances::rewrite(db, ctx.FYID), 0);

    db.exec("UPDATE SubTransactions SET Debit = 60 WHERE TranNo = ? AND AccCode = ?", {a, Cash});
    EXPECT_EQ(joinedRows("SELECT FYID, AccCode FROM AccRunsStale ORDER BY 1, 2"),
              QStringLiteral("%1:%2").arg(ctx.FYID).arg(Cash).toStdString());
    // A balance the marks do not name is not read again: only the cash lines are.
    db.exec("UPDATE AccRunsWritten SET Writing = 1");
    db.exec("UPDATE SubTransactions SET Balance = 1 WHERE AccCode = ?", {Bank});
    db.exec("UPDATE AccRunsWritten SET Writing = 0");
    db.close();
    ASSERT_TRUE(db.open(dataFile()));
    EXPECT_EQ(RunningBalances::rewrite(db, ctx.FYID), 2) << "both cash lines from day 3 on";
    EXPECT_EQ(joinedRows(db.query("SELECT Balance, \"Status\" FROM SubTransactions WHERE AccCode = ? "
                                  "ORDER BY Serial",
                                  {Cash})),
              "60:Debit|30:Debit");
    EXPECT_EQ(joinedRows(db.query("SELECT Balance FROM SubTransactions WHERE AccCode = ?", {Bank})), "1|1");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccRunsStale").toLongLong(), 0);
}

// A book made before the marks were kept gets them at start-up with no year written, and its first
// rewrite recomputes everything; a rewrite inside a piece of work that fails leaves the marks and
// the balances as they were.
TEST_F(RunningBalancesTest, AnUpgradedBookRewritesEverythingAndAFailedOneKeepsItsMarks)
{
    const qint64 t = data().simple(41, 1, day(3), 250);
    data().simple(32, 2, day(4), 80);
    ASSERT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
    for (const char* trigger : {"trAccRunsLineInsert", "trAccRunsLineDelete", "trAccRunsLineUpdate",
                                "trAccRunsBalance", "trAccRunsDocumentDelete", "trAccRunsDocumentUpdate"})
        db.exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    db.exec("DROP TABLE AccRunsStale");
    db.exec("DROP TABLE AccRunsWritten");
    markStale();
    ASSERT_FALSE(KeptBalances::present(db));
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_EQ(RunningBalances::rewrite(db, ctx.FYID), 4);
    EXPECT_EQ(wrongLines(db, ctx.FYID), "");

    db.exec("UPDATE SubTransactions SET Credit = 200 WHERE TranNo = ? AND Credit IS NOT NULL", {t});
    const std::string marks = joinedRows("SELECT * FROM AccRunsStale ORDER BY 1, 2");
    const std::string written = joinedRows("SELECT * FROM AccRunsWritten ORDER BY 1");
    const std::string balances =
        joinedRows("SELECT Serial, Balance, \"Status\" FROM SubTransactions ORDER BY 1");
    ASSERT_NE(marks, "");
    try {
        Transaction tx(db);
        ASSERT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
        throw DbError("the work around it failed");
    } catch (const DbError&) {
    }
    EXPECT_EQ(joinedRows("SELECT * FROM AccRunsStale ORDER BY 1, 2"), marks);
    EXPECT_EQ(joinedRows("SELECT * FROM AccRunsWritten ORDER BY 1"), written);
    EXPECT_EQ(joinedRows("SELECT Serial, Balance, \"Status\" FROM SubTransactions ORDER BY 1"), balances);
    EXPECT_GT(RunningBalances::rewrite(db, ctx.FYID), 0);
    EXPECT_EQ(wrongLines(db, ctx.FYID), "");
}

// On a book posted through the documents' own code: the stored balances against a running sum
// taken here, line by line.
class RunningBalancesBookTest : public SmallBook
{
};

TEST_F(RunningBalancesBookTest, TheStoredBalancesAreTheRunningSumsOfEveryAccount)
{
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo IN (SELECT TranNo FROM Transactions "
            "WHERE TranType = 32 ORDER BY TranNo LIMIT 3)");
    int pulses = 0;
    const int written = RunningBalances::rewrite(
        db, ctx.FYID, [&pulses] { ++pulses; }, 1000);
    EXPECT_GT(pulses, 0);

    const Recordset lines = db.query(
        "SELECT s.AccCode, t.TranDate, s.Serial, s.Debit, s.Credit, s.Balance, s.\"Status\", t.\"Cancel\" "
        "FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.FYID = ?",
        {ctx.FYID});
    // Key: account, date, serial.
    QMap<std::tuple<qlonglong, QString, qlonglong>, int> order;
    for (int i = 0; i < lines.recordCount(); ++i)
        order.insert(
            {lines.value(i, 0).toLongLong(), lines.value(i, 1).toString(), lines.value(i, 2).toLongLong()},
            i);
    qlonglong account = -1;
    qint64 run = 0; // cents
    int counted = 0, cancelledSeen = 0;
    for (const int i : order) {
        const qint64 dr = std::llround(lines.value(i, 3).toDouble() * 100);
        const qint64 cr = std::llround(lines.value(i, 4).toDouble() * 100);
        if (lines.value(i, 7).toInt() == 1) {
            ++cancelledSeen;
            EXPECT_TRUE(lines.value(i, 5).isNull()) << "a cancelled line was written";
            continue;
        }
        if (dr == 0 && cr == 0)
            continue;
        if (lines.value(i, 0).toLongLong() != account) {
            account = lines.value(i, 0).toLongLong();
            run = 0;
        }
        run += dr - cr;
        ++counted;
        ASSERT_EQ(std::llround(lines.value(i, 5).toDouble() * 100), std::llabs(run)) << "line " << i;
        ASSERT_EQ(lines.value(i, 6).toString(), run < 0 ? "Credit" : "Debit") << "line " << i;
    }
    EXPECT_GT(cancelledSeen, 0);
    EXPECT_EQ(written, counted);
}

// On each engine: the first rewrite writes every balanced line, a change rewrites the changed
// accounts' lines only, and the pulse is given while it runs.
class RunningBalancesOnEachEngine : public BookOnEachEngineTest
{
protected:
    QDate day(int n) const { return QDate(2026, 7, 1).addDays(n); }
    qint64 lineOf(qint64 tranNo, qlonglong account) const
    {
        return db
            .scalar("SELECT Serial FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, account})
            .toLongLong();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RunningBalancesOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

TEST_P(RunningBalancesOnEachEngine, ChangedAccountsAloneAreRewritten)
{
    using Leg = VoucherTestData::Leg;
    const VoucherTestData data{db, fyid};
    const qint64 a = data.document(41, 1, day(3), "a", {}, false,
                                   {Leg{Cash, "Cash", 100.0, {}}, Leg{Sales, "Sales", {}, 100.0}});
    const qint64 b = data.document(41, 2, day(3), "b", {}, false,
                                   {Leg{Cash, "Cash", {}, 30.0}, Leg{Bank, "Bank", 30.0, {}}});
    const qint64 c = data.document(
        41, 3, day(1), "c", {}, false,
        {Leg{Cash, "Cash", 50.0, {}}, Leg{Sales, "Sales", {}, 50.5}, Leg{Bank, "Bank", 0.5, {}}});
    data.document(41, 4, day(6), "d", {}, false, {Leg{Bank, "Bank", 7.0, {}}, Leg{Sales, "Sales", {}, 7.0}});

    int pulses = 0;
    EXPECT_EQ(RunningBalances::rewrite(
                  db, fyid, [&pulses] { ++pulses; }, 1),
              9);
    EXPECT_GT(pulses, 0);
    EXPECT_EQ(wrongLines(db, fyid), "");
    const auto stored = [this](qint64 tranNo) {
        QStringList out;
        const Recordset rs = db.query(
            "SELECT Balance, \"Status\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {tranNo});
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.value(i, 0).toString() + ':' + rs.value(i, 1).toString();
        return out.join(u'|').toStdString();
    };
    // By date, then posting order: c's lines first though posted last.
    EXPECT_EQ(stored(c), "50:Debit|50.5:Credit|0.5:Debit");
    EXPECT_EQ(stored(a), "150:Debit|150.5:Credit");
    EXPECT_EQ(stored(b), "120:Debit|30.5:Debit");
    EXPECT_EQ(RunningBalances::rewrite(db, fyid), 0) << "nothing changed";

    // One of three accounts: its two later lines are written, the others' none.
    db.exec("UPDATE SubTransactions SET Debit = 35 WHERE Serial = ?", {lineOf(b, Bank)});
    EXPECT_EQ(RunningBalances::rewrite(db, fyid), 2);
    EXPECT_EQ(stored(b), "120:Debit|35.5:Debit");
    EXPECT_EQ(wrongLines(db, fyid), "");
    // A stored value overwritten by hand is a change too.
    db.exec("UPDATE SubTransactions SET Balance = 1 WHERE Serial = ?", {lineOf(a, Sales)});
    EXPECT_EQ(RunningBalances::rewrite(db, fyid), 1);
    EXPECT_EQ(wrongLines(db, fyid), "");
    EXPECT_EQ(RunningBalances::rewrite(db, fyid), 0);
}

} // namespace
