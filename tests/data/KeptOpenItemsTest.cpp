/*
 * Compares the kept open-item tables with sums taken afresh from the invoice and settlement rows,
 * on a small sample book. Two SQL queries serve as the yardstick, and the fixture sets their text
 * against what the pending lists, the activity report and the aging totals read from the kept
 * rows. The first test drives one book through an ordered table of writes, each starting from what
 * the last one left, and compares after each commit. The second damages the kept tables, triggers
 * or indexes case by case, runs the start-up repairs and expects the lists and totals it noted
 * before the damage.
 */
#include "data/KeptOpenItems.h"

#include "devtools/SmallBook.h"
#include "documents/cash/CashTestData.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PendingQuery.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/opening/OpeningStore.h"
#include "reports/activity/PartyActivity.h"
#include "reports/parties/Aging.h"
#include "shell/StartupRepairs.h"
#include "shell/YearClear.h"
#include "support/KeptRecount.h"

#include <functional>

namespace {

using Side = PendingQuery::Side;
using Mode = ReceiptPayment::Mode;

using KeptRecount::described;

// The open items worked out from the rows themselves, as the lists had them before they were
// kept: every invoice's rows of documents that are not cancelled, summed per invoice, listed
// through the invoice's own rows.
const char* const ReceivablesFromRows =
    "SELECT a.TranNo, a.DocNo, NULL, a.TranDate, a.PartyCode, g.TrAmounts, g.Returns, g.Payments, g.WHTaxs, "
    "g.AdvAdjs, g.Discounts, g.TotPayments, g.BalAmt FROM AgingDr a JOIN Transactions t ON t.TranNo = "
    "a.TranNo "
    "JOIN (SELECT s.DocNo, s.TranDate, s.PartyCode, ROUND(SUM(COALESCE(s.TrAmount, 0)), 2) AS TrAmounts, "
    "ROUND(SUM(COALESCE(s.\"Return\", 0)), 2) AS Returns, ROUND(SUM(COALESCE(s.Payment, 0)), 2) AS Payments, "
    "ROUND(SUM(COALESCE(s.WHTax, 0)), 2) AS WHTaxs, ROUND(SUM(COALESCE(s.AdvAdj, 0)), 2) AS AdvAdjs, "
    "ROUND(SUM(COALESCE(s.Discount, 0)), 2) AS Discounts, ROUND(SUM(COALESCE(s.TotPayment, 0)), 2) AS "
    "TotPayments, ROUND(SUM(COALESCE(s.TrAmount, 0)) - SUM(COALESCE(s.TotPayment, 0)), 2) AS BalAmt "
    "FROM AgingDr s JOIN Transactions st ON st.TranNo = s.TranNo WHERE s.FYID = ? AND "
    "COALESCE(st.\"Cancel\", 0) = 0 GROUP BY s.DocNo, s.TranDate, s.PartyCode) g "
    "ON g.PartyCode = a.PartyCode AND g.TranDate = a.TranDate AND g.DocNo = a.DocNo "
    "WHERE a.TranType IN (11, 31, 32) AND a.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND g.BalAmt > 0 "
    "ORDER BY a.TranDate, a.DocNo, a.TranNo";
// Bills are grouped by the vendor's number as well as DocNo, date and party. NULL never equals
// NULL in a join, so both sides turn a missing number into ''; without that, bills entered with no
// vendor number would drop out of the yardstick.
const char* const PayablesFromRows =
    "SELECT a.TranNo, a.DocNo, a.VendorInvNo, a.TranDate, a.PartyCode, g.TrAmounts, g.Returns, g.Payments, "
    "g.WHTaxs, g.AdvAdjs, g.Discounts, g.TotPayments, g.BalAmt FROM AgingCr a "
    "JOIN Transactions t ON t.TranNo = a.TranNo "
    "JOIN (SELECT s.DocNo, COALESCE(s.VendorInvNo, '') AS VendorInvNo, s.TranDate, s.PartyCode, "
    "ROUND(SUM(COALESCE(s.TrAmount, 0)), 2) AS TrAmounts, ROUND(SUM(COALESCE(s.\"Return\", 0)), 2) AS "
    "Returns, "
    "ROUND(SUM(COALESCE(s.Payment, 0)), 2) AS Payments, ROUND(SUM(COALESCE(s.WHTax, 0)), 2) AS WHTaxs, "
    "ROUND(SUM(COALESCE(s.AdvAdj, 0)), 2) AS AdvAdjs, ROUND(SUM(COALESCE(s.Discount, 0)), 2) AS Discounts, "
    "ROUND(SUM(COALESCE(s.TotPayment, 0)), 2) AS TotPayments, "
    "ROUND(SUM(COALESCE(s.TrAmount, 0)) - SUM(COALESCE(s.TotPayment, 0)), 2) AS BalAmt "
    "FROM AgingCr s JOIN Transactions st ON st.TranNo = s.TranNo WHERE s.FYID = ? AND "
    "COALESCE(st.\"Cancel\", 0) = 0 GROUP BY s.DocNo, COALESCE(s.VendorInvNo, ''), s.TranDate, s.PartyCode) "
    "g "
    "ON g.PartyCode = a.PartyCode AND g.TranDate = a.TranDate AND g.DocNo = a.DocNo "
    "AND g.VendorInvNo = COALESCE(a.VendorInvNo, '') "
    "WHERE a.TranType IN (11, 21, 22) AND a.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND g.BalAmt > 0 "
    "ORDER BY a.TranDate, a.VendorInvNo, a.DocNo, a.TranNo";

// Holds the comparisons shared by the steps, and the numbers of the two settlement documents that
// later steps reopen.
class KeptOpenItemsTest : public SmallBook
{
protected:
    static constexpr qint64 Customer = CashTestData::Customer; // the small book's busy customer
    static constexpr qint64 Vendor = CashTestData::Vendor;

