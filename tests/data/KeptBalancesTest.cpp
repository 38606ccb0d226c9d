/*
 * Checks that the balances and line tables kept beside the books give the same answers as the
 * account and stock lines themselves. The fixtures write headers, account legs and stock lines,
 * and a set of helpers asks the same questions straight from those lines. Some tests run a
 * sequence of writes, or random documents read over many date spans, and compare the two answers.
 * Others spoil kept rows to see what check() reports, or set a book back to an older state and
 * watch what bringUpToDate() makes, drops or leaves alone. These often plant a wrong value on
 * purpose: if it survives, the rows were not recomputed.
 */
#include "data/KeptBalances.h"
#include "data/KeptRows.h"
#include "data/SchemaStamp.h"

#include "documents/common/DocumentStore.h"
#include "shell/StartupRepairs.h"
#include "support/DbFixture.h"
#include "support/EngineBook.h"
#include "support/KeptRecount.h"
#include "support/SpanSql.h"

#include <QRandomGenerator>

#include <cmath>
#include <functional>

namespace {

using namespace KeptBalances;

using KeptRecount::described;

// The helpers shared by both fixtures below. The base class decides what kind of book db is, and
// this template adds the writers, the recounts and the comparisons.
template <class Book>
class KeptBalancesCases : public Book
{
protected:
    using Book::db;
    void SetUp() override
    {
        Book::SetUp();
        // A skip or a fatal failure in the base setup returns from that function alone. Without
        // this check the accounts would be added to a book that may not have been opened.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        // The accounts the lines post to, of three main types.
        addLineAccounts(db);
    }

    // Writes a header without an amount or a party, so tests that need them set tramount or
    // partycode2 afterwards. An empty date string stands for an undated document.
    qint64 header(int type, const QString& date, int fyid = 1, int cancel = 0)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                         {++number, type, fyid, date, cancel});
    }
    qint64 number = 1; // a document's own; the year's opening is No. 1
    // One side is given and the other is left as a null QVariant. The returned key is the line's
    // Serial, which later updates and checks use to find it.
    qint64 leg(qint64 tranNo, qint64 acc, QVariant debit, QVariant credit)
    {
        return db.insert("SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
                         {tranNo, acc, debit, credit});
    }
    // Returns the line's FlowId. A null location means the line names none, and the kept tables
    // file it under location 0. Which of in and out is null decides the side the value belongs to.
    qint64 stock(qint64 tranNo, const QString& item, QVariant location, QVariant in, QVariant out,
                 QVariant value)
    {
        return db.insert("StockFlow",
                         {"TranNo", "ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue"},
                         {tranNo, item, location, in, out, value});
    }

    // The same question answered straight from the lines.
    AccountTotals accountFromLines(int fyid, const QString& accWhere, QVariantList accParams,
                                   const Span& span, const QList<int>& types)
    {
        // The condition in accWhere must name the line table as s, since the header joined as t
        // would otherwise be mixed up with it. Lines of cancelled documents are left out, and a
        // NULL cancel mark counts as not cancelled.
        QString sql =
            "SELECT SUM(COALESCE(s.Debit, 0)), SUM(COALESCE(s.Credit, 0)), COUNT(*) FROM SubTransactions s"
            " JOIN Transactions t ON t.TranNo = s.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND "
            "t.FYID = ? AND " +
            accWhere;
        // The parameters must follow the order of the placeholders: the year, then those of
        // accWhere, then the dates and types that spanAndTypes() appends.
        QVariantList params{fyid};
        params += accParams;
        spanAndTypes(sql, params, span, types);
        const Recordset r = db.query(sql, params);
        // With no matching line the sums are NULL, which convert to 0, so an account without lines
        // compares equal to an empty kept total.
        return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toLongLong()};
    }
    StockTotals stockFromLines(int fyid, const QString& item, int location, const Span& span,
                               const QList<int>& types)
    {
        // The value is split by side: it counts as value in when StockIn is present and as value
        // out when StockOut is. The last column counts the lines that came in, which the kept rows
        // hold as InLines.
        QString sql =
            "SELECT SUM(COALESCE(f.StockIn, 0)), SUM(COALESCE(f.StockOut, 0)),"
            " SUM(CASE WHEN f.StockIn IS NULL THEN 0 ELSE COALESCE(f.ItemValue, 0) END),"
            " SUM(CASE WHEN f.StockOut IS NULL THEN 0 ELSE COALESCE(f.ItemValue, 0) END), COUNT(*),"
            " SUM(CASE WHEN f.StockIn IS NULL THEN 0 ELSE 1 END) FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo"
            " WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.FYID = ? AND f.ItemCode = ?";
        QVariantList params{fyid, item};
        // A negative location asks for all locations together. Location 0 asks for the lines that
        // name none, which is why the column is wrapped in COALESCE.
        if (location >= 0) {
            sql += " AND COALESCE(f.LocationID, 0) = ?";
            params << location;
        }
        spanAndTypes(sql, params, span, types);
        const Recordset r = db.query(sql, params);
        StockTotals t;
        t.qtyIn = r.value(0, 0).toDouble();
        t.qtyOut = r.value(0, 1).toDouble();
        t.valueIn = r.value(0, 2).toDouble();
        t.valueOut = r.value(0, 3).toDouble();
        t.lines = r.value(0, 4).toLongLong();
        t.inLines = r.value(0, 5).toLongLong();
        return t;
    }
    // Adds the date limits first and the types after them, to the text and to the parameters
    // alike, so that the placeholders stay in step. An empty list of types adds no condition and
    // therefore means every type.
    static void spanAndTypes(QString& sql, QVariantList& params, const Span& span, const QList<int>& types)
    {
        appendSpan(sql, params, span);
        if (!types.isEmpty()) {
            QStringList m;
            for (const int t : types) {
                m << "?";
                params << t;
            }
            sql += " AND t.TranType IN (" + m.join(',') + ')';
        }
    }

    // Compares two sums after rounding both to whole cents. Adding the same amounts in another
    // order can leave a tiny residue: 10.000001 and 10.0 both round to 1000 and count as equal.
    static bool cent(double a, double b) { return std::round(a * 100) == std::round(b * 100); }
    // Amounts may differ below the cent, but the line counts are whole numbers and have to match
    // exactly. A missed line of amount 0 therefore still shows.
    static void expectSame(const AccountTotals& kept, const AccountTotals& lines, const std::string& what)
    {
        EXPECT_TRUE(cent(kept.debit, lines.debit))
            << what << " debit " << kept.debit << " vs " << lines.debit;
        EXPECT_TRUE(cent(kept.credit, lines.credit))
            << what << " credit " << kept.credit << " vs " << lines.credit;
        EXPECT_EQ(kept.lines, lines.lines) << what;
    }
    // Compares the four sums to the cent and both counts exactly. The count of incoming lines
    // catches a line filed on the wrong side even when its quantity and value are 0.
    static void expectSame(const StockTotals& kept, const StockTotals& lines, const std::string& what)
    {
        EXPECT_TRUE(cent(kept.qtyIn, lines.qtyIn)) << what << " in " << kept.qtyIn << " vs " << lines.qtyIn;
        EXPECT_TRUE(cent(kept.qtyOut, lines.qtyOut))
            << what << " out " << kept.qtyOut << " vs " << lines.qtyOut;
        EXPECT_TRUE(cent(kept.valueIn, lines.valueIn)) << what;
        EXPECT_TRUE(cent(kept.valueOut, lines.valueOut)) << what;
        EXPECT_EQ(kept.lines, lines.lines) << what;
        EXPECT_EQ(kept.inLines, lines.inLines) << what;
    }
};

// On the data file alone: its schema's history, its pragmas and SQLite's own functions.
class KeptBalancesTest : public KeptBalancesCases<DbFixture>
{
};

