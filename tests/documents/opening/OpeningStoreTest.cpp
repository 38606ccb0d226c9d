/*
 * Exercises saving, loading and checking of opening account balances with their open invoices and
 * bills, and the import of these and of stock from the year before. Account lines go to
 * SubTransactions, open invoices to AgingDr and open bills to AgingCr, under the one opening
 * transaction of the year in ctx. Receipts and payments find an open item by its number and date,
 * so the tests load, change and save again to show that those links hold. Refusals are tried in
 * bulk, followed by a check that nothing was written.
 */
#include "documents/opening/OpeningStore.h"
#include "documents/opening/OpeningImport.h"
#include "documents/opening/OpeningTestData.h"

#include "data/KeptBalances.h"
#include "documents/cash/CashTestData.h"
#include "documents/common/PendingQuery.h"
#include "shell/Session.h"
#include "support/DbFixture.h"

#include <limits>

using namespace OpeningTestData;
using OpeningStore::AccountLine;
using OpeningStore::OpenItem;
using OpeningStore::PartyItems;
using OpeningStore::Side;

namespace {

class OpeningStoreTest : public DbFixture
{
protected:
    // Looks the transaction up at each call, so it follows ctx when a test moves to another year.
    qint64 opening() const { return *OpeningStore::openingTranNo(db, ctx.FYID); }
    // The table name is put into the text, as a bound value cannot stand for it; the transaction
    // number is bound.
    int count(const char* table) const
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {opening()})
            .toInt();
    }
    // "number=open amount" of the party's open items, as receipts and payments see them.
    QStringList open(PendingQuery::Side side, qint64 party) const
    {
        // The amount is what is left after settlements: an invoice of 1,000 with 400 received
        // reads "105=600". Bills are listed by the vendor's number and invoices by DocNo.
        const Recordset rs = PendingQuery(db, side, ctx.FYID).open(party);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, side == PendingQuery::Side::Payable ? "VendorInvNo" : "DocNo").toString() +
                       "=" + QString::number(rs.value(r, "BalAmt").toDouble());
        return out;
    }
};

} // namespace

TEST_F(OpeningStoreTest, OpenItemsAreWrittenWithTheLedgerLineAndStayLinkedOnResave)
{
    addParties(db);
    // Open items date from before the year begins, as they are what was left unpaid when it
    // opened.
    const QDate before = ctx.FYStart.addDays(-20);
    const QList<AccountLine> lines{{0, Customer, "Alpha Traders", 1500.0, std::nullopt},
                                   {0, Vendor, "Beta Supplies", std::nullopt, 700.0},
                                   {0, Cash, "Cash in Hand", 200.0, std::nullopt}};
    // The item without a number, worth 99, is left out of both the total and the save: 1,000 + 500
    // = 1,500, and two AgingDr rows.
    QList<PartyItems> parties{
        {Side::Invoices,
         Customer,
         {{0, "105", before, 1000.0}, {0, "112", before.addDays(5), 500.0}, {0, "", before, 99.0}}},
        {Side::Bills, Vendor, {{0, "V-9", before, 700.0}}}};
    EXPECT_DOUBLE_EQ(OpeningStore::total(parties[0].items), 1500);
    OpeningStore::save(db, ctx, opening(), lines, parties);

    // The lines keep the order they were given in, not account code order, and a null side prints
    // as nothing.
    EXPECT_EQ(joinedRows(QStringLiteral(
                             "SELECT AccCode, \"Desc\", Debit, Credit FROM SubTransactions WHERE TranNo = "
                             "%1 ORDER BY Serial")
                             .arg(opening())),
              "12001002:Balance Brought Forward:1500:|21001002:Balance Brought Forward::700|"
              "10001001:Balance Brought Forward:200:");
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, DocNo2, TranType, TrAmount, TranDate = TranDate2, FYID FROM "
                                  "AgingDr ORDER BY Serial")),
        QStringLiteral("105:105:11:1000:1:%1|112:112:11:500:1:%1").arg(ctx.FYID).toStdString());
    // No DocNo was given for the bill, so it got 1 of its own, with DocNo2 the same. The vendor's
    // "V-9" is kept beside it.
    EXPECT_EQ(joinedRows("SELECT DocNo, DocNo2, VendorInvNo, TrAmount FROM AgingCr"), "1:1:V-9:700");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // A receipt settles part of invoice 105; a re-save of the opening keeps it settled.
    ReceiptPayment receipt =
        CashTestData::document(ReceiptPayment::Mode::Receipt, "1", ctx.FYStart.addDays(2));
    // The receipt row names invoice 105 with the invoice's own date, as the number alone does not
    // identify it.
    receipt.rows = {CashTestData::row(qint64(105), before, Customer, 400)};
    CashTestData::save(db, ctx, receipt);
    EXPECT_EQ(open(PendingQuery::Side::Receivable, Customer), (QStringList{"105=600", "112=500"}));

    // Taken before the second save, to show afterwards that the same rows were updated. Deleting
    // and inserting would give them new Serials.
    const std::string serials = joinedRows("SELECT Serial FROM AgingDr WHERE TranType = 11 ORDER BY Serial");
    QList<PartyItems> again{
        {Side::Invoices, Customer, OpeningStore::loadItems(db, opening(), Side::Invoices, Customer)}};
    // Item 1 is invoice 112; it drops from 500 to 450 while the partly paid 105 is left as loaded.
    again[0].items[1].amount = 450.0;
    QList<AccountLine> stored = OpeningStore::loadLines(db, opening());
    // The customer's ledger line must agree with the open invoices, so it is set to their new
    // total, 1,000 + 450 = 1,450.
    stored[0].debit = OpeningStore::total(again[0].items);
    OpeningStore::save(db, ctx, opening(), stored, again);
    EXPECT_EQ(joinedRows("SELECT Serial FROM AgingDr WHERE TranType = 11 ORDER BY Serial"), serials);
    // The receipt still takes 400 off invoice 105, and 112 shows its new amount.
    EXPECT_EQ(open(PendingQuery::Side::Receivable, Customer), (QStringList{"105=600", "112=450"}));
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Debit FROM SubTransactions WHERE TranNo = %1 AND AccCode = %2")
                       .arg(opening())
                       .arg(Customer)),
        "1450");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

