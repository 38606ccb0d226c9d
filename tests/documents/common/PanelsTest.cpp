/*
 * Checks the figures shown beside a document: a party's balance, an item's stock and its last
 * sales. Helpers write document heads, ledger legs and stock lines straight into the tables, and
 * the tests then read them back through PartyBalance and StockInfo. A leg or stock line hangs on
 * its head by the number doc() returns, so the head is written first. Cancelled heads, other years
 * and other document types are mixed in to show that they are left out.
 */
#include "documents/common/PartyBalance.h"
#include "documents/common/StockInfo.h"

#include "support/DbFixture.h"

#include <functional>

namespace {

class PanelsTest : public DbFixture
{
protected:
    // Returns the key of the new row, which leg() and move() store as TranNo. A fyid of 0 stands
    // for the year of ctx, so a test passes one only to place a document in another year.
    qint64 doc(int type, const QDate& date, qint64 docNo, qint64 party = 0, bool cancelled = false,
               int fyid = 0)
    {
        return db.insert("Transactions",
                         {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "text1", "Cancel"},
                         {docNo, type, fyid ? fyid : ctx.FYID, date.toString(Qt::ISODate), party,
                          QStringLiteral("Party %1").arg(party), cancelled ? 1 : 0});
    }
    // An absent side is stored as NULL, not as 0, so the sums have to cope with NULL in either
    // column.
    void leg(qint64 tranNo, qint64 acc, std::optional<double> debit, std::optional<double> credit)
    {
        db.insert(
            "SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
            {tranNo, acc, debit ? QVariant(*debit) : QVariant(), credit ? QVariant(*credit) : QVariant()});
    }
    // The quantity out goes into Crtn as well as StockOut. Serial tells the lines of one document
    // apart, so a second line needs its own.
    void move(qint64 tranNo, const QString& item, std::optional<double> in, std::optional<double> out,
              double rate = 0, int serial = 1)
    {
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "Crtn", "Rate"},
                  {tranNo, serial, item, in ? QVariant(*in) : QVariant(), out ? QVariant(*out) : QVariant(),
                   out ? QVariant(*out) : QVariant(), rate});
    }
};