// On the data file or on a server book.
class KeptBalancesOnEachEngine : public KeptBalancesCases<EngineBook>
{
};
INSTANTIATE_TEST_SUITE_P(Engines, KeptBalancesOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// Every kind of write a document or a later writer makes; after each, the kept rows must equal
// what the lines say.
TEST_F(KeptBalancesTest, EveryWriteKeepsTheBalancesEqualToTheLines)
{
    // Filled in by the steps and captured by reference, so a later step works on the rows an
    // earlier one wrote. The steps cannot be reordered or run alone.
    qint64 a = 0, b = 0, c = 0, legA = 0, stockA = 0;
    const QList<KeptRecount::Step> steps{
        {"a document with its lines",
         [&] {
             a = header(32, "2026-08-10");
             legA = leg(a, 12001001, 118.10, QVariant());
             leg(a, 40001001, QVariant(), 118.10);
             // The two stock lines carry 100.0 and 18.1, together the 118.10 of the legs. They
             // name the same item in different letter cases, so they must add up under one item.
             stockA = stock(a, "IT-1", 1, QVariant(), 5, 100.0);
             stock(a, "it-1", QVariant(), QVariant(), 2, 18.1); // same item by another case, no location
         }},
        {"an amount changed",
         [&] { db.exec("UPDATE SubTransactions SET Debit = 120.35 WHERE Serial = ?", {legA}); }},
        {"the other leg follows",
         [&] {
             // Picks out the credit leg by its filled column, so the debit leg that was changed
             // one step before is not touched.
             db.exec("UPDATE SubTransactions SET Credit = 120.35 WHERE TranNo = ? AND Credit IS NOT NULL",
                     {a});
         }},
        {"a leg moved to another account",
         [&] { db.exec("UPDATE SubTransactions SET AccCode = 12001002 WHERE Serial = ?", {legA}); }},
        {"a stock line to another item, location and side",
         [&] {
             // Three key parts change in one statement: the old item, location and side must lose
             // 5 pieces and 100.0, and the new ones must gain them.
             db.exec("UPDATE StockFlow SET ItemCode = 'IT-2', LocationID = 2, StockOut = NULL, StockIn = 5"
                     " WHERE FlowId = ?",
                     {stockA});
         }},
        {"a line's gross and discount changed",
         [&] {
             // Touches just the gross amount and the discount. The quantities and values stay as
             // they are, so balances that do not hold these columns must come out the same.
             db.exec("UPDATE StockFlow SET GrossAmt = 130.4, DiscAmt = 2.25 WHERE FlowId = ?", {stockA});
         }},
        {"a save that changes nothing",
         [&] {
             // SQLite runs update triggers for a row even when the new values equal the old ones.
             // The kept sums must come out unchanged and not count the line twice.
             db.exec("UPDATE SubTransactions SET Debit = Debit, AccCode = AccCode WHERE TranNo = ?", {a});
         }},
        {"the date moved to another month",
         [&] { db.exec("UPDATE Transactions SET TranDate = '2026-11-30' WHERE TranNo = ?", {a}); }},
        {"the party, number and total changed",
         [&] {
             // None of these columns is part of an account balance, but the day totals hold the
             // amount and the item lines hold the party and the document number, so those have to
             // follow.
             db.exec("UPDATE Transactions SET partycode2 = 12001002, DocNo = 77, tramount = 120.35"
                     " WHERE TranNo = ?",
                     {a});
         }},
        {"a line's place on the document changed",
         [&] { db.exec("UPDATE StockFlow SET Serial = 9 WHERE FlowId = ?", {stockA}); }},
        {"the document type changed",
         [&] { db.exec("UPDATE Transactions SET TranType = 35 WHERE TranNo = ?", {a}); }},
        {"made a type that moves no stock",
         [&] { db.exec("UPDATE Transactions SET TranType = 93 WHERE TranNo = ?", {a}); }},
        {"made a stock-moving type again",
         [&] { db.exec("UPDATE Transactions SET TranType = 35 WHERE TranNo = ?", {a}); }},
        {"moved to another year", [&] { db.exec("UPDATE Transactions SET FYID = 2 WHERE TranNo = ?", {a}); }},
        {"cancelled", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {a}); }},
        {"restored", [&] { db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {a}); }},
        {"cancel mark left empty",
         [&] { db.exec("UPDATE Transactions SET \"Cancel\" = NULL WHERE TranNo = ?", {a}); }},
        {"a second document, lines written before its header",
         [&] {
             db.exec("PRAGMA foreign_keys = OFF");
             // A number 100 above the highest is free. The lines written under it belong to no
             // document yet and may count nowhere until the header below arrives and brings them
             // in.
             b = db.scalar("SELECT MAX(TranNo) + 100 FROM Transactions").toLongLong();
             leg(b, 10001001, 50.0, QVariant());
             leg(b, 21001001, QVariant(), 50.0);
             stock(b, "IT-1", 3, 7.5, QVariant(), 75.25);
             db.exec("INSERT INTO Transactions (TranNo, DocNo, TranType, FYID, TranDate, \"Cancel\")"
                     " VALUES (?, 1, 22, 1, '2026-09-01', 0)",
                     {b});
             db.exec("PRAGMA foreign_keys = ON");
         }},
        {"a leg moved between documents",
         [&] {
             // Carries 120.35 on account 12001002 out of document a, now in year 2, into document
             // b of type 22 in year 1. The year, the type and the period of the amount all change
             // though the header rows do not.
             db.exec("UPDATE SubTransactions SET TranNo = ? WHERE Serial = ?", {b, legA});
         }},
        {"a document renumbered",
         [&] {
             db.exec("PRAGMA foreign_keys = OFF");
             // The header moves to a new number while its lines still name the old one. They have
             // no document for the moment, so their amounts must leave the kept sums until the
             // next step.
             db.exec("UPDATE Transactions SET TranNo = TranNo + 1000 WHERE TranNo = ?", {b});
             db.exec("PRAGMA foreign_keys = ON");
         }},
        {"lines of a renumbered document follow it",
         [&] {
             db.exec("PRAGMA foreign_keys = OFF");
             db.exec("UPDATE SubTransactions SET TranNo = TranNo + 1000 WHERE TranNo = ?", {b});
             db.exec("UPDATE StockFlow SET TranNo = TranNo + 1000 WHERE TranNo = ?", {b});
             db.exec("PRAGMA foreign_keys = ON");
             // Keeps the variable in step with the renumbered document, so that the later deletion
             // finds it.
             b += 1000;
         }},
        {"a document deleted with its lines by the cascade",
         [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {a}); }},
        {"a header deleted before its lines, without the cascade",
         [&] {
             // Turned off so that the header can go first and its lines stay behind. The sums lose
             // the lines with the header, and deleting the orphaned lines afterwards must not take
             // the amounts off a second time.
             db.exec("PRAGMA foreign_keys = OFF");
             db.exec("DELETE FROM Transactions WHERE TranNo = ?", {b});
             db.exec("DELETE FROM SubTransactions WHERE TranNo = ?", {b});
             db.exec("DELETE FROM StockFlow WHERE TranNo = ?", {b});
             db.exec("PRAGMA foreign_keys = ON");
         }},
        {"lines deleted before their header",
         [&] {
             // The opposite order: the lines take their own amounts out, and the header is deleted
             // when nothing of it is left to subtract.
             c = header(45, "2026-10-05");
             stock(c, "IT-3", 1, 3, QVariant(), 30.0);
             leg(c, 10001001, 1.0, QVariant());
             db.exec("DELETE FROM StockFlow WHERE TranNo = ?", {c});
             db.exec("DELETE FROM SubTransactions WHERE TranNo = ?", {c});
             db.exec("DELETE FROM Transactions WHERE TranNo = ?", {c});
         }},
        {"a cancelled document written whole",
         [&] {
             // The cancel mark is set from the start, so neither the leg nor the stock line may
             // ever enter the sums.
             c = header(32, "2026-10-06", 1, 1);
             leg(c, 12001001, 9.99, QVariant());
             stock(c, "IT-1", 1, QVariant(), 1, 9.99);
         }},
    };
    // check() runs after every step and not once at the end, so a failure points to the kind of
    // write that caused it and two errors cannot cancel each other out.
    KeptRecount::expectCheckedThrough(steps, [&] { return check(db); });
    // Not a vacuous agreement: the kept rows hold the one document left that counts.
    EXPECT_EQ(account(db, 2, 12001002).lines, 0);
    EXPECT_EQ(stockFromLines(1, "IT-1", -1, {}, {}).lines, 0); // only the cancelled one is left
    EXPECT_EQ(item(db, 1, "IT-1").lines, 0);
    // A document that does count. The earlier documents on account 10001001 have all been deleted,
    // so its debit must be exactly 20.
    const qint64 d = header(41, "2026-10-07");
    const qint64 dLeg = leg(d, 10001001, 20.0, QVariant());
    EXPECT_EQ(account(db, 1, 10001001).debit, 20.0);
    // Accounts 13001001 and 50001006 are left out because a year's closing transaction has its
    // lines on them, which were there before the test wrote anything. What remains is the leg just
    // added.
    EXPECT_EQ(db.scalar("SELECT group_concat(AccCode || ' ' || FYID || ' ' || TranDate || ' ' || Serial)"
                        " FROM AccountLines WHERE AccCode <> 13001001 AND AccCode <> 50001006")
                  .toString(),
              QString("10001001 1 2026-10-07 %1").arg(dLeg));
    // An order's stock line has no item line; a purchase's has, without a location as 0.
    stock(header(93, "2026-10-08"), "IT-5", 1, QVariant(), 2, 0.0);
    const qint64 bought = stock(header(22, "2026-10-08"), "IT-5", QVariant(), 4, QVariant(), 8.0);
    EXPECT_EQ(described(check(db)), "");
    EXPECT_EQ(db.scalar("SELECT group_concat(FlowId || ' ' || FYID || ' ' || LocationID || ' ' || TranDate)"
                        " FROM ItemLines WHERE ItemCode = 'it-5'")
                  .toString(),
              QString("%1 1 0 2026-10-08").arg(bought));
}

