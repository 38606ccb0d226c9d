#include "reports/inventory/StockRunningBalances.h"

#include "InventoryListBook.h"
#include "data/KeptBalances.h"
#include "documents/common/DocumentStore.h"
#include "stock/StockMoves.h"

#include <QProcess>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

class StockRunningBalancesTest : public InventoryListBook
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        item({"A"});
        item({"B"});
        // Written out of date order, at two locations, with lines that carry no balance.
        const qint64 late = doc({22, day(20)});
        line(late, "A", 5, 0, 0, 2);
        line(late, "B", 7, 0);
        move(11, day(0), "A", 10, 0);
        const qint64 sameDay = doc({32, day(5)});
        line(sameDay, "A", 0, 4);
        line(sameDay, "a", 0, 1.5, 0, 2);
        move(47, day(5), "A", 0, 0.25);
        move(25, day(30), "B", 0, 9);
        const qint64 cancelled = move(32, day(6), "A", 0, 100);
        db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {cancelled});
        move(93, day(6), "A", 0, 100);                                    // an order
        move(94, day(6), "A", 0, 100);                                    // a challan while sales move stock
        line(doc({22, day(1), {}, {}, false, ctx.FYID + 1}), "A", 50, 0); // another year
        const Recordset outside =
            db.query("SELECT l.FlowId FROM StockFlow l JOIN Transactions t ON t.TranNo = l.TranNo "
                     "WHERE t.\"Cancel\" = 1 OR t.TranType IN (93, 94) OR t.FYID <> ?",
                     {ctx.FYID});
        for (int r = 0; r < outside.recordCount(); ++r)
            untouched << outside.value(r, 0).toLongLong();
        db.exec("UPDATE StockFlow SET Balance = 999");
        ctx.InvMove = StockMoves::condition(22);
    }

    // Per line of the year's stock-moving documents, the running sum per item written out here.
    std::map<qint64, double> expectedBalances() const
    {
        const Recordset lines = db.query(
            "SELECT l.FlowId, UPPER(l.ItemCode), t.TranDate, COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, "
            "0) "
            "FROM StockFlow l JOIN Transactions t ON t.TranNo = l.TranNo "
            "WHERE t.FYID = ? AND t.\"Cancel\" = 0 AND t.TranType IN (11, 22, 25, 32, 35, 43, 45, 47)",
            {ctx.FYID});
        std::map<std::tuple<QString, QString, qint64>, double> ordered;
        for (int r = 0; r < lines.recordCount(); ++r)
            ordered[{lines.value(r, 1).toString(), lines.value(r, 2).toString(),
                     lines.value(r, 0).toLongLong()}] = lines.value(r, 3).toDouble();
        std::map<qint64, double> out;
        QString item;
        double run = 0;
        for (const auto& [key, qty] : ordered) {
            if (std::get<0>(key) != item) {
                item = std::get<0>(key);
                run = 0;
            }
            run += qty;
            out[std::get<2>(key)] = run;
        }
        return out;
    }

    std::map<qint64, double> storedBalances() const
    {
        std::map<qint64, double> out;
        const Recordset rs = db.query("SELECT FlowId, Balance FROM StockFlow");
        for (int r = 0; r < rs.recordCount(); ++r)
            out[rs.value(r, 0).toLongLong()] = rs.value(r, 1).toDouble();
        return out;
    }

    // Items enough that a few marked ones are rewritten by themselves rather than in a pass over
    // the whole year.
    void manyItems()
    {
        for (int i = 0; i < 12; ++i) {
            const QString code = QStringLiteral("M%1").arg(i);
            item({code});
            move(45, day(i), code, 1 + i, 0);
            move(32, day(i + 1), code, 0, 1);
        }
    }

    // The items marked stale in the year, in order.
    std::string marksOf(int fyid) const
    {
        return joinedRows(
            db.query("SELECT UPPER(ItemCode) FROM StockRunsStale WHERE FYID = ? ORDER BY 1", {fyid}));
    }

    // The lines whose stored balance is not the running sum written out here.
    std::string wrong() const
    {
        const std::map<qint64, double> stored = storedBalances();
        std::string out;
        for (const auto& [flowId, balance] : expectedBalances())
            if (std::abs(stored.at(flowId) - balance) > 0.001)
                out += std::to_string(flowId) + ' ';
        return out;
    }

    // What a rewrite that remembers nothing would still write: 0 when the balances are as a
    // full pass leaves them. Leaves them so.
    int fullPassWrites() const
    {
        db.exec("DELETE FROM StockRunsWritten WHERE FYID = ?", {ctx.FYID});
        return StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove);
    }

    // Another copy of the program on the book (tests/peer): its one line of output.
    QString peer(const QStringList& args) const
    {
        QProcess p;
        p.start(QStringLiteral(BREVORA_PEER), args);
        if (!p.waitForFinished(30000))
            return QStringLiteral("did not end");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QList<qint64> untouched;
};