TEST_F(PanelsTest, PartyBalanceOverTheYearsLiveDocuments)
{
    const QDate day = ctx.FYStart;
    // 12001002: invoices 1500, receipts 400.
    leg(doc(32, day, 1), 12001002, 1000.0, std::nullopt);
    // With the 1000 above and the receipt of 400 below, the balance is 1000 + 500 - 400 = 1100 on
    // the debit side.
    leg(doc(32, day, 2), 12001002, 500.0, std::nullopt);
    leg(doc(38, day, 1), 12001002, std::nullopt, 400.0);
    // Neither a cancelled document nor another year counts.
    leg(doc(32, day, 3, 0, true), 12001002, 9000.0, std::nullopt);
    leg(doc(32, day, 4, 0, false, ctx.FYID + 1), 12001002, 7000.0, std::nullopt);
    // 12001003: an advance of 250. 12001004: nets to zero.
    leg(doc(38, day, 2), 12001003, std::nullopt, 250.0);
    // In binary floating point 0.1 + 0.2 - 0.3 leaves a tiny positive rest. The text must still be
    // 0.00 Cr, so the rest may not turn it into a debit.
    const qint64 zero = doc(41, day, 1);
    leg(zero, 12001004, 0.1, std::nullopt);
    leg(zero, 12001004, 0.2, std::nullopt);
    leg(zero, 12001004, std::nullopt, 0.3);

    struct Case
    {
        const char* code;
        const char* text;
    };
    // An account with legs that net to zero shows a side, while one without legs, an empty code
    // and a code that is no number show a bare 0.00.
    const Case cases[] = {{"12001002", "1100.00 Dr"},
                          {"12001003", "250.00 Cr"},
                          {"12001004", "0.00 Cr"},
                          {"12001005", "0.00"},
                          {"", "0.00"},
                          {"12x", "0.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(PartyBalance::text(PartyBalance::balance(db, ctx.FYID, c.code)).toStdString(), c.text)
            << c.code;
    EXPECT_DOUBLE_EQ(*PartyBalance::balance(db, ctx.FYID, "12001002"), 1100.0);
}

TEST_F(PanelsTest, StockBalanceCountsOnlyLiveStockMovingDocuments)
{
    ASSERT_FALSE(ctx.InvMove.isEmpty());
    const QDate day = ctx.FYStart;
    // For item 0001 the opening 100 and the 20 received less the 35 sold give 85. The three lines
    // of 500 below would each change that if they were counted.
    move(doc(11, day, 4), "0001", 100.0, std::nullopt); // the year's opening is No. 1
    move(doc(22, day, 1), "0001", 20.0, std::nullopt);
    move(doc(32, day, 1), "0001", std::nullopt, 35.0);
    move(doc(93, day, 1), "0001", std::nullopt, 500.0);               // a sale order moves nothing
    move(doc(32, day, 2, 0, true), "0001", std::nullopt, 500.0);      // cancelled
    move(doc(22, day, 3, 0, false, ctx.FYID + 1), "0001", 500.0, {}); // another year
    move(doc(11, day, 2), "0002", 2.5, std::nullopt);
    // Stored in small letters and asked for as AB01 below. The case o'1% carries a quote and a
    // percent sign, which must neither break the query nor match another item.
    move(doc(11, day, 3), "ab01", 5.0, std::nullopt);

    struct Case
    {
        const char* item;
        const char* text;
    };
    // The item code matches without regard to case, as a typed code does.
    const Case cases[] = {
        {"0001", "85 Pcs"}, {"0002", "2.5 Pcs"}, {"0003", "0 Pcs"}, {"o'1%", "0 Pcs"}, {"AB01", "5 Pcs"}};
    for (const Case& c : cases)
        EXPECT_EQ(StockInfo::balanceText(StockInfo::stockBalance(db, ctx, c.item), "Pcs").toStdString(),
                  c.text)
            << c.item;
}

// The history is cut at four rows, newest date first, but rows that tie with the fourth come too.
// Over all parties the fourth row is 40, and 41 belongs to the same invoice, so five rows return.
// For 12001002 the rows 20, 40, 41 and 10 are exactly four.
TEST_F(PanelsTest, SaleHistoryTakesTheNewestFourAndTheirTies)
{
    const QDate d = ctx.FYStart;
    move(doc(32, d.addDays(1), 1, 12001002), "0001", {}, 1, 10);
    move(doc(32, d.addDays(5), 2, 12001002), "0001", {}, 1, 20);
    move(doc(32, d.addDays(4), 3, 12001003), "0001", {}, 1, 30);
    // Two lines of the item on the fourth newest invoice: both come.
    const qint64 fourth = doc(32, d.addDays(2), 4, 12001002);
    move(fourth, "0001", {}, 1, 40, 1);
    move(fourth, "0001", {}, 2, 41, 2);
    move(doc(32, d.addDays(3), 5, 12001003), "0001", {}, 1, 50);
    move(doc(32, d.addDays(6), 6, 12001002, true), "0001", {}, 1, 60); // cancelled
    move(doc(35, d.addDays(7), 7, 12001002), "0001", {}, 1, 70);       // another type
    move(doc(32, d.addDays(8), 8, 12001002), "0002", {}, 1, 80);       // another item

    // Reduces a history to its rates in row order. Each line has its own rate, so the list shows
    // which lines came and in what order.
    auto rates = [](const Recordset& r) {
        QList<double> out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, "Rate").toDouble();
        return out;
    };
    EXPECT_EQ(rates(StockInfo::saleHistory(db, ctx.FYID, 32, "0001", "")),
              (QList<double>{20, 30, 50, 40, 41}));
    EXPECT_EQ(rates(StockInfo::saleHistory(db, ctx.FYID, 32, "0001", "12001002")),
              (QList<double>{20, 40, 41, 10}));
    EXPECT_EQ(rates(StockInfo::saleHistory(db, ctx.FYID, 32, "0009", "")), QList<double>{});
}

// The steps build on one another: each changes the book left by the step before and then reads
// both histories again. Moving, adding or removing a step shifts the expected rows of those after
// it.
TEST_F(PanelsTest, SaleHistoryFollowsEveryChangeToItsDocuments)
{
    const QDate d = ctx.FYStart;
    // With p's and q's invoices mixed, a change can alter one history and leave the other as it
    // was.
    const qint64 p = 12001002, q = 12001003;
    const qint64 a = doc(32, d.addDays(1), 1, p);
    move(a, "0001", {}, 1, 10);
    const qint64 b = doc(32, d.addDays(5), 2, p);
    move(b, "0001", {}, 1, 20);
    const qint64 c = doc(32, d.addDays(4), 3, q);
    move(c, "0001", {}, 1, 30);
    const qint64 dd = doc(32, d.addDays(2), 4, p);
    move(dd, "0001", {}, 1, 40, 1);
    move(dd, "0001", {}, 2, 41, 2);
    const qint64 e = doc(32, d.addDays(3), 5, q);
    move(e, "0001", {}, 1, 50);

    auto rates = [](const Recordset& r) {
        QList<double> out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, "Rate").toDouble();
        return out;
    };
    auto date = [&](int days) { return d.addDays(days).toString(Qt::ISODate); };
    // The returned function runs later, in the loop, so it holds its own copies of the text and
    // the parameters. References to them would be dangling by then.
    auto sql = [&](const char* text, QVariantList params) { return [=, this] { db.exec(text, params); }; };
    struct Step
    {
        const char* change;
        std::function<void()> run;
        // Expected rates without a party filter, newest first. After the first move the fourth row
        // is 50, so 40 and 41 drop out; cancelling b brings 40 up to fourth place, and 41 returns
        // with it as its tie.
        QList<double> all;
        QList<double> party; // p's
    };
    // Once e and dd share a date, the document number decides: 4 comes before 5, so 40 is the
    // fourth row. A tie needs the same number too, so 50 is cut. Renumbering dd to 6 puts 50 ahead
    // of 40.
    const Step steps[] = {
        {"as written", [] {}, {20, 30, 50, 40, 41}, {20, 40, 41, 10}},
        {"an invoice moved to a later date",
         sql("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {date(9), a}),
         {10, 20, 30, 50},
         {10, 20, 40, 41}},
        {"an invoice given to another party",
         sql("UPDATE Transactions SET partycode2 = ? WHERE TranNo = ?", {p, c}),
         {10, 20, 30, 50},
         {10, 20, 30, 40, 41}},
        {"cancelled",
         sql("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {b}),
         {10, 30, 50, 40, 41},
         {10, 30, 40, 41}},
        {"restored",
         sql("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {b}),
         {10, 20, 30, 50},
         {10, 20, 30, 40, 41}},
        {"a line changed to another item",
         sql("UPDATE StockFlow SET ItemCode = '0002' WHERE TranNo = ? AND Serial = 2", {dd}),
         {10, 20, 30, 50},
         {10, 20, 30, 40}},
        // Two invoices of one date: the lower number first.
        {"an invoice moved onto another's date",
         sql("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {date(2), e}),
         {10, 20, 30, 40},
         {10, 20, 30, 40}},
        {"renumbered after the other",
         sql("UPDATE Transactions SET DocNo = 6 WHERE TranNo = ?", {dd}),
         {10, 20, 30, 50},
         {10, 20, 30, 40}},
        {"deleted with its lines",
         sql("DELETE FROM Transactions WHERE TranNo = ?", {a}),
         {20, 30, 50, 40},
         {20, 30, 40}},
        {"moved to another year",
         sql("UPDATE Transactions SET FYID = FYID + 1 WHERE TranNo = ?", {b}),
         {30, 50, 40},
         {30, 40}},
        {"a new invoice",
         [&] { move(doc(32, d.addDays(6), 7, q), "0001", {}, 1, 60); },
         {60, 30, 50, 40},
         {30, 40}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        // The change must run before the reads. Both histories are read after each step, so a
        // result kept from an earlier read would show up as a mismatch.
        s.run();
        EXPECT_EQ(rates(StockInfo::saleHistory(db, ctx.FYID, 32, "0001", "")), s.all);
        EXPECT_EQ(rates(StockInfo::saleHistory(db, ctx.FYID, 32, "0001", QString::number(p))), s.party);
    }
}

} // namespace