TEST_P(KeptBalancesOnEachEngine, AnyDateRangeAndAnySetOfTypesAgreesWithTheLines)
{
    // A fixed seed makes the same documents on every run, so a failure can be repeated.
    QRandomGenerator rng(20261217);
    const QDate start(2026, 7, 1);
    const int types[] = {11, 22, 25, 32, 35, 38, 41, 43, 45, 47, 94};
    const qint64 accountsUsed[] = {10001001, 12001001, 12001002, 21001001, 40001001};
    const QString itemsUsed[] = {"IT-1", "it-1", "IT-2"};
    // The first documents fall on the days where spans turn round: the year's edges, the day
    // before it (openings), the edges of a month and of its thirds, and no date at all.
    const QString edges[] = {"2026-06-30", "2026-07-01", "2027-06-30", "2026-08-01", "2026-08-31",
                             "2026-08-10", "2026-08-11", "2026-08-20", "2026-08-21", QString()};
    for (int n = 0; n < 400; ++n) {
        // The first 40 documents go round the ten edge dates four times. The others fall on random
        // days from 2026-07-01 to 2027-06-30, as bounded(365) gives 0 to 364.
        const QString date =
            n < 40 ? edges[n % std::size(edges)] : start.addDays(rng.bounded(365)).toString(Qt::ISODate);
        // Every 17th document goes to year 2 and every 13th is cancelled. None of them may show up
        // in the totals of year 1.
        const int fyid = n % 17 == 0 ? 2 : 1;
        const qint64 t = header(types[rng.bounded(int(std::size(types)))], date, fyid, n % 13 == 0 ? 1 : 0);
        const double amount = rng.bounded(100000) / 100.0;
        // Both legs carry the same amount, from 0 to 999.99 in whole cents, and may land on the
        // same account. Such an account then has two lines and a balance that does not move.
        leg(t, accountsUsed[rng.bounded(5)], amount, QVariant());
        leg(t, accountsUsed[rng.bounded(5)], QVariant(), amount);
        // A stock line goes in or out, never both. About a quarter of the lines name no location
        // and about a third have no value, so the NULL cases are mixed with the rest.
        const bool in = rng.bounded(2) == 0;
        const QVariant qty = rng.bounded(1000) / 10.0;
        const QVariant location = rng.bounded(4) == 0 ? QVariant() : QVariant(1 + rng.bounded(2));
        stock(t, itemsUsed[rng.bounded(3)], location, in ? qty : QVariant(), in ? QVariant() : qty,
              rng.bounded(3) == 0 ? QVariant() : QVariant(amount));
    }
    // Makes sure the kept rows agree as a whole first. A failure further down then lies in how a
    // span is read and not in how the rows were written.
    ASSERT_EQ(described(check(db)), "");

    auto day = [](const char* text) { return QDate::fromString(text, Qt::ISODate); };
    // A null date leaves that end open. Other spans match whole periods, miss them by a day or
    // two, or cross several of them, so that each way of putting a span together from larger and
    // smaller periods is used. The one from 2026-12-10 to 2026-12-09 is turned round and holds no
    // day, so its totals are zero.
    const Span spans[] = {
        {},
        {day("2026-07-01"), day("2027-06-30")},
        // Most of the year between two dates: the year less both sides.
        {day("2026-07-03"), day("2027-06-27")},
        {day("2026-08-01"), day("2027-05-31")},
        {day("2026-06-30"), day("2027-06-30")},
        {day("2026-08-15"), day("2026-08-15")},
        {day("2026-08-01"), day("2026-08-31")},
        {day("2026-08-10"), day("2026-08-20")},
        {day("2026-08-10"), day("2026-11-05")},
        {day("2026-08-01"), day("2026-11-30")},
        {day("2027-01-31"), day("2027-03-01")},
        {QDate(), day("2026-12-10")},
        {QDate(), day("2026-12-31")},
        {day("2026-12-10"), QDate()},
        {day("2026-12-01"), QDate()},
        {day("2026-12-10"), day("2026-12-09")},
        // Near the ends of the year and of months: the year less the other side, a month less
        // the days outside.
        {QDate(), day("2027-06-29")},
        {QDate(), day("2027-06-30")},
        {QDate(), day("2026-07-02")},
        {day("2026-07-02"), QDate()},
        {day("2027-06-15"), QDate()},
        {day("2026-08-02"), day("2026-08-30")},
        {day("2026-08-02"), day("2026-09-29")},
        {day("2026-06-30"), day("2026-07-01")},
        // Edges of the thirds of a month: whole thirds, a third less a day, days across two.
        {day("2026-08-11"), day("2026-08-20")},
        {day("2026-08-11"), day("2026-08-31")},
        {day("2026-08-09"), day("2026-08-21")},
        {day("2026-08-12"), day("2026-08-19")},
        {day("2026-08-02"), day("2026-08-10")},
        {QDate(), day("2026-08-09")},
        {QDate(), day("2026-08-19")},
        {day("2026-08-21"), QDate()},
        {day("2026-09-03"), day("2027-02-18")},
    };
    // Every span read together, the rows they share once: each span's totals as its lines give them,
    // and an account without lines in a span absent from it.
    const QList<Span> allSpans(std::begin(spans), std::end(spans));
    const QList<QHash<qint64, AccountTotals>> together = accounts(db, 1, allSpans);
    ASSERT_EQ(together.size(), allSpans.size());
    for (int s = 0; s < allSpans.size(); ++s)
        for (const qint64 code : accountsUsed) {
            const AccountTotals lines = accountFromLines(1, "s.AccCode = ?", {code}, allSpans[s], {});
            // value() gives zero totals for an account the result does not hold, so the comparison
            // works for it too. The check after it then insists that such an account is absent and
            // not present with zeros.
            expectSame(together[s].value(code), lines,
                       "spans together, span " + std::to_string(s) + " account " + std::to_string(code));
            EXPECT_EQ(together[s].contains(code), lines.lines > 0) << "span " << s << " account " << code;
        }
    // An empty list stands for every type. The second set holds two types and the third eight,
    // which exercise the rows kept per type.
    const QList<int> typeSets[] = {{}, {32, 35}, {11, 22, 25, 32, 35, 43, 45, 47}};
    for (const Span& span : spans) {
        for (const QList<int>& ts : typeSets) {
            const std::string what = (span.from.toString(Qt::ISODate) + ".." + span.to.toString(Qt::ISODate) +
                                      " types " + QString::number(ts.size()))
                                         .toStdString();
            // The same totals read as a list of accounts. Below, each account is also read by
            // itself, and both ways must agree with the lines.
            const QHash<qint64, AccountTotals> all = accounts(db, 1, span, ts);
            // The totals of every type together are read for all types only.
            const QHash<QString, QList<double>> totals =
                ts.isEmpty() ? sumsByCode(db, "AccPeriodTotals", 1, span, {},
                                          {"SUM(Debit)", "SUM(Credit)", "SUM(Lines)"})
                             : QHash<QString, QList<double>>{};
            for (const qint64 code : accountsUsed) {
                const AccountTotals lines = accountFromLines(1, "s.AccCode = ?", {code}, span, ts);
                expectSame(account(db, 1, code, span, ts), lines, what + " account " + std::to_string(code));
                expectSame(all.value(code), lines, what + " in the list of accounts");
                if (ts.isEmpty()) {
                    // The codes come back as text, so the number is turned into a string for the
                    // lookup. An account without rows in the span gets three zeros.
                    const QList<double> t = totals.value(QString::number(code), {0, 0, 0});
                    expectSame({t[0], t[1], qint64(t[2])}, lines, what + " in the totals of every type");
                }
            }
            // Written without a table alias so that it fits the kept tables as it stands. The
            // recount needs the prefix s. in front of it, which is added just below.
            const QString cashAndCustomers =
                "AccCode IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID IN (100, 120))";
            const AccountTotals cashAndCustomersLines =
                accountFromLines(1, "s." + cashAndCustomers, {}, span, ts);
            // Reads the sums kept per main type, which have to equal the lines of all accounts
            // under the two main types together.
            expectSame(accountsOfMainTypes(db, 1, {100, 120}, span, ts), cashAndCustomersLines,
                       what + " cash and customers");
            if (ts.isEmpty()) {
                QVariantList params;
                // source() returns the text that goes behind FROM and fills params to match, so
                // the two must be used together. The list of values must start empty.
                const QString from =
                    source(db, "AccPeriodTotals", 1, span, {}, cashAndCustomers, {}, params, Codes::Many);
                const Recordset r =
                    db.query("SELECT SUM(Debit), SUM(Credit), SUM(Lines) FROM " + from, params);
                expectSame({r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toLongLong()},
                           cashAndCustomersLines, what + " cash and customers from the totals");
            }
            // Read once for each span and set of types. Its keys are the codes in capitals, so
            // lines written as it-1 are found under IT-1.
            const QHash<QString, StockTotals> stockAll = items(db, 1, span, ts);
            for (const QString code : {"IT-1", "IT-2"}) {
                // Asks for all locations (-1), for the lines without one (0) and for the two real
                // ones. The code is passed in small letters, to show that the kept rows are found
                // whatever the letter case.
                for (const int location : {-1, 0, 1, 2})
                    expectSame(item(db, 1, code.toLower(), location, span, ts),
                               stockFromLines(1, code, location, span, ts),
                               what + " item " + code.toStdString() + " at " + std::to_string(location));
                expectSame(stockAll.value(code), stockFromLines(1, code, -1, span, ts),
                           what + " in the list of items");
            }
            // The item and location stock, for the sets of types they keep apart.
            if (const std::optional<ItemStockFigures> f = itemStockFigures(ts)) {
                // Takes the figures in the order they are requested below: the balance of the
                // quantities first, the quantity that came in second.
                auto expectFigures = [&](const QList<double>& kept, const StockTotals& lines,
                                         const std::string& where) {
                    // An item with no rows in the span is missing from the result and yields an
                    // empty list. It is read as two zeros, since indexing the empty list would
                    // fail.
                    const QList<double> k = kept.isEmpty() ? QList<double>{0, 0} : kept;
                    EXPECT_TRUE(cent(k[0], lines.balance()))
                        << where << ' ' << k[0] << " vs " << lines.balance();
                    EXPECT_TRUE(cent(k[1], lines.qtyIn)) << where << ' ' << k[1] << " vs " << lines.qtyIn;
                };
                const QHash<QString, QList<double>> every =
                    itemStock(db, 1, QList<Span>{span}, {f->qty, f->inQty});
                for (const int location : {0, 1, 2}) {
                    // Location 0 is asked for as well, so lines that name no location must be
                    // found there too.
                    const QHash<QString, QList<double>> there =
                        locationStock(db, 1, location, {span}, {f->qty, f->inQty});
                    for (const QString code : {"IT-1", "IT-2"})
                        expectFigures(there.value(code), stockFromLines(1, code, location, span, ts),
                                      what + " location stock " + code.toStdString() + " at " +
                                          std::to_string(location));
                }
                for (const QString code : {"IT-1", "IT-2"})
                    expectFigures(every.value(code), stockFromLines(1, code, -1, span, ts),
                                  what + " item stock " + code.toStdString());
            }
        }
    }
}