    // The year is bound twice because the query filters by it in the inner sums and again in the
    // outer list. The result is one string, so a comparison covers the order of the rows as well
    // as their values.
    std::string fromRows(Side side) const
    {
        return joinedRows(db.query(side == Side::Receivable ? ReceivablesFromRows : PayablesFromRows,
                                   {ctx.FYID, ctx.FYID}));
    }
    // With no party given it reads the list of all parties; with one it takes the narrower query,
    // which has to give the same rows in the same order.
    std::string listed(Side side, std::optional<qint64> party = std::nullopt) const
    {
        return joinedRows(PendingQuery(db, side, ctx.FYID).open(party));
    }
    // The kept rows agree with a recount, and the lists (every party's and one party's) give
    // what the rows give.
    void expectAgreement(const std::string& step) const
    {
        // Puts the step's name on each failure below, since many steps share these same lines.
        SCOPED_TRACE(step);
        // An empty description means the recount found no difference. It comes before the lists so
        // that a drift is also reported at its source.
        EXPECT_EQ(described(KeptOpenItems::check(db)), "");
        for (const Side side : {Side::Receivable, Side::Payable}) {
            const std::string all = fromRows(side);
            EXPECT_EQ(listed(side), all);
            const qint64 party = side == Side::Receivable ? Customer : Vendor;
            QStringList own;
            // Rows are parted by '|' and columns by ':', so section 4, counted from 0, is
            // PartyCode after TranNo, DocNo, the vendor number and the date. A vendor number
            // holding a ':' would shift the columns. Skipping empty parts lets an empty book give
            // no lines at all.
            for (const QString& line : QString::fromStdString(all).split('|', Qt::SkipEmptyParts))
                if (line.section(':', 4, 4) == QString::number(party))
                    own << line;
            EXPECT_EQ(listed(side, party), own.join('|').toStdString());
            // Each party's realisation over periods that cut months, from the kept sums per
            // month and day, as the rows give it.
            const PartyActivity activity(db, ctx.FYID,
                                         side == Side::Receivable ? TradeSide::Sale : TradeSide::Purchase);
            // The first day of the month the year starts in, so that the second period below
            // begins on a month's edge.
            const QDate first(ctx.FYStart.year(), ctx.FYStart.month(), 1);
            // With a year starting on 1 January the first period runs from 7 December to 10
            // February: parts of two months around a whole one. The second starts on 1 February
            // and ends inside a month 210 days into the year. The third is a single day, where no
            // month's sum can be used.
            for (const auto& [from, to] : {std::pair{ctx.FYStart.addDays(-25), ctx.FYStart.addDays(40)},
                                           std::pair{first.addMonths(1), ctx.FYStart.addDays(210)},
                                           std::pair{ctx.FYStart.addDays(3), ctx.FYStart.addDays(3)}}) {
                ActivityFilter f;
                f.from = from;
                f.to = to;
                // The second argument false asks for the same report from the rows, which makes it
                // the yardstick for the call without it.
                EXPECT_EQ(joinedRows(activity.rows(f)), joinedRows(activity.rows(f, false)))
                    << from.toString(Qt::ISODate).toStdString() << " to "
                    << to.toString(Qt::ISODate).toStdString();
            }
            // Every party's aging totals, summed from the counts per due date, as its rows give them.
            const Aging aging(db, side == Side::Receivable ? Aging::Side::Receivable : Aging::Side::Payable,
                              ctx.FYID);
            // The second day lies 30 days before the year starts, when the due dates set by the
            // steps below are all still ahead; the first lies well into the year, when most of
            // them have passed. Items therefore have to change buckets between the two.
            for (const QDate& today : {ctx.FYStart.addDays(200), ctx.FYStart.addDays(-30)}) {
                const Recordset rows = aging.build(today);
                const Aging::Summary summary = aging.summary(today);
                // A count as well as sums: an item missing from the counts could otherwise hide
                // behind one of the opposite sign or one of zero.
                EXPECT_EQ(summary.rows, rows.recordCount()) << today.toString(Qt::ISODate).toStdString();
                // The totals are compared in cents, so they have to be equal exactly, with no
                // tolerance for rounding.
                EXPECT_EQ(summary.totals.cents, Aging::Totals::of(rows).cents)
                    << today.toString(Qt::ISODate).toStdString();
            }
        }
    }
    // A document's due date as its header holds it.
    QString dueOf(qint64 tranNo) const
    {
        return db.scalar("SELECT DueDate FROM Transactions WHERE TranNo = ?", {tranNo}).toString();
    }
    // The first open invoice (bill) of the party: DocNo, date, vendor number.
    Recordset firstOpen(Side side, qint64 party) const
    {
        // Hands back the party's whole open list, from which callers choose a row by index. The
        // list leaves out settled items, so an index can mean another invoice after a step has
        // written.
        return PendingQuery(db, side, ctx.FYID).open(party);
    }