// Every covered line holds the running sum of its item over both locations by date and line;
// the lines outside keep what they held; the kept sums are not touched (no trigger writes a row:
// the statement's changes are the lines written); a second run finds nothing to write.
TEST_F(StockRunningBalancesTest, WritesEachItemsRunningSumAndNothingElse)
{
    const std::map<qint64, double> expected = expectedBalances();
    ASSERT_EQ(expected.size(), 7u);
    const std::string keptBefore = joinedRows("SELECT * FROM StockBalances ORDER BY 1, 2, 3, 4, 5, 6") +
                                   joinedRows("SELECT * FROM ItemStock ORDER BY 1, 2, 3, 4");
    const qint64 marks =
        db.scalar("SELECT COUNT(*) FROM StockRunsStale WHERE FYID = ?", {ctx.FYID}).toLongLong();
    ASSERT_GT(marks, 0);
    const qint64 changesBefore = db.scalar("SELECT total_changes()").toLongLong();

    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 7);

    // Besides the lines: the year's marks taken away, its setting written and its writing mark
    // cleared.
    EXPECT_EQ(db.scalar("SELECT total_changes()").toLongLong() - changesBefore, 7 + marks + 2);
    EXPECT_EQ(marksOf(ctx.FYID), "");
    EXPECT_NE(marksOf(ctx.FYID + 1), "") << "another year's marks stay for its own rewrite";
    const std::map<qint64, double> stored = storedBalances();
    for (const auto& [flowId, balance] : expected)
        EXPECT_DOUBLE_EQ(stored.at(flowId), balance) << flowId;
    for (const qint64 flowId : untouched)
        EXPECT_EQ(stored.at(flowId), 999) << flowId;
    EXPECT_EQ(joinedRows("SELECT * FROM StockBalances ORDER BY 1, 2, 3, 4, 5, 6") +
                  joinedRows("SELECT * FROM ItemStock ORDER BY 1, 2, 3, 4"),
              keptBefore);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
}