// A span that holds every dated day (up to the last, or from the first to the last) reads the
// year's rows alone; a line outside it, or one without a date, must still be left out, also once
// its document is gone again.
TEST_P(KeptBalancesOnEachEngine, ASpanHoldingEveryDatedDayStandsForTheYearOnlyWhenNothingLiesOutside)
{
    const QDate last(2027, 3, 10);
    // 19 weeks, or 133 days, before the last day: 2026-10-28. The twenty documents below stand a
    // week apart, the newest on last and the oldest on first.
    const QDate first = last.addDays(-19 * 7);
    // Odd ones are sales that take out 2 pieces, even ones purchases that bring in 5. The legs on
    // account 12001001 run from 10 to 29 and add up to 390.
    for (int n = 0; n < 20; ++n) {
        const qint64 t = header(n % 2 ? 32 : 22, last.addDays(-n * 7).toString(Qt::ISODate));
        leg(t, 12001001, 10.0 + n, QVariant());
        leg(t, 40001001, QVariant(), 10.0 + n);
        stock(t, "IT-1", 1, n % 2 ? QVariant() : QVariant(5.0), n % 2 ? QVariant(2.0) : QVariant(), 7.0);
    }
    // The steps run in order on the same book. A removal belongs to the document added one step
    // earlier and happens before the checks of its own step, in spite of the field's name.
    const struct
    {
        const char* name;
        QString date; // of a document added before the check; none when empty and not undated
        bool add;
        bool removeAfter;
    } steps[] = {
        {"nothing beyond", {}, false, false},
        {"a line the day after", last.addDays(1).toString(Qt::ISODate), true, false},
        {"that document deleted again", {}, false, true},
        {"a line the day before the first", first.addDays(-1).toString(Qt::ISODate), true, false},
        {"that one deleted again", {}, false, true},
        {"an undated line", QString(), true, false},
    };
    qint64 added = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.add) {
            // An amount of 1000 against a total of 390, and 100 pieces against 50 in. If the
            // year's rows were used by mistake for a span that leaves this document out, the
            // result would be far off.
            added = header(22, step.date);
            leg(added, 12001001, 1000.0, QVariant());
            stock(added, "IT-1", 1, 100.0, QVariant(), 900.0);
        }
        if (step.removeAfter)
            db.exec("DELETE FROM Transactions WHERE TranNo = ?", {added});
        // Of these spans, those ending on last and starting nowhere or on first hold every dated
        // document at the beginning. Starting three days later drops the oldest document, and
        // ending three days sooner drops the newest: up to last the debit is 390, up to last less
        // 3 days it is 380.
        for (const QDate& from : {QDate(), first, first.addDays(3)})
            for (const QDate& to : {last, last.addDays(-3)}) {
                const Span span{from, to};
                const std::string what =
                    (from.toString(Qt::ISODate) + " to " + to.toString(Qt::ISODate)).toStdString();
                // Compares the account and the stock alike, since each has rows and dates of its
                // own to judge a span by.
                expectSame(account(db, 1, 12001001, span),
                           accountFromLines(1, "s.AccCode = ?", {12001001}, span, {}), "account " + what);
                expectSame(items(db, 1, span).value("IT-1"), stockFromLines(1, "IT-1", -1, span, {}),
                           "item " + what);
            }
    }
}