TEST_F(OpeningStoreTest, BadInputIsRefusedInOrderAndWritesNothing)
{
    addParties(db);
    const QDate d = ctx.FYStart.addDays(-1);
    struct Case
    {
        // Empty stands for a year without an opening transaction.
        std::optional<qint64> tranNo;
        QList<AccountLine> lines;
        QList<PartyItems> parties;
        const char* message;
    };
    const std::optional<qint64> t = opening();
    // Each case breaks one rule. The nine digits of 100000000 are refused with the same message as
    // "12A", and 251 characters are one more than a vendor's number may have.
    const QList<Case> cases{
        {std::nullopt, {{0, Cash, "Cash", 1.0, std::nullopt}}, {}, "no opening transaction"},
        {t, {{0, Cash, "Cash", 5.0, 5.0}}, {}, "either as a debit or as a credit"},
        {t, {{0, Cash, "Cash", -250.0, std::nullopt}}, {}, "is negative"},
        {t, {{0, Vendor, "Beta", std::nullopt, -1.0}}, {}, "is negative"},
        {t, {}, {{Side::Invoices, Customer, {{0, "12A", d, 5.0}}}}, "is not a number"},
        {t, {}, {{Side::Invoices, Customer, {{0, "100000000", d, 5.0}}}}, "is not a number"},
        {t, {}, {{Side::Bills, Vendor, {{0, QString(251, 'x'), d, 5.0}}}}, "at most 250"},
        {t, {}, {{Side::Invoices, Customer, {{0, "7", d, -5.0}}}}, "is negative"},
    };
    for (const Case& c : cases) {
        // check() returns the refusal for the window to show, and save() throws for the same
        // input, so a caller that skips check() is stopped as well.
        const auto refused = OpeningStore::check(c.tranNo, c.lines, c.parties);
        ASSERT_TRUE(refused.has_value()) << c.message;
        EXPECT_TRUE(refused->text.contains(QString::fromLatin1(c.message))) << refused->text.toStdString();
        // save() takes a plain transaction number, so the case without one can be tried through
        // check() alone.
        if (c.tranNo)
            EXPECT_THROW(OpeningStore::save(db, ctx, *c.tranNo, c.lines, c.parties), DbError);
    }
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count("SubTransactions") + count("AgingDr") + count("AgingCr"), 0);
}