// A run after the last one recomputes only the items whose lines changed: whatever changed, by
// this program or behind its back, no line is left with a balance that no longer holds.
TEST_F(StockRunningBalancesTest, EveryChangeBetweenRunsIsRewrittenAndNothingElse)
{
    manyItems();
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    auto wrong = [this] {
        const std::map<qint64, double> stored = storedBalances();
        std::string out;
        for (const auto& [flowId, balance] : expectedBalances())
            if (std::abs(stored.at(flowId) - balance) > 0.001)
                out += std::to_string(flowId) + ' ';
        return out;
    };
    ASSERT_EQ(wrong(), "");
    auto lineOf = [this](const char* item, const QDate& date) {
        return db
            .scalar("SELECT MIN(l.FlowId) FROM StockFlow l JOIN Transactions t ON t.TranNo = l.TranNo "
                    "WHERE l.ItemCode = ? AND t.TranDate = ? AND t.FYID = ?",
                    {item, date.toString(Qt::ISODate), ctx.FYID})
            .toLongLong();
    };
    auto documentOf = [this](qint64 flowId) {
        return db.scalar("SELECT TranNo FROM StockFlow WHERE FlowId = ?", {flowId}).toLongLong();
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a quantity changed in place",
         [&] { db.exec("UPDATE StockFlow SET StockIn = 12 WHERE FlowId = ?", {lineOf("A", day(0))}); }},
        {"a document moved to another day",
         [&] {
             db.exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
                     {day(2).toString(Qt::ISODate), documentOf(lineOf("B", day(20)))});
         }},
        {"a line moved to another item",
         [&] { db.exec("UPDATE StockFlow SET ItemCode = 'B' WHERE FlowId = ?", {lineOf("A", day(5))}); }},
        {"a document made a type that moves no stock",
         [&] {
             db.exec("UPDATE Transactions SET TranType = 93 WHERE TranNo = ?",
                     {documentOf(lineOf("A", day(0)))});
         }},
        {"a document cancelled",
         [&] {
             db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?",
                     {documentOf(lineOf("A", day(2)))});
         }},
        {"a stored balance overwritten",
         [&] { db.exec("UPDATE StockFlow SET Balance = 1 WHERE FlowId = ?", {lineOf("A", day(5))}); }},
        {"a document deleted",
         [&] { db.exec("DELETE FROM Transactions WHERE TranNo = ?", {documentOf(lineOf("A", day(5)))}); }},
        {"a new document before the others", [&] { move(45, day(0), "b", 3, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        ASSERT_NE(wrong(), "") << "the change moves no balance";
        EXPECT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
        EXPECT_EQ(wrong(), "");
        // Nothing changed since: nothing is written.
        EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    }
    // Under the other stock-movement setting every challan's line carries a balance too.
    ctx.InvMove = StockMoves::condition(23);
    EXPECT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
}

// A failure part-way leaves every line as it was.
TEST_F(StockRunningBalancesTest, AFailureLeavesEveryBalanceAsItWas)
{
    const std::map<qint64, double> before = storedBalances();
    const qint64 last = expectedBalances().rbegin()->first;
    db.exec(QStringLiteral(
                "CREATE TRIGGER tFailBalance BEFORE UPDATE OF Balance ON StockFlow WHEN NEW.FlowId = %1 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(last));
    const std::string marks = marksOf(ctx.FYID);
    EXPECT_THROW(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), DbError);
    EXPECT_EQ(storedBalances(), before);
    EXPECT_EQ(marksOf(ctx.FYID), marks);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockRunsWritten").toInt(), 0);
}

// Each way a document is written, here or by another copy of the program, leaves the next
// rewrite writing what a full pass over the year would, and nothing once that is done.
TEST_F(StockRunningBalancesTest, EveryWayOfWritingIsRewrittenAsAFullPassWould)
{
    manyItems();
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    const DocumentStore store(db, 22, ctx.FYID);
    qint64 tranNo = 0;
    QList<qint64> lineIds;
    auto purchase = [&](const QDate& date, int cancel, const QList<DocumentLine>& lines) {
        PostedDocument doc;
        doc.tranNo = tranNo;
        doc.header = {{"DocNo", 7},
                      {"TranType", 22},
                      {"FYID", ctx.FYID},
                      {"TranDate", date.toString(Qt::ISODate)},
                      {"Cancel", cancel}};
        doc.postsLegs = false;
        doc.lines = LineTable{"StockFlow", "FlowId", "Serial", lines};
        const SaveResult saved = store.save(doc);
        tranNo = saved.tranNo;
        lineIds = saved.lineIds;
    };
    auto stockLine = [](qint64 id, const char* item, double in) {
        return DocumentLine{id, {{"ItemCode", item}, {"StockIn", in}}};
    };
    const QString file = dataFile();
    const struct
    {
        const char* path;
        std::function<void()> write;
        bool movesBalances; // the lines' balances no longer hold once it is written
    } cases[] = {
        {"posted",
         [&] {
             purchase(day(3), 0, {stockLine(0, "A", 2), stockLine(0, "B", 1)});
         },
         true},
        {"edited: a quantity",
         [&] {
             purchase(day(3), 0, {stockLine(lineIds[0], "A", 6), stockLine(lineIds[1], "B", 1)});
         },
         true},
        {"edited: a line dropped, one of another item added",
         [&] {
             purchase(day(3), 0, {stockLine(lineIds[0], "A", 6), stockLine(0, "b", 4)});
         },
         true},
        {"edited: dated after other lines of its items",
         [&] {
             purchase(day(10), 0, {stockLine(lineIds[0], "A", 6), stockLine(lineIds[1], "b", 4)});
         },
         true},
        {"cancelled",
         [&] {
             purchase(day(10), 1, {stockLine(lineIds[0], "A", 6), stockLine(lineIds[1], "b", 4)});
         },
         true},
        {"restored",
         [&] {
             purchase(day(10), 0, {stockLine(lineIds[0], "A", 6), stockLine(lineIds[1], "b", 4)});
         },
         true},
        {"deleted", [&] { ASSERT_TRUE(store.remove(tranNo)); }, true},
        {"posted by another copy",
         [&] {
             ASSERT_TRUE(peer({"move-stock", file, QString::number(ctx.FYID), "32",
                               day(1).toString(Qt::ISODate), "B", "-2"})
                             .startsWith("saved "));
         },
         true},
        {"posted and rewritten by another copy",
         [&] {
             ASSERT_TRUE(peer({"move-stock", file, QString::number(ctx.FYID), "11",
                               day(2).toString(Qt::ISODate), "A", "3"})
                             .startsWith("saved "));
             ASSERT_EQ(peer({"rewrite-stock", file, QString::number(ctx.FYID), "22"}), "written 5");
         },
         false},
        {"rewritten by another copy under the other setting",
         [&] {
             ASSERT_TRUE(
                 peer({"rewrite-stock", file, QString::number(ctx.FYID), "23"}).startsWith("written "));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        c.write();
        if (c.movesBalances)
            ASSERT_NE(wrong(), "") << "the write moves no balance";
        const int written = StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove);
        EXPECT_EQ(written > 0, c.movesBalances);
        EXPECT_EQ(wrong(), "");
        EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0) << "nothing changed since";
        EXPECT_EQ(fullPassWrites(), 0);
    }
}

// The setting decides which lines carry a balance: a change of it rewrites every item, marked or
// not, and changing back does so again.
TEST_F(StockRunningBalancesTest, AChangeOfSettingRewritesEveryItem)
{
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    ASSERT_EQ(marksOf(ctx.FYID), "");
    const qint64 challanLine = db.scalar("SELECT l.FlowId FROM StockFlow l JOIN Transactions t ON t.TranNo = "
                                         "l.TranNo WHERE t.TranType = 94")
                                   .toLongLong();
    ASSERT_EQ(db.scalar("SELECT Balance FROM StockFlow WHERE FlowId = ?", {challanLine}).toDouble(), 999);

    ctx.InvMove = StockMoves::condition(23);
    EXPECT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    EXPECT_NE(db.scalar("SELECT Balance FROM StockFlow WHERE FlowId = ?", {challanLine}).toDouble(), 999)
        << "a challan's line carries a balance under this setting";
    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    EXPECT_EQ(fullPassWrites(), 0);

    ctx.InvMove = StockMoves::condition(22);
    EXPECT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    EXPECT_EQ(wrong(), "");
    EXPECT_EQ(fullPassWrites(), 0);
}

// The marks live in the book: a new connection, as a new process has, finds nothing to do
// after a rewrite, and only the moved item after a change.
TEST_F(StockRunningBalancesTest, ANewConnectionRewritesOnlyWhatChangedSinceTheLastRewrite)
{
    manyItems();
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    db.close();
    ASSERT_TRUE(db.open(dataFile()));
    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);

    move(45, day(1), "B", 3, 0);
    EXPECT_EQ(marksOf(ctx.FYID), "B");
    db.close();
    ASSERT_TRUE(db.open(dataFile()));
    const std::string aBefore =
        joinedRows(db.query("SELECT FlowId, Balance FROM StockFlow WHERE UPPER(ItemCode) = 'A' ORDER BY 1"));
    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 3) << "B's three lines from day 1 on";
    EXPECT_EQ(wrong(), "");
    EXPECT_EQ(
        joinedRows(db.query("SELECT FlowId, Balance FROM StockFlow WHERE UPPER(ItemCode) = 'A' ORDER BY 1")),
        aBefore);
}