TEST_F(KeptBalancesTest, DocumentsSavedEditedCancelledRestoredAndDeleted)
{
    // A document type with the table its lines go to and the aging table it writes, which is empty
    // for a type without one.
    struct Kind
    {
        int type;
        DocumentStore::Lines lines;
        QString agingTable;
    };
    const Kind kinds[] = {
        {32, DocumentStore::Lines::stockFlow(), "AgingDr"},
        {22, DocumentStore::Lines::stockFlow(), "AgingCr"},
        {45, DocumentStore::Lines::stockFlow(), ""},
        {38, {"SubTransactions", "Serial", "Serial"}, "AgingCr"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Writes go through the same store for every type and not through plain SQL, so the whole
        // order of its inserts, updates and deletions is covered.
        const DocumentStore store(db, kind.type, ctx.FYID, kind.lines);
        const bool journal = kind.lines.table == "SubTransactions";
        // Builds a whole document. A tranNo of 0 asks the store for a new one, and a number
        // replaces the stored document. Amount, cancel mark and date are the parts that vary
        // between the saves below.
        auto document = [&](qint64 tranNo, double amount, int cancel, const QString& date) {
            PostedDocument doc;
            doc.tranNo = tranNo;
            doc.header = {{"DocNo", 1},
                          {"TranType", kind.type},
                          {"FYID", ctx.FYID},
                          {"TranDate", date},
                          {"Cancel", cancel}};
            if (journal) {
                // The lines of this type are the account legs themselves, so the store must not
                // post legs on top of them. Account 12001001 is on the credit side here, unlike in
                // the other types.
                doc.postsLegs = false;
                doc.lines = LineTable{"SubTransactions",
                                      "Serial",
                                      "",
                                      {DocumentLine{0, {{"AccCode", 10001001}, {"Debit", amount}}},
                                       DocumentLine{0, {{"AccCode", 12001001}, {"Credit", amount}}}}};
            } else {
                // One line goes out without a location and the other comes in at location 2
                // without a value, so a single document touches both sides and both kinds of
                // location.
                doc.lines = LineTable{
                    "StockFlow",
                    "FlowId",
                    "Serial",
                    {DocumentLine{0, {{"ItemCode", "IT-1"}, {"StockOut", 2}, {"ItemValue", amount}}},
                     DocumentLine{0, {{"ItemCode", "IT-2"}, {"StockIn", 1}, {"LocationID", 2}}}}};
                // The customer's account is debited and 40001001 is credited with the same amount,
                // so the document balances.
                doc.legs = {Leg{12001001, "", "", amount, std::nullopt},
                            Leg{40001001, "", "", std::nullopt, amount}};
            }
            doc.agingTable = kind.agingTable;
            // A cancelled document carries no aging rows, and neither does a type without an aging
            // table.
            if (!kind.agingTable.isEmpty() && !cancel)
                doc.agingRows = {{{"DocNo", 1}, {"TrAmount", amount}, {"FYID", ctx.FYID}}};
            return doc;
        };
        const QString first = ctx.FYStart.addDays(20).toString(Qt::ISODate);
        const QString later = ctx.FYStart.addDays(80).toString(Qt::ISODate);
        // The number given to the new document is used in every later save, so they all rewrite
        // this one document.
        const qint64 tranNo = store.save(document(0, 100.0, 0, first)).tranNo;
        EXPECT_EQ(account(db, ctx.FYID, 12001001).lines, 1);
        EXPECT_EQ(described(check(db)), "") << "saved";
        // The amount and the date both change. The old day must end up without the 100 and the new
        // one with 250.5.
        store.save(document(tranNo, 250.5, 0, later));
        EXPECT_EQ(described(check(db)), "") << "edited";
        // Asks for the new day alone. The balance is debit less credit, so the type that credits
        // this account gives -250.5.
        EXPECT_EQ(
            account(db, ctx.FYID, 12001001, {ctx.FYStart.addDays(80), ctx.FYStart.addDays(80)}).balance(),
            journal ? -250.5 : 250.5);
        store.save(document(tranNo, 250.5, 1, later));
        EXPECT_EQ(described(check(db)), "") << "cancelled";
        // Cancelling must take the document's line out of the count, not just bring its amount to
        // zero.
        EXPECT_EQ(account(db, ctx.FYID, 12001001).lines, 0);
        store.save(document(tranNo, 250.5, 0, later));
        EXPECT_EQ(described(check(db)), "") << "restored";
        EXPECT_EQ(account(db, ctx.FYID, 12001001).lines, 1);
        ASSERT_TRUE(store.remove(tranNo));
        EXPECT_EQ(described(check(db)), "") << "deleted";
        // After the removal the account and the item are without lines again, so the next type
        // starts from the same state.
        EXPECT_EQ(account(db, ctx.FYID, 12001001).lines, 0);
        EXPECT_EQ(item(db, ctx.FYID, "IT-2").lines, 0);
    }
}

TEST_P(KeptBalancesOnEachEngine, AWriteThatFailsLeavesTheBalancesAsTheyWere)
{
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    try {
        // Goes out of scope when the insert below throws, before commit() is reached, and so rolls
        // back both the lines and whatever was added to the kept rows for them.
        Transaction tx(db);
        leg(t, 12001001, 5.0, QVariant());
        stock(t, "IT-1", 1, QVariant(), 1, 5.0);
        db.exec("INSERT INTO SubTransactions (Serial, TranNo) VALUES (1, ?)", {t}); // key taken: fails
        tx.commit();
        // Reached just in case the bad insert went through. Without it the test could pass without
        // having seen a failure.
        FAIL() << "the duplicate key was accepted";
    } catch (const DbError&) {
    }
    // The debit stays 10 and not 15, and the stock line written before the failure has left no
    // trace.
    EXPECT_EQ(account(db, 1, 12001001).debit, 10.0);
    EXPECT_EQ(item(db, 1, "IT-1").lines, 0);
    EXPECT_EQ(described(check(db)), "");
}

TEST_P(KeptBalancesOnEachEngine, TheCheckFindsEveryKindOfDrift)
{
    // One document with one leg and one stock line, so most kept tables hold few rows and a single
    // spoiled one is easy to pin down.
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // A statement that spoils one kept table, with the name of the table that check() has to
    // report for it.
    struct Case
    {
        const char* drift;
        const char* sql;
        const char* table;
    };
    // The cases cover a wrong amount, a wrong count, a missing row, a row that no line accounts
    // for and a line filed under the wrong key. The smallest amount used is 0.01, the least that
    // has to be noticed.
    const Case cases[] = {
        {"an amount off by a cent",
         "UPDATE AccBalances SET Debit = Debit + 0.01 WHERE Grain = 2 AND AccCode = 12001001", "AccBalances"},
        {"a row missing", "DELETE FROM StockBalances WHERE Grain = 1 AND ItemCode = 'IT-1'", "StockBalances"},
        {"a row for no line", "INSERT INTO AccBalances VALUES (1, 99, 32, 0, '', 1, 0, 1)", "AccBalances"},
        {"a count off", "UPDATE StockBalances SET InLines = 1 WHERE Grain = 0", "StockBalances"},
        {"a day's total off by a cent", "UPDATE DayTotals SET Amount = Amount + 0.01 WHERE TranType = 32",
         "DayTotals"},
        {"a day's count off", "UPDATE DayTotals SET Documents = 2 WHERE TranType = 32", "DayTotals"},
        {"a ledger line's row missing", "DELETE FROM AccountLines WHERE AccCode = 12001001", "AccountLines"},
        {"a ledger line filed under another date",
         "UPDATE AccountLines SET TranDate = '2026-08-11' WHERE AccCode = 12001001", "AccountLines"},
        {"a ledger row for no line", "INSERT INTO AccountLines VALUES (999, 12001001, 1, '2026-08-10')",
         "AccountLines"},
        {"an item line's row missing", "DELETE FROM ItemLines", "ItemLines"},
        {"an item line filed under another location", "UPDATE ItemLines SET LocationID = 2", "ItemLines"},
        {"an item line filed under another date", "UPDATE ItemLines SET TranDate = '2026-08-11'",
         "ItemLines"},
        {"an item line of another party", "UPDATE ItemLines SET PartyCode = 99", "ItemLines"},
        {"an item line of another number", "UPDATE ItemLines SET DocNo = 7, Serial = 2", "ItemLines"},
        {"an item row for no line",
         "INSERT INTO ItemLines (FlowId, ItemCode, FYID, LocationID, TranDate, TranType)"
         " VALUES (999, 'IT-1', 1, 1, '2026-08-10', 32)",
         "ItemLines"},
        {"a main type's sum off by a cent",
         "UPDATE AccTypeBalances SET Debit = Debit + 0.01 WHERE Grain = 2 AND Level1ID = 120",
         "AccTypeBalances"},
        {"a main type's row for no line",
         "INSERT INTO AccTypeBalances VALUES (1, 210, 32, 1, '2026-08', 0, 4, 1)", "AccTypeBalances"},
        {"an account's total off by a cent",
         "UPDATE AccPeriodTotals SET Credit = Credit + 0.01 WHERE Grain = 1 AND AccCode = 12001001",
         "AccPeriodTotals"},
        {"an account's total for no line",
         "INSERT INTO AccPeriodTotals VALUES (1, 21001001, 2, '2026-08-10', 0, 5, 1)", "AccPeriodTotals"},
        {"an account's total missing", "DELETE FROM AccPeriodTotals WHERE Grain = 0 AND AccCode = 12001001",
         "AccPeriodTotals"},
        {"a day's line sum off by a cent", "UPDATE DayLineTotals SET ItemValue = ItemValue + 0.01",
         "DayLineTotals"},
        {"a day's line count off", "UPDATE DayLineTotals SET Lines = 2", "DayLineTotals"},
        {"a location's stock off by a cent",
         "UPDATE LocationStock SET QtySold = QtySold - 0.01 WHERE Grain = 1", "LocationStock"},
        {"a location's stock for no line",
         "INSERT INTO LocationStock (FYID, LocationID, ItemCode, Grain, \"Period\", QtyMoving, Lines)"
         " VALUES (1, 2, 'IT-1', 0, '', 5, 1)",
         "LocationStock"},
        {"a location's third missing", "DELETE FROM LocationStock WHERE Grain = 3", "LocationStock"},
        {"an item's third off", "UPDATE ItemStock SET SoldInQty = 1 WHERE Grain = 3", "ItemStock"},
        {"a day's line sums for no line",
         "INSERT INTO DayLineTotals VALUES (1, 35, 2, '2026-08-10', 5, 0, 5, 1)", "DayLineTotals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        Transaction tx(db); // rolled back: each case starts from agreement
        db.exec(c.sql);
        const QList<Difference> found = check(db);
        // One difference and no more: the drift must be reported once, and the tables that were
        // not touched must stay out of the result.
        ASSERT_EQ(found.size(), 1) << described(found);
        EXPECT_EQ(found[0].table, c.table);
    }
    EXPECT_EQ(described(check(db)), "");
    // Residues of floating-point sums below the cent are no difference.
    db.exec("UPDATE AccBalances SET Debit = Debit + 0.000001");
    EXPECT_EQ(described(check(db)), "");
}

// The recounts sort with a small cache; the connection has its own back after the check,
// whether it found drift or not.
TEST_F(KeptBalancesTest, TheCheckGivesTheConnectionItsCacheSizeBack)
{
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    // A negative cache size is counted in KiB by SQLite. The odd value could not come about by a
    // reset to a default, so finding it again shows that this very setting was put back.
    db.exec("PRAGMA cache_size = -12345");
    EXPECT_EQ(described(check(db)), "");
    EXPECT_EQ(db.scalar("PRAGMA cache_size").toInt(), -12345);
    // Drift of one cent, so that the second check goes down the path that has differences to
    // report.
    db.exec("UPDATE AccBalances SET Debit = Debit + 0.01 WHERE Grain = 2 AND AccCode = 12001001");
    EXPECT_NE(described(check(db)), "");
    EXPECT_EQ(db.scalar("PRAGMA cache_size").toInt(), -12345);
}

TEST_F(KeptBalancesTest, AnOlderBookGetsItsBalancesAtStartAndAChangedOneIsRebuilt)
{
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // A book made before balances were kept: no kept tables and no triggers.
    const Recordset triggers = db.query("SELECT name FROM sqlite_master WHERE type = 'trigger'");
    for (int i = 0; i < triggers.recordCount(); ++i)
        db.exec("DROP TRIGGER " + Database::quoted(triggers.value(i, 0).toString()));
    db.exec("DROP TABLE AccBalances");
    db.exec("DROP TABLE StockBalances");
    db.exec("DROP INDEX ixTransactionsEmpID");                               // an index added later
    db.exec("CREATE INDEX ixStockFlowLocationID ON StockFlow (LocationID)"); // one no longer made
    // Closed and opened again, so that the book is met as at a start and not through a connection
    // that saw the tables before.
    db.close();

    QString error;
    ASSERT_TRUE(db.open(dataFile(), &error)) << error.toStdString();
    // Opening the file does not bring the tables back by itself. That is done by the startup
    // repairs on the next line.
    EXPECT_FALSE(present(db));
    StartupRepairs::run(db);
    EXPECT_TRUE(present(db));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ixTransactionsEmpID'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ixStockFlowLocationID'").toInt(),
              0);
    // The amounts come from lines written before the tables were dropped, so the rows were filled
    // and not just created empty.
    EXPECT_EQ(account(db, 1, 12001001).debit, 10.0);
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 3.0);
    EXPECT_EQ(described(check(db)), "");
    // Kept from now on.
    leg(t, 12001001, 5.0, QVariant());
    EXPECT_EQ(account(db, 1, 12001001).debit, 15.0);

    // One trigger gone: made again and the rows rebuilt.
    db.exec("DROP TRIGGER trStockFlowInsert");
    stock(t, "IT-1", 1, QVariant(), 4, 40.0); // not kept while the trigger is missing
    EXPECT_FALSE(present(db));
    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 7.0);

    // Suspended for a load: nothing is kept until they are brought back.
    suspend(db);
    EXPECT_FALSE(present(db));
    stock(t, "IT-1", 1, QVariant(), 1, 10.0);
    // Still 7, although the line was stored: while suspended, the sums stand still. Bringing the
    // book up to date adds the missed piece and gives 8.
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 7.0);
    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 8.0);

    // Rows that drifted are rebuilt only when asked to check.
    db.exec("UPDATE AccBalances SET Debit = 0");
    // The tables and triggers are in place, so a call without the check sees nothing to do and
    // leaves the zero standing. Asked to check, it compares the rows with the lines and restores
    // 15.
    EXPECT_FALSE(bringUpToDate(db, false));
    EXPECT_EQ(account(db, 1, 12001001).debit, 0.0);
    EXPECT_TRUE(bringUpToDate(db, true));
    EXPECT_EQ(account(db, 1, 12001001).debit, 15.0);
    // Asking once more returns false, which shows that the repair left nothing to mend.
    EXPECT_FALSE(bringUpToDate(db, true));
}