    // Loads the stored document, lets the caller alter it and saves it under its own number, so
    // the old settlement has to be taken back before the new one counts.
    void resave(Mode mode, qint64 tranNo, const std::function<void(ReceiptPayment&)>& change)
    {
        ReceiptPayment d = CashTestData::reload(db, ctx.FYID, mode, tranNo);
        change(d);
        CashTestData::save(db, ctx, d);
    }

    // Transaction numbers set by the first two steps; the steps that save again or cancel rely on
    // them, so those cannot run first.
    qint64 receipt = 0;
    qint64 payment = 0;
};

} // namespace

// The steps share one database and are not undone between comparisons. Moving or dropping one
// changes what the later ones find, such as which invoice stands at index 1.
TEST_F(KeptOpenItemsTest, EveryPathThatWritesOpenItemsKeepsThemEqualToARecount)
{
    using namespace CashTestData;
    const QDateTime now(ctx.FYStart, QTime(10, 0));
    // A row of a list by its DocNo, as the settlement grid would take it.
    auto settles = [](const Recordset& open, int r, double amount) {
        // The row carries the invoice's number, date and party, which are the key its settlements
        // are summed by; a wrong date would settle another group.
        return CashTestData::row(open.value(r, "DocNo").toLongLong(),
                                 QDate::fromString(open.value(r, "TranDate").toString(), Qt::ISODate),
                                 open.value(r, "PartyCode").toLongLong(), amount);
    };
    auto settlesBill = [](const Recordset& open, int r, double amount) {
        // A bill is matched by the vendor's number together with its DocNo, so both are passed,
        // unlike for an invoice.
        return CashTestData::row(open.value(r, "VendorInvNo").toString(),
                                 QDate::fromString(open.value(r, "TranDate").toString(), Qt::ISODate),
                                 open.value(r, "PartyCode").toLongLong(), amount, 0, 0, 0,
                                 open.value(r, "DocNo").toLongLong());
    };
    // "ASC" gives the oldest document of the type and "DESC" the newest, cancelled ones included.
    // The word is put into the text because SQL cannot bind a sort direction; the callers pass
    // fixed words.
    auto tranOf = [this](int type, const char* order) {
        return db
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? ORDER BY TranNo %1 "
                                   "LIMIT 1")
                        .arg(order),
                    {type})
            .toLongLong();
    };
    // The receipt takes rows 0 and 1 of the customer's list and the payment takes row 1 of the
    // vendor's, so a shorter list has to stop the test here.
    ASSERT_GE(firstOpen(Side::Receivable, Customer).recordCount(), 3);
    ASSERT_GE(firstOpen(Side::Payable, Vendor).recordCount(), 2);
    expectAgreement("the small book as its documents saved it");
    // The book's invoices fall in several buckets, so that a total put in the wrong one shows.
    {
        const Aging::Totals t =
            Aging(db, Aging::Side::Receivable, ctx.FYID).summary(ctx.FYStart.addDays(200)).totals;
        int buckets = 0;
        // Adds 1 for each of the first four buckets that is not zero: 500, 0, 1200 and 300 cents
        // would count as 3 and pass.
        for (int box = 1; box <= 4; ++box)
            buckets += t.cents[box - 1] != 0;
        ASSERT_GE(buckets, 3);
    }
    // The sample book must already hold an opening document, as the result is used without a test;
    // later steps save over that same document.
    const qint64 opening = *OpeningStore::openingTranNo(db, ctx.FYID);
    // Opening items date from before the year, so their key cannot match that of an invoice dated
    // within it.
    const QDate before = ctx.FYStart.addDays(-20);
    // The busy customer's invoice No. 2.
    const QDate sharedDate = QDate::fromString(
        db.scalar("SELECT TranDate FROM Transactions WHERE TranType = 32 AND DocNo = 2").toString(),
        Qt::ISODate);

    // Each entry pairs a name for failure messages with a write. The lambdas run in the loop
    // below, not while the table is built, so the lists and numbers they look up are those left by
    // the steps before.
    const KeptRecount::Step steps[] = {
        {"a receipt settling two invoices, one of them in full",
         [&] {
             const Recordset open = firstOpen(Side::Receivable, Customer);
             ReceiptPayment d = document(Mode::Receipt, "31", ctx.FYStart.addDays(200));
             // Row 0 pays the whole balance, so its BalAmt falls to 0 and the invoice leaves the
             // list. Row 1 settles 10.50 and leaves the rest open.
             d.rows = {settles(open, 0, open.value(0, "BalAmt").toDouble()), settles(open, 1, 10.5)};
             // The 10.50 is split into 2.00 discount and 8.50 payment, which the kept row holds in
             // separate columns; the parts have to add up to the row's total.
             d.rows[1][SettlementRow::Discount] = 2.0;
             d.rows[1][SettlementRow::Payment] = 8.5;
             receipt = save(db, ctx, d);
         }},
        {"a payment settling part of a bill",
         [&] {
             const Recordset open = firstOpen(Side::Payable, Vendor);
             ReceiptPayment d = document(Mode::Payment, "31", ctx.FYStart.addDays(200));
             d.rows = {settlesBill(open, 1, 100)};
             payment = save(db, ctx, d);
         }},
        {"the receipt saved again with another amount and a row less",
         [&] {
             // Tries both ways a settlement can shrink: the last row goes altogether, and the one
             // that stays drops from the full balance to 1.00. The first invoice should then be
             // open again.
             resave(Mode::Receipt, receipt, [](ReceiptPayment& d) {
                 d.rows.removeLast();
                 d.rows[0][SettlementRow::TotPayment] = 1.0;
                 d.rows[0][SettlementRow::Payment] = 1.0;
             });
         }},
        {"the receipt and the payment cancelled",
         [&] {
             // A cancelled document's amounts no longer count in the sums, so what it settled has
             // to become open again on both sides.
             resave(Mode::Receipt, receipt, [](ReceiptPayment& d) { d.cancelled = true; });
             resave(Mode::Payment, payment, [](ReceiptPayment& d) { d.cancelled = true; });
         }},
        {"the payment's cancel mark taken off",
         [&] { resave(Mode::Payment, payment, [](ReceiptPayment& d) { d.cancelled = false; }); }},
        {"a sale invoice saved again with ten more days of credit",
         [&] {
             const qint64 tranNo = firstOpen(Side::Receivable, Customer).value(1, "TranNo").toLongLong();
             // Read before the save, because the save replaces the date that the expectation at
             // the end counts from.
             const QString due = dueOf(tranNo);
             const std::optional<LoadedDocument> doc = DocumentStore(db, 32, ctx.FYID).load(tranNo);
             // A failed ASSERT leaves just this lambda; the loop would still commit and compare.
             ASSERT_TRUE(doc.has_value());
             SaleInvoice inv = SaleInvoice::fromLoaded(*doc);
             inv.incomeName = "Sales";
             inv.terms = "40";
             DocumentStore(db, 32, ctx.FYID)
                 .save(TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName),
                                                     ctx, false, now));
             // The invoice had 30 days of credit, so 40 must move the due date by ten. This proves
             // the step did change the date that the aging counts hang on.
             EXPECT_EQ(dueOf(tranNo), QDate::fromString(due, Qt::ISODate).addDays(10).toString(Qt::ISODate));
         }},
        {"a bill given another due date and cancelled in one write, then restored with a third",
         [&] {
             const qint64 bill = firstOpen(Side::Payable, Vendor).value(0, "TranNo").toLongLong();
             // Plain SQL goes past the document store, so the kept rows can follow through
             // triggers alone. The date and the mark change in one statement: the item must be
             // taken out under its old due date, not the new one.
             db.exec("UPDATE Transactions SET DueDate = ?, \"Cancel\" = 1 WHERE TranNo = ?",
                     {ctx.FYStart.addDays(150).toString(Qt::ISODate), bill});
             // Compares inside the step's open transaction, through the same connection, so the
             // state in between is seen before the next write covers it.
             expectAgreement("the bill cancelled");
             db.exec("UPDATE Transactions SET DueDate = ?, \"Cancel\" = 0 WHERE TranNo = ?",
                     {ctx.FYStart.addDays(160).toString(Qt::ISODate), bill});
             expectAgreement("the bill restored");
             // Leaves the bill open with no due date at all, which the comparison after the step
             // then has to place in the aging.
             db.exec("UPDATE Transactions SET DueDate = NULL WHERE TranNo = ?", {bill});
         }},
        {"a sale invoice cancelled and a bill cancelled where they stand",
         [&] {
             // One statement touches a document of each side, so the receivable and the payable
             // rows both have to follow from a single update.
             db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo IN (?, ?)",
                     {tranOf(32, "DESC"), tranOf(22, "DESC")});
         }},
        {"a sale return and a purchase return deleted",
         [&] {
             // The oldest returns go. A later step moves a return's row to another invoice, so a
             // sale return has to remain after this.
             EXPECT_TRUE(
                 DocumentStore(db, ReturnSide::saleReturn().tranType, ctx.FYID).remove(tranOf(35, "ASC")));
             EXPECT_TRUE(DocumentStore(db, ReturnSide::purchaseReturn().tranType, ctx.FYID)
                             .remove(tranOf(25, "ASC")));
         }},
        {"an invoice and a bill deleted",
         [&] {
             // Takes the oldest documents, while the step before cancelled the newest. Invoice No.
             // 2 has to outlive this step, as the opening item that follows shares its key.
             EXPECT_TRUE(DocumentStore(db, 32, ctx.FYID).remove(tranOf(32, "ASC")));
             EXPECT_TRUE(DocumentStore(db, 22, ctx.FYID).remove(tranOf(22, "ASC")));
         }},
        {"opening open items, one on the number, date and customer of an invoice of the year",
         [&] {
             // The customer's 1500 is the sum of its two items below, 1000 and 500, and the
             // vendor's 700 is its one bill.
             const QList<OpeningStore::AccountLine> lines{{0, Customer, "Customer 0", 1500.0, std::nullopt},
                                                          {0, Vendor, "Vendor 0", std::nullopt, 700.0},
                                                          {0, Cash, "Cash in Hand", 200.0, std::nullopt}};
             // Item "2" on sharedDate has the same number, date and customer as the invoice, so
             // the two fall into one kept row. Items "9001" and "V-9" stand alone.
             const QList<OpeningStore::PartyItems> parties{
                 {OpeningStore::Side::Invoices,
                  Customer,
                  {{0, "2", sharedDate, 1000.0}, {0, "9001", before, 500.0}}},
                 {OpeningStore::Side::Bills, Vendor, {{0, "V-9", before, 700.0}}}};
             OpeningStore::save(db, ctx, opening, lines, parties);
             // Two own rows on one key: each is listed, and the first goes and comes back below.
             EXPECT_EQ(
                 db.scalar("SELECT Invoices FROM OpenItemsDr WHERE PartyCode = ? AND DocNo = 2", {Customer})
                     .toInt(),
                 2);
             // Its own rows age from different days: the opening's and the invoice's due dates.
             db.exec("UPDATE Transactions SET DueDate = ? WHERE TranNo = ?",
                     {ctx.FYStart.addDays(-5).toString(Qt::ISODate), opening});
         }},
        {"the opening cancelled where it stands, then restored",
         [&] {
             // The shared key loses the opening's own row but keeps the invoice's, so the kept row
             // must shrink and stay rather than vanish. Restoring brings the second one back.
             db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {opening});
             expectAgreement("the opening cancelled");
             db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {opening});
         }},
        {"the opening saved again without the item it shared with the invoice",
         [&] {
             const QList<OpeningStore::AccountLine> lines = OpeningStore::loadLines(db, opening);
             QList<OpeningStore::OpenItem> items =
                 OpeningStore::loadItems(db, opening, OpeningStore::Side::Invoices, Customer);
             // Both the shared item and 9001 must have been loaded, or removing the first would
             // not leave the one meant to stay.
             ASSERT_EQ(items.size(), 2);
             items.removeFirst();
             QList<OpeningStore::AccountLine> changed = lines;
             // The customer's line falls from 1500 to 500, which is the amount of the item left,
             // so that line and items still agree.
             for (OpeningStore::AccountLine& l : changed)
                 if (l.accCode == Customer)
                     l.debit = 500.0;
             // The vendor's bills go in just as they were loaded, so the change lies on the
             // customer's side alone.
             OpeningStore::save(db, ctx, opening, changed,
                                {{OpeningStore::Side::Invoices, Customer, items},
                                 {OpeningStore::Side::Bills, Vendor,
                                  OpeningStore::loadItems(db, opening, OpeningStore::Side::Bills, Vendor)}});
         }},
        {"rows changed in place: an amount, a vendor number, a row moved to another invoice",
         [&] {
             // A change of amount leaves the key as it was: the one kept row should grow by 10.
             db.exec("UPDATE AgingDr SET TrAmount = TrAmount + 10 WHERE Serial = (SELECT MIN(Serial) FROM "
                     "AgingDr "
                     "WHERE TranType = 32)");
             // The vendor's number is part of a bill's key, so the row leaves one group and joins
             // another. The old group must be reduced under the old number.
             db.exec("UPDATE AgingCr SET VendorInvNo = 'X-1' WHERE Serial = (SELECT MAX(Serial) FROM AgingCr "
                     "WHERE TranType = 22)");
             // Moves a return from one invoice to another, so the balances of both change in one
             // update.
             db.exec(
                 "UPDATE AgingDr SET DocNo = DocNo + 2 WHERE Serial = (SELECT MIN(Serial) FROM AgingDr WHERE "
                 "TranType = 35)");
         }},
        {"an open-invoice row with no number, which matches nothing",
         [&] {
             // An SQL comparison with NULL is never true, so a row without DocNo joins no group
             // and must not be listed. It hangs on an invoice that is not cancelled, so the
             // missing number is the one reason it stays out.
             db.insert(
                 "AgingDr", {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "FYID"},
                 {db.scalar("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 32 AND \"Cancel\" = 0"),
                  QVariant(), ctx.FYStart.toString(Qt::ISODate), Customer, 32, 5.0, ctx.FYID});
         }},
        {"the kept rows rebuilt", [&] { KeptBalances::rebuild(db); }},
        {"the year cleared",
         [&] { YearClear::clear(db, ctx.FYID, ctx.FYStart, ctx.AppUser, QDateTime::currentDateTime()); }},
    };
    for (const auto& s : steps) {
        {
            // Each write commits as a whole, and the inner block ends the transaction before the
            // comparison reads the book.
            Transaction t(db);
            s.write();
            t.commit();
        }
        expectAgreement(s.what);
    }
    EXPECT_EQ(listed(Side::Receivable), "");
    // Kept rows may stay behind with a count of zero after the clearing; none may still count an
    // entry.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OpenItemsDr WHERE Entries <> 0").toInt(), 0);
}