// A book made before the marks were kept gets them at start-up with no year written: its first
// rewrite recomputes everything.
TEST_F(StockRunningBalancesTest, AnUpgradedBookRewritesEverythingFirst)
{
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    for (const char* t : {"trStockRunsLineInsert", "trStockRunsLineDelete", "trStockRunsLineUpdate",
                          "trStockRunsBalance", "trStockRunsDocumentDelete", "trStockRunsDocumentUpdate"})
        db.exec(QStringLiteral("DROP TRIGGER %1").arg(t));
    db.exec("DROP TABLE StockRunsStale");
    db.exec("DROP TABLE StockRunsWritten");
    db.exec("UPDATE StockFlow SET Balance = 999");
    ASSERT_FALSE(KeptBalances::present(db));

    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 7);
    EXPECT_EQ(wrong(), "");

    // Item lines made again (their triggers gone, say) may have been wrong when balances were
    // read from them: all are recomputed.
    db.exec("DROP TRIGGER trItemLinesLineInsert");
    db.exec("UPDATE StockFlow SET Balance = 999");
    db.exec("DELETE FROM StockRunsStale");
    EXPECT_TRUE(KeptBalances::bringUpToDate(db, false));
    EXPECT_EQ(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 7);
    EXPECT_EQ(wrong(), "");
}

// A rewrite inside a piece of work that fails leaves the marks, the setting and the balances as
// they were; the next one still finds the items to rewrite.
TEST_F(StockRunningBalancesTest, ARewriteInAFailingTransactionLeavesTheMarksAsTheyWere)
{
    manyItems();
    ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    move(45, day(1), "B", 3, 0);
    const std::string written = joinedRows("SELECT * FROM StockRunsWritten ORDER BY 1");
    const std::map<qint64, double> before = storedBalances();
    try {
        Transaction tx(db);
        ASSERT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
        EXPECT_EQ(marksOf(ctx.FYID), "");
        throw DbError("the work around it failed");
    } catch (const DbError&) {
    }
    EXPECT_EQ(marksOf(ctx.FYID), "B");
    EXPECT_EQ(joinedRows("SELECT * FROM StockRunsWritten ORDER BY 1"), written);
    EXPECT_EQ(storedBalances(), before);
    EXPECT_GT(StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove), 0);
    EXPECT_EQ(wrong(), "");
}

} // namespace