// A book whose period indexes hold only the key (as they once were made) gets the ones the schema
// makes now, and loses the old ones, without its rows being recomputed: a drift stays.
TEST_F(KeptBalancesTest, AnOlderPeriodIndexIsReplacedWithoutRecomputingTheRows)
{
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // The condition on sql leaves out the indexes SQLite makes by itself for primary keys, as
    // these have no statement of their own and cannot be dropped.
    const Recordset now = db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                                   " AND tbl_name IN ('AccBalances', 'StockBalances') ORDER BY name");
    ASSERT_EQ(now.recordCount(), 1);
    for (int i = 0; i < now.recordCount(); ++i)
        db.exec("DROP INDEX " + Database::quoted(now.value(i, 0).toString()));
    db.exec("CREATE INDEX ixAccBalancesPeriod ON AccBalances (Grain, FYID, \"Period\")");
    // An index the balances no longer have: a copy of the stock rows every posting wrote twice.
    db.exec("CREATE INDEX ixStockBalancesByPeriod ON StockBalances (Grain, FYID, \"Period\", ItemCode,"
            " LocationID, TranType, QtyIn, QtyOut, ValueIn, ValueOut, Lines, InLines)");
    // A mark: the debit is really 10. If it is still 0 after the update, the rows were not worked
    // out again.
    db.exec("UPDATE AccBalances SET Debit = 0");
    // The tables and triggers are complete here, so the answer is false because of the indexes
    // alone.
    EXPECT_FALSE(present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(present(db));
    const Recordset after = db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                                     " AND tbl_name IN ('AccBalances', 'StockBalances') ORDER BY name");
    ASSERT_EQ(after.recordCount(), 1);
    // The same index names as before the change, so the one no longer used is gone and the current
    // one is back.
    for (int i = 0; i < after.recordCount(); ++i)
        EXPECT_EQ(after.value(i, 0), now.value(i, 0));
    // The planted zero is still there, and the stock row is as the trigger wrote it: just the
    // indexes were replaced.
    EXPECT_EQ(account(db, 1, 12001001).debit, 0.0);
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 3.0);
    EXPECT_FALSE(bringUpToDate(db, false));
}

// A large book's start looks at the kept objects only when the schema or the build changed since
// the last look: a stamp of both is kept in the book.
TEST_F(KeptBalancesTest, AStartLooksAtTheKeptObjectsOnlyWhenTheSchemaOrTheBuildChanged)
{
    const qint64 t = header(32, "2026-08-10");
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // Called for its effect on the stamp, whatever it returns: the two checks below need a stamp
    // that matches the present schema and build.
    bringUpToDate(db, false);
    // SQLite raises this number with each change of the schema, including a dropped or created
    // trigger, so comparing it with the stamp shows whether anything changed in between.
    const auto version = [this] { return db.scalar("PRAGMA schema_version").toLongLong(); };
    ASSERT_EQ(db.scalar("SELECT SchemaVersion FROM KeptStamp").toLongLong(), version());
    ASSERT_EQ(db.scalar("SELECT Sources FROM KeptStamp").toString(), QString(SchemaStamp::sources()));

    // The two flags say which half of the stamp agrees with the book, and looked says whether the
    // start is expected to examine the kept objects as a result.
    struct Case
    {
        const char* what;
        bool sameBuild;
        bool stampedAfterTheChange; // the stamp says the schema is as it was last seen
        bool looked;
    };
    for (const Case& c : {Case{"the schema changed since the stamp", true, false, true},
                          Case{"another build's stamp", false, true, true},
                          // Trusted: only a change behind SQLite's back could leave the stamp true.
                          Case{"nothing changed", true, true, false}}) {
        SCOPED_TRACE(c.what);
        // Every case removes the same trigger, so there is something to find. What differs is
        // whether the stamp gives a reason to look for it.
        db.exec("DROP TRIGGER trStockFlowInsert");
        // Writes the number as it stands after the drop into the stamp, so the schema seems
        // unchanged since the last look.
        if (c.stampedAfterTheChange)
            db.exec("UPDATE KeptStamp SET SchemaVersion = ?", {version()});
        if (!c.sameBuild)
            db.exec("UPDATE KeptStamp SET Sources = 'an older build'");
        // True where one half of the stamp disagrees, false where both agree. In that last case
        // the missing trigger goes unnoticed, which the next line confirms.
        EXPECT_EQ(bringUpToDate(db, false), c.looked);
        EXPECT_EQ(present(db), c.looked) << "the trigger made again only by a look";
        // A small book is recounted, and so looked at, at every start.
        if (!c.looked)
            EXPECT_TRUE(bringUpToDate(db, true));
        EXPECT_TRUE(present(db));
        // Making the trigger again changed the schema number once more, so the stamp has to be
        // written after the repair. An earlier number would cause another look at the next start.
        EXPECT_EQ(db.scalar("SELECT SchemaVersion FROM KeptStamp").toLongLong(), version());
        EXPECT_EQ(db.scalar("SELECT Sources FROM KeptStamp").toString(), QString(SchemaStamp::sources()));
        EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 3.0);
    }
}