// The cases run one after another on the same book, so each needs the mend of the one before to
// have worked.
TEST_F(KeptOpenItemsTest, TheCheckFindsDriftAndTheStartUpMendsItAndMakesThemForAnOlderFile)
{
    const std::string receivables = listed(Side::Receivable);
    const std::string payables = listed(Side::Payable);
    // An empty list would match itself after any failed mend, so the book must have something
    // open.
    ASSERT_NE(receivables, "");
    const QDate today = ctx.FYStart.addDays(200);
    // Noted before any damage. Comparing with this, and not just with a fresh recount, also shows
    // a repair that altered the source rows.
    const auto totals = Aging(db, Aging::Side::Receivable, ctx.FYID).summary(today).totals.cents;
    const struct
    {
        const char* drift;
        const char* sql;
        // It is nullptr for a lost trigger or index too; those cases go straight to the repair and
        // skip the check for differences.
        const char* table; // named by the check; nullptr when the tables are gone altogether
    } cases[] = {
        {"a settled amount off by a cent",
         "UPDATE OpenItemsDr SET TotPayments = TotPayments + 0.01 WHERE DocNo = (SELECT MIN(DocNo) FROM "
         "OpenItemsDr)",
         "OpenItemsDr"},
        {"an invoice's own row not counted", "UPDATE OpenItemsCr SET Invoices = 0", "OpenItemsCr"},
        {"a kept row missing", "DELETE FROM OpenItemsDr WHERE DocNo = (SELECT MAX(DocNo) FROM OpenItemsDr)",
         "OpenItemsDr"},
        {"a kept row no rows stand behind",
         "INSERT INTO OpenItemsCr (FYID, PartyCode, DocNo, VendorInvNo, TranDate, TrAmounts, Entries, "
         "Invoices) "
         "VALUES (1, 21001002, 999, '', '2026-01-01', 5, 1, 1)",
         "OpenItemsCr"},
        {"an older file: neither tables nor triggers",
         "DROP TABLE OpenItemsDr; DROP TABLE OpenItemsCr; DROP TRIGGER trAgingDrOpenInsert; DROP TRIGGER "
         "trTransactionsOpenUpdate",
         nullptr},
        {"a trigger missing", "DROP TRIGGER trAgingCrOpenDelete", nullptr},
        {"a due date's count off by a cent", "UPDATE OpenItemsDueDr SET Cents = Cents + 1 WHERE Items > 0",
         "OpenItemsDueDr"},
        {"an open item's due date not its document's",
         "UPDATE OpenItemsCr SET DueDate = '2000-01-01' WHERE DocNo = (SELECT MIN(DocNo) FROM OpenItemsCr)",
         "OpenItemsCr"},
        {"an open item with one own row not counted by its due date",
         "DELETE FROM OpenItemsDueDr WHERE Items > 0", "OpenItemsDueDr"},
        {"an older file: the counts by due date missing", "DROP TABLE OpenItemsDueCr", nullptr},
        {"the due dates not following their documents", "DROP TRIGGER trTransactionsOpenDue", nullptr},
        {"a party's sum off by a cent",
         "UPDATE OpenItemsPartyDr SET LTotPayments = LTotPayments + 0.01 WHERE Listed > 0",
         "OpenItemsPartyDr"},
        {"a party's invoices miscounted", "UPDATE OpenItemsPartyCr SET Listed = Listed + 1",
         "OpenItemsPartyCr"},
        {"an older file: the sums per party missing", "DROP TABLE OpenItemsPartyCr", nullptr},
        {"a party's month off by a cent",
         "UPDATE OpenItemsPeriodDr SET Payments = Payments + 0.01 WHERE Grain = 1 AND Entries > 0",
         "OpenItemsPeriodDr"},
        {"a day's rows of a vendor and employee miscounted",
         "UPDATE OpenItemsPeriodCr SET Entries = Entries + 1 WHERE Grain = 2", "OpenItemsPeriodCr"},
        {"an older file: the sums per period missing",
         "DROP TABLE OpenItemsPeriodDr; DROP TRIGGER trAgingDrPeriodInsert", nullptr},
        {"the period sums not following the documents' employees",
         "DROP TRIGGER trTransactionsPeriodCrUpdate", nullptr},
        {"an older file: the activity reports' date index missing", "DROP INDEX ixOpenItemsDrYearDate",
         nullptr},
        {"the date index of the bills changed",
         "DROP INDEX ixOpenItemsCrYearDate; CREATE INDEX ixOpenItemsCrYearDate ON OpenItemsCr (FYID)",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drift);
        // Puts each statement on a line of its own and closes the last: "DROP TABLE A; DROP TABLE
        // B" becomes two lines that both end in a semicolon. A case must therefore not hold a
        // semicolon and a space inside a quoted value.
        db.execScript(QString::fromLatin1(c.sql).replace(QStringLiteral("; "), QStringLiteral(";\n")) + ';');
        if (c.table) {
            const QList<KeptBalances::Difference> found = KeptOpenItems::check(db);
            // Stops the test here, as first() may not be called on an empty list.
            ASSERT_FALSE(found.isEmpty());
            // The damaged table has to be named first; further differences that follow from the
            // same damage are allowed.
            EXPECT_EQ(found.first().table, c.table);
        }
        // The same entry point handles wrong sums and missing tables, triggers or indexes, so it
        // is called for each case with no hint of what was broken.
        StartupRepairs::run(db);
        EXPECT_TRUE(KeptBalances::present(db));
        EXPECT_EQ(described(KeptBalances::check(db)), "");
        EXPECT_EQ(listed(Side::Receivable), receivables);
        EXPECT_EQ(listed(Side::Payable), payables);
        // The aging totals come from the counts per due date, which the two lists above do not
        // show.
        EXPECT_EQ(Aging(db, Aging::Side::Receivable, ctx.FYID).summary(today).totals.cents, totals);
    }
    // Mended, the triggers keep them again.
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranType = 32");
    // No rebuild is called after the update, so an emptied list shows that the recreated triggers
    // took the invoices out.
    EXPECT_EQ(listed(Side::Receivable), "");
    EXPECT_EQ(described(KeptOpenItems::check(db)), "");
}