TEST_F(OpeningStoreTest, YearImportCarriesBalancesOpenItemsAndStockAndReplacesOnASecondRun)
{
    const int source = ctx.FYID;
    // Fills the source year with entries and returns the year that follows it.
    const int target = fillSourceYear(db, source, ctx.FYStart, ctx.FYEnd);
    // A third year after the target. It has no entries, so it serves both as a later year to
    // refuse and as a year to import into.
    const int empty =
        FinancialYearStore::addYear(db, ctx.FYEnd.addYears(1).addDays(1), ctx.FYEnd.addYears(2), 1);
    auto name = [this](int fyid) {
        return db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {fyid}).toString();
    };

    // Refusals first, each in the year it is tried in: nothing written for them. Only the year
    // just before opens a year; a later year (or one further back) would open it with figures
    // it never had.
    using OpeningImport::Kind;
    const QString onlyBefore = "Opening balances can only be imported from the year before this one: select ";
    // Each entry gives the year being opened, the year chosen, the kind and the exact text. Where
    // the wrong year is chosen, the text names the right one, so into the target it says source
    // and into the third year it says target.
    const QList<std::tuple<int, std::optional<int>, Kind, QString>> refusals{
        {target, std::nullopt, Kind::Accounts, "Select correct financial year."},
        {target, target, Kind::Accounts, "Opening balances cannot be imported to the same financial year."},
        {target, empty, Kind::Accounts, onlyBefore + name(source) + "."},
        {target, empty, Kind::Stock, onlyBefore + name(source) + "."},
        {source, target, Kind::Accounts,
         "There is no financial year before this one to import opening "
         "balances from."},
        {empty, source, Kind::Accounts, onlyBefore + name(target) + "."},
        {empty, target, Kind::Accounts, "The financial year selected has no balances to import."},
        {empty, target, Kind::Stock, "The financial year selected has no balances to import."}};
    for (const auto& [into, year, kind, text] : refusals) {
        // The refusal depends on the year being opened, so ctx is moved for each case.
        Session::fillContext(ctx, db, 1, into);
        const auto refused = OpeningImport::refusal(db, ctx, kind, year);
        ASSERT_TRUE(refused.has_value()) << text.toStdString();
        EXPECT_EQ(refused->text, text);
        EXPECT_EQ(refused->title, "Financial Year");
        // The import functions take a plain year, so the case with none chosen stops at refusal().
        // The others must throw too, since the import repeats the check.
        if (year)
            EXPECT_THROW(kind == Kind::Accounts ? OpeningImport::importAccounts(db, ctx, *year)
                                                : OpeningImport::importStock(db, ctx, *year),
                         DbError)
                << text.toStdString();
    }
    // Counts opening lines over the whole table and not by year, as the cases were tried in three
    // years.
    EXPECT_EQ(joinedRows("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                         "WHERE t.TranType = 11"),
              "0");
    EXPECT_EQ(joinedRows("SELECT COUNT(*) FROM AgingDr WHERE TranType = 11"), "0");
    // The loop left ctx on the third year; the import below must go into the target.
    Session::fillContext(ctx, db, 1, target);

    // Holds what was left at the last progress call, so 0 after an import means it reported its
    // last step.
    int steps = 0;
    EXPECT_FALSE(OpeningImport::holdsImport(db, ctx, Kind::Accounts));
    // Both runs are held to the same figures. Cash 400, customer 600 and stock 46 are debits of
    // 1,046, matched by the vendor's 600 and a profit of 446, which is sales of 1,000 less
    // purchases of 600 plus the closing stock of 46.
    for (int run = 0; run < 2; ++run) {
        const OpeningImport::Result acc = OpeningImport::importAccounts(
            db, ctx, source, [&steps](int done, int all) { steps = all - done; });
        EXPECT_EQ(steps, 0);
        // The closing stock is valued at the year's own average costs: 6 x 6 + 5 x 2.
        EXPECT_DOUBLE_EQ(acc.closingStock, 46);
        const OpeningImport::Result stock = OpeningImport::importStock(db, ctx, source);
        EXPECT_EQ(stock.lines, 2);
        EXPECT_TRUE(OpeningImport::holdsImport(db, ctx, Kind::Accounts));
        EXPECT_TRUE(OpeningImport::holdsImport(db, ctx, Kind::Stock));

        // The second run replaces the first: every row once. Opening Inventory stands where the
        // closing stock account it replaces would, in code order.
        EXPECT_EQ(
            joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                      "ORDER BY Serial")
                           .arg(opening())),
            "10001001:400:|12001002:600:|50001001:46:|21001002::600|32001001::446");
        // The invoice is carried as one open amount of 600 with no payment against it, under its
        // old number but the new year's FYID. It equals the customer's ledger balance.
        EXPECT_EQ(joinedRows(QStringLiteral(
                                 "SELECT DocNo, DocNo2, TranType, TrAmount, TotPayment, FYID FROM AgingDr "
                                 "WHERE TranNo = %1")
                                 .arg(opening())),
                  QStringLiteral("105:105:11:600:0:%1").arg(target).toStdString());
        // The bill keeps DocNo 7 from the source year; it is not numbered from 1 as a newly typed
        // one is.
        EXPECT_EQ(
            joinedRows(QStringLiteral("SELECT DocNo, VendorInvNo, TrAmount FROM AgingCr WHERE TranNo = %1")
                           .arg(opening())),
            "7:V-7:600");
        // 0001 comes in at rate 5, so its value is 6 x 5 = 30, while the ledger's 46 above counts
        // it at the average cost of 6. The two figures are worked out separately.
        EXPECT_EQ(joinedRows(QStringLiteral(
                                 "SELECT ItemCode, LocationID, Crtn, StockIn, Rate, ItemValue FROM StockFlow "
                                 "WHERE TranNo = %1 ORDER BY ItemCode")
                                 .arg(opening())),
                  "0001:1:6:6:5:30|0002:2:5:5:2:10");
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }
    EXPECT_DOUBLE_EQ(KeptBalances::item(db, target, "0001", StockTestData::MainStore).balance(), 6);
    EXPECT_DOUBLE_EQ(KeptBalances::account(db, target, Customer).balance(), 600);

    // A payment of the imported bill, then a re-save of the vendor's open bills: the bill keeps
    // its own number, so the payment still settles it.
    const qint64 pay = post(db, target, 28, 1, ctx.FYStart.addDays(1), {});
    aging(db, true, pay, 28, 7, ctx.FYStart, Vendor, 0, 0, target, "V-7");
    // A payment is matched to its bill by date as well as number, so its row takes the bill's
    // date. With 250 paid, 600 - 250 = 350 stays open.
    db.exec(
        "UPDATE AgingCr SET TranDate = (SELECT TranDate FROM AgingCr WHERE TranType = 11), TotPayment = 250 "
        "WHERE TranType = 28");
    EXPECT_EQ(open(PendingQuery::Side::Payable, Vendor), QStringList{"V-7=350"});
    // Loading the bills brings their DocNo along, which the save then keeps. A fresh number would
    // part the bill from its payment, and it would show as 600 open again.
    const QList<PartyItems> bills{
        {Side::Bills, Vendor, OpeningStore::loadItems(db, opening(), Side::Bills, Vendor)}};
    OpeningStore::save(db, ctx, opening(), OpeningStore::loadLines(db, opening()), bills);
    EXPECT_EQ(joinedRows("SELECT DocNo, DocNo2 FROM AgingCr WHERE TranType = 11"), "7:7");
    EXPECT_EQ(open(PendingQuery::Side::Payable, Vendor), QStringList{"V-7=350"});
}