// A book made when the stock balances had a period index: the index goes at start, the rows stay.
TEST_F(KeptBalancesTest, AnIndexTheBalancesNoLongerHaveIsDroppedAtStart)
{
    stock(header(32, "2026-08-10"), "IT-1", 1, QVariant(), 3, 30.0);
    db.exec("CREATE INDEX ixStockBalancesByPeriod ON StockBalances (Grain, FYID, \"Period\", ItemCode)");
    // The line took out 3 pieces, so 7 is plainly wrong and serves as a mark. It must still be
    // there after the index has gone.
    db.exec("UPDATE StockBalances SET QtyOut = 7"); // not recomputed: only the index differs
    EXPECT_FALSE(present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(present(db));
    // The index is searched for by name over the whole schema. The call after this returns false,
    // so one start is enough to remove it.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ixStockBalancesByPeriod'").toInt(),
              0);
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 7.0);
    EXPECT_FALSE(bringUpToDate(db, false));
}

TEST_F(KeptBalancesTest, KeptRowsAreMadeAtStartWithoutRecomputingTheBalances)
{
    const qint64 t = header(32, "2026-08-10");
    // header() writes neither an amount nor a party, so they are added here. The rows made again
    // below must take both from the document.
    db.exec("UPDATE Transactions SET tramount = 30.5, partycode2 = 12001001 WHERE TranNo = ?", {t});
    leg(t, 12001001, 10.0, QVariant());
    const qint64 line = stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // A book made before the rows were kept, whose balances drifted: the drift stays until a
    // check asks, as the start of a large book does not recompute its balances.
    KeptRows::suspend(db);
    db.exec("DROP TABLE ItemLines");
    db.exec("DROP TABLE DayTotals");
    // Spoils the balances, which are kept apart from the two dropped tables. The zero must survive
    // while those tables are filled anew.
    db.exec("UPDATE AccBalances SET Debit = 0");
    EXPECT_FALSE(KeptRows::present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    EXPECT_EQ(account(db, 1, 12001001).debit, 0.0);
    EXPECT_EQ(described(KeptRows::check(db)), "");
    // The party is the document's partycode2, copied to the item line when the table is made from
    // the stored lines.
    EXPECT_EQ(db.scalar("SELECT PartyCode FROM ItemLines WHERE FlowId = ?", {line}).toLongLong(), 12001001);
    EXPECT_DOUBLE_EQ(KeptRows::dayTotal(db, 1, QDate(2026, 8, 10), {32}, 0), 30.5);
    // Kept from now on.
    header(32, "2026-08-10");
    db.exec("UPDATE Transactions SET tramount = 4.25 WHERE tramount IS NULL AND TranType = 32");
    // 30.5 of the first document and 4.25 of the second make 34.75, so the update of an amount
    // reaches the day's row after the repair.
    EXPECT_DOUBLE_EQ(KeptRows::dayTotal(db, 1, QDate(2026, 8, 10), {32}, 0), 34.75);
    EXPECT_FALSE(bringUpToDate(db, false));
}

// A book made before the ledger lines and the item lines were kept gets them at start, and only
// them: the day totals are not made again for it (a drift in them stays until a check asks).
TEST_F(KeptBalancesTest, LedgerLinesAreMadeAtStartOnTheirOwn)
{
    const qint64 t = header(32, "2026-08-10");
    const qint64 l1 = leg(t, 12001001, 10.0, QVariant());
    const qint64 l2 = leg(t, 40001001, QVariant(), 10.0);
    leg(header(32, "2026-08-11", 1, 1), 12001001, 3.0, QVariant()); // cancelled: not kept
    const qint64 line = stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    for (const char* table : {"AccountLines", "ItemLines"}) {
        // The names follow a pattern, the table's name behind tr, so one query finds the triggers
        // of a table. The count is asserted because a pattern that matched nothing would leave
        // them in force unseen.
        const Recordset triggers =
            db.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?",
                     {"tr" + QString(table) + '%'});
        ASSERT_EQ(triggers.recordCount(), 6) << table;
        for (int i = 0; i < triggers.recordCount(); ++i)
            db.exec("DROP TRIGGER " + Database::quoted(triggers.value(i, 0).toString()));
        db.exec("DROP TABLE " + QString(table));
    }
    // A mark in the day totals, which are complete and have their triggers. Making the two missing
    // tables must not disturb it.
    db.exec("UPDATE DayTotals SET Amount = 99 WHERE TranType = 32");
    EXPECT_FALSE(KeptRows::present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    // Both legs of the counting document are there under its date and their own keys, and the leg
    // of the cancelled document is not.
    EXPECT_EQ(db.scalar("SELECT group_concat(AccCode || ' ' || TranDate || ' ' || Serial, '; ')"
                        " FROM AccountLines WHERE AccCode IN (12001001, 40001001)")
                  .toString(),
              QString("12001001 2026-08-10 %1; 40001001 2026-08-10 %2").arg(l1).arg(l2));
    EXPECT_EQ(db.scalar("SELECT group_concat(FlowId || ' ' || ItemCode || ' ' || LocationID) FROM ItemLines")
                  .toString(),
              QString("%1 IT-1 1").arg(line));
    // The 99 is still in place, so this table was not rebuilt along with the others. The later
    // call that asks for a check replaces it.
    EXPECT_EQ(db.scalar("SELECT Amount FROM DayTotals WHERE TranType = 32").toDouble(), 99.0);
    EXPECT_FALSE(bringUpToDate(db, false));
    EXPECT_TRUE(bringUpToDate(db, true));
    EXPECT_EQ(described(check(db)), "");
}

// An earlier version kept an item history beside the item lines, written by triggers of its own;
// the item lines hold its rows now, so the start drops it, triggers first, and posting goes on.
TEST_F(KeptBalancesTest, TheItemHistoryOfAnEarlierVersionIsDroppedAtStart)
{
    const qint64 t = header(32, "2026-08-10");
    // The party and the number are set so that the item line written at the end has something to
    // copy from its document.
    db.exec("UPDATE Transactions SET partycode2 = 12001001, DocNo = 4 WHERE TranNo = ?", {t});
    db.exec("CREATE TABLE ItemHistory (FlowId INTEGER PRIMARY KEY, ItemCode TEXT)");
    // Writes to a table that the start is going to drop. If the trigger outlived the table, each
    // later insert into StockFlow would fail.
    db.exec("CREATE TRIGGER trItemHistoryLineInsert AFTER INSERT ON StockFlow BEGIN"
            " INSERT INTO ItemHistory (FlowId, ItemCode) VALUES (NEW.FlowId, NEW.ItemCode); END");
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    // All the current tables are there, so it is the leftover table and its trigger that make the
    // answer false.
    EXPECT_FALSE(KeptRows::present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(KeptRows::present(db));
    // The pattern matches the table and the trigger alike, so neither may be left.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%ItemHistory%'").toInt(), 0);
    const qint64 line = stock(t, "IT-2", 1, QVariant(), 1, 10.0);
    // The insert before it went through without the old trigger, and the item line holds the type,
    // the party and the number of its document.
    EXPECT_EQ(db.scalar("SELECT TranType || ' ' || PartyCode || ' ' || DocNo FROM ItemLines WHERE FlowId = ?",
                        {line})
                  .toString(),
              "32 12001001 4");
    EXPECT_FALSE(bringUpToDate(db, false));
    EXPECT_EQ(described(check(db)), "");
}

// A book made before the sums per main type were kept gets them at start from its kept
// balances, which are not recomputed for it: a drift in them stays.
TEST_F(KeptBalancesTest, SumsPerMainTypeAreMadeAtStartWithoutRecomputingTheBalances)
{
    // The legs lie on accounts of two main types, 120 and 210, and on two days, so the spans below
    // can tell the documents apart.
    const qint64 t = header(32, "2026-08-10");
    leg(t, 12001001, 10.0, QVariant());
    leg(t, 21001001, QVariant(), 4.5);
    leg(header(38, "2026-08-12"), 12001002, QVariant(), 2.25);
    stock(t, "IT-1", 1, QVariant(), 3, 30.0);
    const Recordset triggers =
        db.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trAccTypeBalances%'");
    // Nine here, against six for the other tables whose triggers these tests count. The assertion
    // makes sure the pattern found the whole set before it is dropped.
    ASSERT_EQ(triggers.recordCount(), 9);
    for (int i = 0; i < triggers.recordCount(); ++i)
        db.exec("DROP TRIGGER " + Database::quoted(triggers.value(i, 0).toString()));
    db.exec("DROP TABLE AccTypeBalances");
    // A mark in a neighbouring table: the line took out 3 pieces, and the 0 must still be read
    // after the sums per main type have been made.
    db.exec("UPDATE StockBalances SET QtyOut = 0");
    EXPECT_FALSE(present(db));

    EXPECT_TRUE(bringUpToDate(db, false));
    EXPECT_TRUE(present(db));
    EXPECT_EQ(item(db, 1, "IT-1", 1).qtyOut, 0.0);
    // Carries the prefix s. because it is used in the recount from the lines, where that is the
    // name of the line table.
    const QString customersAndVendors =
        "s.AccCode IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID IN (120, 210))";
    // The whole year takes in debits of 10 and credits of 4.5 and 2.25. The single day and the
    // span up to 2026-08-11 leave out the document of 2026-08-12 and its 2.25.
    const Span spans[] = {{}, {QDate(2026, 8, 10), QDate(2026, 8, 10)}, {QDate(), QDate(2026, 8, 11)}};
    for (const Span& span : spans)
        expectSame(accountsOfMainTypes(db, 1, {120, 210}, span),
                   accountFromLines(1, customersAndVendors, {}, span, {}), "made");
    // Kept from now on.
    leg(t, 12001002, 1.5, QVariant());
    for (const Span& span : spans)
        expectSame(accountsOfMainTypes(db, 1, {120, 210}, span),
                   accountFromLines(1, customersAndVendors, {}, span, {}), "kept");
    EXPECT_FALSE(bringUpToDate(db, false));
}

// A book from before the item stock, the account totals of every type, or the day sums of the lines
// were kept gets them at start (from the balances, or the lines), as the lines would give them, and
// keeps them from then on.
TEST_F(KeptBalancesTest, TablesMadeFromTheBalancesAreMadeAtStartAndKeptFromThen)
{
    // The documents are mixed so that each table has its awkward cases: a sale with a line coming
    // back in, an undated document, another year, a cancelled one and an item in two letter cases.
    const qint64 sale = header(32, "2026-08-10");
    stock(sale, "IT-1", 1, QVariant(), 3, 30.0);
    stock(sale, "it-1", 2, 1, QVariant(), 12.5); // a line back in on a sale
    leg(sale, 12001001, 30.0, QVariant());
    leg(sale, 40001001, QVariant(), 30.0);
    const qint64 bill = header(22, "2026-08-11");
    stock(bill, "IT-1", 1, 10, QVariant(), 100.0);
    leg(bill, 21001001, QVariant(), 100.0);
    // Other types on the account the same day: one total of all three.
    leg(header(38, "2026-08-10"), 12001001, QVariant(), 12.25);
    leg(header(41, "2026-08-10"), 12001001, 5.5, QVariant());
    stock(header(21, "2026-09-01"), "IT-2", QVariant(), QVariant(), 2, 9.0);
    // Without a date the document belongs to no day or month, yet it still has to be carried by
    // the rows made again below in the same way as by the triggers.
    const qint64 undated = header(94, QString());
    stock(undated, "IT-2", 1, 4, QVariant(), QVariant());
    leg(undated, 12001002, 4.0, QVariant());
    leg(header(32, "2026-08-10", 2), 12001001, 7.0, QVariant());    // another year
    leg(header(32, "2026-08-10", 1, 1), 12001001, 9.0, QVariant()); // cancelled
    ASSERT_EQ(described(check(db)), "");

    const struct
    {
        const char* table;
        const char* order;
        const char* triggers;
        // A value of -1 means the table has no account column, so its rows are not counted.
        int rowsOfTheAccount; // of 12001001 in year 1, at the day, month, year and third
    } kinds[] = {
        {"ItemStock", "Grain, FYID, \"Period\", ItemCode", "trItemStock%", -1},
        {"LocationStock", "Grain, FYID, LocationID, \"Period\", ItemCode", "trLocationStock%", -1},
        {"AccPeriodTotals", "Grain, FYID, \"Period\", AccCode", "trAccPeriodTotals%", 4},
        {"DayLineTotals", "Grain, FYID, TranType, \"Period\"", "trDayLineTotals%", -1},
    };
    // The tables are taken one at a time: the others stay complete while one is dropped, so
    // present() can only be reacting to that one.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString rows = QString("SELECT * FROM %1 ORDER BY %2").arg(kind.table, kind.order);
        // The content as the triggers kept it, joined into one text. It is compared with the
        // content made at a start, so both ways of filling the table have to give the same rows.
        const std::string kept = joinedRows(rows);
        ASSERT_NE(kept, "");
        // Three uncancelled documents of different types touch the account in year 1, all on
        // 2026-08-10. They share one row at each of the four grains, so there are 4 rows and not
        // 12.
        if (kind.rowsOfTheAccount >= 0)
            EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE AccCode = 12001001 AND FYID = 1")
                                    .arg(kind.table))
                          .toInt(),
                      kind.rowsOfTheAccount);

        const Recordset triggers = db.query(
            "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?", {kind.triggers});
        ASSERT_EQ(triggers.recordCount(), 6);
        for (int i = 0; i < triggers.recordCount(); ++i)
            db.exec("DROP TRIGGER " + Database::quoted(triggers.value(i, 0).toString()));
        db.exec(QString("DROP TABLE ") + kind.table);
        EXPECT_FALSE(present(db));
        EXPECT_TRUE(bringUpToDate(db, false));
        EXPECT_TRUE(present(db));
        // Identical text: every column of every row agrees, not just the totals a particular query
        // would read.
        EXPECT_EQ(joinedRows(rows), kept);
    }

    // New lines after the last table was made again, which the triggers now in place have to take
    // in.
    stock(sale, "IT-2", 1, QVariant(), 1.5, 3.0);
    leg(bill, 12001002, 2.5, QVariant());
    // Cancels the sale with its earlier lines and the one just added, so the remade triggers must
    // also take amounts out again.
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {sale});
    EXPECT_EQ(described(check(db)), "");
    EXPECT_FALSE(bringUpToDate(db, false));
}

} // namespace

// The stock keys an item by its code in ASCII capitals, whichever form the code is read in.
TEST(FoldedCode, FoldsAsciiLettersOnlyAndBothFormsAgree)
{
    // The letters a to z become capitals and everything else stays as it is. The accented letter
    // is two bytes in UTF-8, c3 a9, and must come through unchanged even between letters that are
    // folded.
    const struct
    {
        const char* code;
        const char* folded;
    } cases[] = {{"", ""},       {"ABC-12", "ABC-12"},           {"abc-12", "ABC-12"},    {"ABc", "ABC"},
                 {"aBC", "ABC"}, {"t\xc3\xa9 z", "T\xc3\xa9 Z"}, {"\xc3\xa9", "\xc3\xa9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString expected = QString::fromUtf8(c.folded);
        // The same code is passed once as text and once as its UTF-8 bytes. If the two forms
        // folded differently, one item could end up under two keys.
        EXPECT_EQ(KeptBalances::foldedCode(QString::fromUtf8(c.code)), expected);
        EXPECT_EQ(KeptBalances::foldedCode(QByteArrayView(c.code)), expected);
    }
}