// What the document store refuses, the opening refuses too, each with its own message and nothing
// written: amounts at or past the limit (NaN and infinity among them), an account the chart no
// longer holds, a balance on the closing stock account, an invoice given twice, and open
// invoices of a party of the other kind. The chart and the parties are read inside the save.
TEST_F(OpeningStoreTest, AmountsPastTheLimitUnknownAccountsAndRepeatedInvoicesAreRefusedInsideTheSave)
{
    addParties(db);
    const QDate d = ctx.FYStart.addDays(-1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fills the unused side of a line, so that each case shows whether the amount is a debit or a
    // credit.
    const std::optional<double> none;
    struct Case
    {
        QList<AccountLine> lines;
        QList<PartyItems> parties;
        const char* message;
    };
    // 1e13 itself is already past the limit. Infinity counts as too large, while NaN has its own
    // message. The repeated numbers differ by a space, which does not make them distinct, and they
    // share a date. The closing stock account is refused with a pointer to the Opening Inventory
    // account instead.
    const QList<Case> cases{
        {{{0, Cash, "Cash", 1e13, none}}, {}, "too large"},
        {{{0, Vendor, "Beta", none, 9.3e16}}, {}, "too large"},
        {{{0, Cash, "Cash", 1e300, none}}, {}, "too large"},
        {{{0, Cash, "Cash", inf, none}}, {}, "too large"},
        {{{0, Vendor, "Beta", none, nan}}, {}, "not a number"},
        {{}, {{Side::Invoices, Customer, {{0, "7", d, 1e13}}}}, "too large"},
        {{}, {{Side::Bills, Vendor, {{0, "V-1", d, nan}}}}, "not a number"},
        {{{0, 99999999, "Gone", 5.0, none}}, {}, "99999999 is not in the chart of accounts"},
        {{{0, 13001001, "Closing Inventory", 2000.0, none}}, {}, "Opening Inventory (50001001)"},
        {{}, {{Side::Invoices, Customer, {{0, "7", d, 5.0}, {0, " 7", d, 6.0}}}}, "given twice"},
        {{}, {{Side::Bills, Vendor, {{0, "V-1", d, 5.0}, {0, "V-1 ", d, 6.0}}}}, "given twice"},
        {{}, {{Side::Invoices, Vendor, {{0, "7", d, 5.0}}}}, "21001002 is not a customer"},
        {{}, {{Side::Bills, Customer, {{0, "V-1", d, 5.0}}}}, "12001002 is not a vendor"},
    };
    // The message is compared as well as the throw, because several rules are tried and a case
    // could be refused for the wrong reason.
    for (const Case& c : cases) {
        try {
            OpeningStore::save(db, ctx, opening(), c.lines, c.parties);
            ADD_FAILURE() << "saved: " << c.message;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.message))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(count("SubTransactions") + count("AgingDr") + count("AgingCr"), 0);

    // One number on two dates is two invoices; two bills of one vendor number carried from a year
    // keep their own DocNo, so they stay two as well.
    OpeningStore::save(db, ctx, opening(), {{0, Customer, "Alpha", 11.0, none}},
                       {{Side::Invoices, Customer, {{0, "7", d, 5.0}, {0, "7", d.addDays(-1), 6.0}}}});
    // Inserted directly to get two bills alike in vendor number, date and amount, with DocNo 41
    // and 42 as their one difference.
    for (const qint64 docNo : {41, 42})
        db.insert("AgingCr",
                  {"TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "PartyCode", "TranType",
                   "TrAmount", "FYID"},
                  {opening(), docNo, docNo, "", d.toString(Qt::ISODate), Vendor, 11, 10.0, ctx.FYID});
    // Only the vendor's bills are handed over, and the customer's two invoices are still there
    // afterwards: a save leaves the open items of a party it is not given alone.
    OpeningStore::save(db, ctx, opening(), OpeningStore::loadLines(db, opening()),
                       {{Side::Bills, Vendor, OpeningStore::loadItems(db, opening(), Side::Bills, Vendor)}});
    EXPECT_EQ(joinedRows("SELECT DocNo, TrAmount FROM AgingDr ORDER BY Serial"), "7:5|7:6");
    EXPECT_EQ(joinedRows("SELECT DocNo, VendorInvNo, TrAmount FROM AgingCr ORDER BY Serial"),
              "41::10|42::10");
}

// A loss year opens with the loss as a debit of 32001001; every line the import wrote saves again
// as it stands.
TEST_F(OpeningStoreTest, ALossYearOpensWithADebitAndItsImportedLinesSaveAsTheyStand)
{
    const int source = ctx.FYID;
    const int target = fillSourceYear(db, source, ctx.FYStart, ctx.FYEnd);
    // A further 5,000 of purchases paid in cash: sales of 1,000 less purchases of 5,600 plus the
    // closing stock of 46.
    post(db, source, 41, 2, ctx.FYStart.addDays(40), {{Purchases, 5000, 0}, {Cash, 0, 5000}});
    // The extra purchase is posted by now, so the import sees it. Cash goes from 400 to 400 -
    // 5,000 = -4,600 and stands as a credit; the result is 1,000 - 5,600 + 46 = -4,554 and stands
    // as a debit.
    Session::fillContext(ctx, db, 1, target);
    OpeningImport::importAccounts(db, ctx, source);
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "AND AccCode IN (32001001, 10001001) ORDER BY Serial")
                       .arg(opening())),
        "10001001::4600|32001001:4554:");
    // Loaded back from the tables, so what is checked and saved next is just what the import
    // wrote, with no edits.
    const QList<AccountLine> lines = OpeningStore::loadLines(db, opening());
    QList<PartyItems> parties{
        {Side::Invoices, Customer, OpeningStore::loadItems(db, opening(), Side::Invoices, Customer)},
        {Side::Bills, Vendor, OpeningStore::loadItems(db, opening(), Side::Bills, Vendor)}};
    // Imported lines must pass the same rules as typed ones; otherwise the first save after an
    // import would be refused.
    EXPECT_FALSE(OpeningStore::check(opening(), lines, parties).has_value());
    OpeningStore::save(db, ctx, opening(), lines, parties);
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT Debit FROM SubTransactions WHERE TranNo = %1 AND AccCode = "
                                        "32001001")
                             .arg(opening())),
              "4554");
}
