#include "reports/parties/Aging.h"

#include "reports/parties/PartiesTestData.h"
#include "support/LoggedInBook.h"

#include <optional>

using namespace PartiesTestData;

namespace {

constexpr qint64 C1 = 12001002, C2 = 12001003, V1 = 21001002;

// On each engine: the server plans the year's walk in date order by itself.
class AgingTest : public LoggedInBookOnEachEngineTest
{
protected:
    void SetUp() override
    {
        LoggedInBookOnEachEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        emp1 = employee(db, "Ann", "Sales");
        emp2 = employee(db, "Bob", "Sales");
        account(db, {C1, "Alpha", 120, 12001, emp1});
        account(db, {C2, "Beta", 120, 12001, emp2});
        account(db, {V1, "Vendor One", 210, 21001});
        today = ctx.FYStart.addDays(100);
    }

    QDate day(int offset) const { return ctx.FYStart.addDays(offset); }

    // A sale invoice due on a day, with its own open-invoice row.
    qint64 invoice(qint64 docNo, int dateDay, const QVariant& dueDay, double amount, qint64 party = C1,
                   bool cancelled = false, int fyid = 0)
    {
        const int fy = fyid ? fyid : ctx.FYID;
        const qint64 t = document(db, fy, 32, docNo, day(dateDay), {}, cancelled,
                                  dueDay.isNull() ? QDate() : day(dueDay.toInt()));
        openItem(db, false, t, 32, docNo, day(dateDay), party, amount, 0, fy);
        return t;
    }

    // A receipt or return (type) settling an invoice.
    void settle(int type, qint64 docNo, qint64 invoiceNo, int invoiceDay, double paid, qint64 party = C1,
                bool cancelled = false)
    {
        const qint64 t = document(db, ctx.FYID, type, docNo, day(invoiceDay + 1), {}, cancelled);
        openItem(db, false, t, type, invoiceNo, day(invoiceDay), party, 0, paid, ctx.FYID);
    }

    qint64 emp1 = 0, emp2 = 0;
    QDate today;
};

INSTANTIATE_TEST_SUITE_P(Engines, AgingTest,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// Every age at a bucket's edge, with invoices part settled, returned, opened at the year's
// start and left without a due date: the balance in exactly the expected bucket of each set.
TEST_P(AgingTest, EachOpenInvoiceHoldsItsBalanceInOneBucketOfEachSet)
{
    const qint64 opening = openingTranNo(db, ctx.FYID);
    ASSERT_EQ(db.scalar("SELECT DueDate FROM Transactions WHERE TranNo = ?", {opening}).toString(),
              iso(ctx.FYStart.addDays(-1)));
    // Opened at the year's start though dated long before: aged from the day before the start.
    openItem(db, false, opening, 11, 900, ctx.FYStart.addDays(-400), C1, 500, 0, ctx.FYID);
    settle(38, 1, 900, -400, 200);
    invoice(1, 5, 90, 100);            // age 10
    settle(35, 1, 1, 5, 20);           // returned in part
    invoice(2, 6, 89, 50);             // 11
    invoice(3, 7, 70, 60);             // 30
    settle(38, 2, 3, 7, 60, C1, true); // a cancelled receipt settles nothing
    invoice(4, 8, 69, 70);             // 31
    invoice(5, 9, 40, 80);             // 60
    invoice(6, 10, 10, 90);            // 90
    invoice(7, 11, 9, 95);             // 91
    invoice(8, 12, 101, 30);           // -1: not yet due
    invoice(9, 13, QVariant(), 40);    // no due date
    invoice(10, 14, 50, 25);           // settled in full: not listed
    settle(38, 3, 10, 14, 25);
    invoice(11, 15, 50, 35, C1, true);                // cancelled: never listed
    invoice(12, 16, 50, 45, C1, false, ctx.FYID + 1); // another year

    struct Case
    {
        QVariant docNo;
        QVariant days;
        double balance;
        const char* bucket10;
        const char* bucket30;
    };
    const Case expected[] = {
        {900, 101, 300, "Above30Days", "Above90Days"},
        {1, 10, 80, "010Days", "030Days"},
        {2, 11, 50, "1120Days", "030Days"},
        {3, 30, 60, "2130Days", "030Days"},
        {4, 31, 70, "Above30Days", "3160Days"},
        {5, 60, 80, "Above30Days", "3160Days"},
        {6, 90, 90, "Above30Days", "6190Days"},
        {7, 91, 95, "Above30Days", "Above90Days"},
        {8, -1, 30, "010Days", "030Days"},
        {9, QVariant(), 40, nullptr, nullptr},
    };
    const Recordset rows = Aging(db, Aging::Side::Receivable, ctx.FYID).build(today);
    ASSERT_EQ(rows.recordCount(), int(std::size(expected)));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Case& c = expected[r];
        const std::string doc = rows.value(r, "DocNo").toString().toStdString();
        EXPECT_EQ(rows.value(r, "DocNo"), c.docNo) << "row " << r;
        EXPECT_EQ(rows.value(r, "DaysPast").isNull(), c.days.isNull()) << doc;
        if (!c.days.isNull())
            EXPECT_EQ(rows.value(r, "DaysPast").toInt(), c.days.toInt()) << doc;
        EXPECT_DOUBLE_EQ(rows.value(r, "BalAmt").toDouble(), c.balance) << doc;
        EXPECT_EQ(rows.value(r, "AccName").toString(), "Alpha") << doc;
        for (const QString& bucket : Aging::bucketColumns()) {
            const bool holds = (c.bucket10 && bucket == c.bucket10) || (c.bucket30 && bucket == c.bucket30);
            if (holds)
                EXPECT_DOUBLE_EQ(rows.value(r, bucket).toDouble(), c.balance)
                    << doc << " " << bucket.toStdString();
            else
                EXPECT_TRUE(rows.value(r, bucket).isNull()) << doc << " " << bucket.toStdString();
        }
    }
    // The full amount beside the balance on the part-settled ones.
    EXPECT_DOUBLE_EQ(rows.value(0, "TrAmounts").toDouble(), 500);
    EXPECT_DOUBLE_EQ(rows.value(0, "Payments").toDouble(), 200);
    EXPECT_DOUBLE_EQ(rows.value(1, "TrAmounts").toDouble(), 100);

    // T1..T9: the bucket sums, then the balance, which alone counts the undated invoice.
    const Aging::Totals t = Aging::Totals::of(rows);
    const char* texts[] = {"110.00", "50.00", "60.00",  "635.00", "220.00",
                           "150.00", "90.00", "395.00", "895.00"};
    for (int box = 1; box <= 9; ++box)
        EXPECT_EQ(t.text(box).toStdString(), texts[box - 1]) << "T" << box;
    // Every party's summary, counted per due date, puts each at the same edge.
    const Aging::Summary summary = Aging(db, Aging::Side::Receivable, ctx.FYID).summary(today);
    EXPECT_EQ(summary.rows, rows.recordCount());
    EXPECT_EQ(summary.totals.cents, t.cents);
}

// An invoice is due when the document that wrote it says (its date plus the credit days it was
// saved with); an opening invoice or bill has no due date of its own and is due with the
// year-opening transaction, the day before the year's start, whatever its own date and the
// party's credit days. An invoice not yet due shows its negative age and its balance in the first
// bucket of each set. Both sides alike, in the listing and in every party's summary.
TEST_P(AgingTest, OpeningItemsAreDueAtTheYearsStartAndOnesNotYetDueAgeBelowZero)
{
    db.exec("UPDATE AccLevel3 SET CreditTerms = 30 WHERE AccCode IN (?, ?)", {C1, V1});
    const qint64 opening = openingTranNo(db, ctx.FYID);
    const QDate asOn = day(170);
    struct Case
    {
        const char* name;
        bool payable;
        int type;
        int dated;              // the invoice's own date, days from the year's start
        std::optional<int> due; // a document's own due date; none: the opening transaction's
        int days;
        const char* bucket10;
        const char* bucket30;
    };
    const Case cases[] = {
        {"opening invoice dated before the year", false, 11, -10, {}, 171, "Above30Days", "Above90Days"},
        {"opening invoice dated within the year", false, 11, 20, {}, 171, "Above30Days", "Above90Days"},
        {"invoice due in 18 days", false, 32, 158, 188, -18, "010Days", "030Days"},
        {"invoice due today", false, 32, 140, 170, 0, "010Days", "030Days"},
        {"opening bill dated before the year", true, 11, -10, {}, 171, "Above30Days", "Above90Days"},
        {"bill due in 18 days", true, 22, 158, 188, -18, "010Days", "030Days"},
    };
    qint64 docNo = 500;
    for (const Case& c : cases) {
        ++docNo;
        const qint64 party = c.payable ? V1 : C1;
        const qint64 tranNo =
            c.due ? document(db, ctx.FYID, c.type, docNo, day(c.dated), {}, false, day(*c.due)) : opening;
        openItem(db, c.payable, tranNo, c.type, docNo, day(c.dated), party, 100.0 + docNo, 0, ctx.FYID,
                 c.payable ? QStringLiteral("B-%1").arg(docNo) : QString());
    }
    for (const Aging::Side side : {Aging::Side::Receivable, Aging::Side::Payable}) {
        const Aging aging(db, side, ctx.FYID);
        const Recordset rows = aging.build(asOn);
        docNo = 500;
        int listed = 0;
        for (const Case& c : cases) {
            ++docNo;
            if (c.payable != (side == Aging::Side::Payable))
                continue;
            SCOPED_TRACE(c.name);
            ++listed;
            int r = 0;
            while (r < rows.recordCount() && rows.value(r, "DocNo").toLongLong() != docNo)
                ++r;
            ASSERT_LT(r, rows.recordCount());
            const QDate due = c.due ? day(*c.due) : ctx.FYStart.addDays(-1);
            EXPECT_EQ(rows.value(r, "DueDate").toString(), iso(due));
            EXPECT_EQ(rows.value(r, "DaysPast").toInt(), c.days);
            for (const QString& bucket : Aging::bucketColumns()) {
                const bool holds = bucket == c.bucket10 || bucket == c.bucket30;
                EXPECT_EQ(rows.value(r, bucket).isNull(), !holds) << bucket.toStdString();
                if (holds)
                    EXPECT_DOUBLE_EQ(rows.value(r, bucket).toDouble(), 100.0 + docNo) << bucket.toStdString();
            }
        }
        EXPECT_EQ(rows.recordCount(), listed);
        // Every party's summary, counted per due date, ages them alike.
        EXPECT_EQ(aging.summary(asOn).totals.cents, Aging::Totals::of(rows).cents);
    }
}

TEST_P(AgingTest, OnePartyAndTheCustomersOfOneEmployee)
{
    // The invoice names employee 1, but its customer's account belongs to employee 2.
    const qint64 t = invoice(1, 5, 50, 100, C2);
    db.exec("UPDATE Transactions SET EmpID = ? WHERE TranNo = ?", {emp1, t});
    invoice(2, 6, 50, 40, C1);
    const Aging aging(db, Aging::Side::Receivable, ctx.FYID);
    auto docs = [](const Recordset& rows) {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, "PartyCode").toString() + '/' + rows.value(r, "DocNo").toString();
        return out.join(u',').toStdString();
    };
    struct Case
    {
        std::optional<qint64> party;
        std::optional<qint64> emp;
        const char* expected;
    };
    for (const Case& c :
         {Case{{}, {}, "12001003/1,12001002/2"}, Case{C2, {}, "12001003/1"}, Case{{}, emp1, "12001002/2"},
          Case{{}, emp2, "12001003/1"}, Case{C1, emp2, ""}, Case{V1, {}, ""}})
        EXPECT_EQ(docs(aging.build(today, c.party, c.emp)), c.expected)
            << c.party.value_or(0) << " " << c.emp.value_or(0);
    const Aging::Totals none = Aging::Totals::of(aging.build(today, C1, emp2));
    for (int box = 1; box <= 9; ++box)
        EXPECT_EQ(none.text(box).toStdString(), "0.00");
}

// Two bills of one vendor on one date under the same vendor number are two bills, each with
// its own balance.
TEST_P(AgingTest, PayablesKeepTwoBillsWithOneVendorNumberApart)
{
    auto bill = [this](qint64 docNo, const QString& vendorNo, int dateDay, double amount) {
        const qint64 t = document(db, ctx.FYID, 22, docNo, day(dateDay), {}, false, day(dateDay + 30));
        openItem(db, true, t, 22, docNo, day(dateDay), V1, amount, 0, ctx.FYID, vendorNo);
    };
    bill(1, "V-7", 20, 100);
    bill(2, "V-7", 20, 40);
    bill(3, "A-1", 20, 10);
    const qint64 pay = document(db, ctx.FYID, 28, 1, day(30), {});
    openItem(db, true, pay, 28, 1, day(20), V1, 0, 30, ctx.FYID, "V-7");

    const Recordset rows = Aging(db, Aging::Side::Payable, ctx.FYID).build(today);
    QStringList got;
    for (int r = 0; r < rows.recordCount(); ++r)
        got << QStringLiteral("%1/%2:%3:%4:%5")
                   .arg(rows.value(r, "VendorInvNo").toString(), rows.value(r, "DocNo").toString(),
                        rows.value(r, "TrAmounts").toString(), rows.value(r, "BalAmt").toString(),
                        rows.value(r, "3160Days").toString());
    EXPECT_EQ(got.join(u',').toStdString(), "A-1/3:10:10:10,V-7/1:100:70:70,V-7/2:40:40:40");
    EXPECT_EQ(rows.columnIndex("EmpID"), -1);
}

// Pages read by their last row's place give the run's rows once each, in its order, at any page
// size: opening items of one number and date for two parties (one transaction), and an invoice
// with an opening row of its own number and date (listed through each of its own rows, not its
// return's nor a cancelled copy's) included. The summary counts and totals the same rows.
TEST_P(AgingTest, PagesAfterTheLastRowReadGiveTheRunOnceInOrder)
{
    for (int i = 1; i <= 7; ++i)
        invoice(i, i, i * 10, 10.0 * i, i % 2 ? C1 : C2);
    const qint64 opening = openingTranNo(db, ctx.FYID);
    openItem(db, false, opening, 11, 900, day(-30), C2, 15, 0, ctx.FYID);
    openItem(db, false, opening, 11, 900, day(-30), C1, 25, 0, ctx.FYID);
    openItem(db, false, opening, 11, 3, day(3), C1, 12, 0, ctx.FYID);
    settle(35, 1, 3, 3, 5); // a return is no row of the invoice's own
    const qint64 copy = document(db, ctx.FYID, 31, 3, day(3), {}, true, day(30)); // nor a cancelled copy's
    openItem(db, false, copy, 31, 3, day(3), C1, 99, 0, ctx.FYID);
    const Aging aging(db, Aging::Side::Receivable, ctx.FYID);

    struct Case
    {
        std::optional<qint64> party;
        int rows;
        const char* balance;
    };
    for (const Case& c : {Case{{}, 10, "364.00"}, Case{C1, 6, "229.00"}, Case{C2, 4, "135.00"}}) {
        const Recordset all = aging.build(today, c.party);
        ASSERT_EQ(all.recordCount(), c.rows);
        const Aging::Summary summary = aging.summary(today, c.party);
        EXPECT_EQ(summary.rows, c.rows);
        EXPECT_EQ(summary.totals.cents, Aging::Totals::of(all).cents);
        EXPECT_EQ(summary.totals.text(9), c.balance);
        // Columns are found by name whatever its case; the server gives names in lower case.
        EXPECT_EQ(Aging::columns(Aging::Side::Receivable).join(',').toLower(),
                  all.columns().join(',').toLower());
        for (const int limit : {1, 2, 3, 200}) {
            QList<QVariantList> read;
            for (QList<QVariantList> page;
                 !(page = aging.page(today, c.party, {}, read.isEmpty() ? nullptr : &read.last(), limit))
                      .isEmpty();) {
                EXPECT_LE(page.size(), limit);
                read += page;
                ASSERT_LE(read.size(), c.rows);
            }
            ASSERT_EQ(read.size(), all.recordCount()) << "limit " << limit;
            for (int r = 0; r < all.recordCount(); ++r)
                EXPECT_EQ(read[r], all.row(r)) << "limit " << limit << " row " << r;
        }
    }
}

// Bills of one vendor number and date page apart by their own numbers.
TEST_P(AgingTest, PayablePagesKeepBillsOfOneVendorNumberApart)
{
    for (int i = 1; i <= 3; ++i) {
        const qint64 t = document(db, ctx.FYID, 22, i, day(4), {}, false, day(20));
        openItem(db, true, t, 22, i, day(4), V1, 10.0 * i, 0, ctx.FYID, "V-7");
    }
    const Aging aging(db, Aging::Side::Payable, ctx.FYID);
    const Recordset all = aging.build(today);
    ASSERT_EQ(all.recordCount(), 3);
    QList<QVariantList> read;
    for (QList<QVariantList> page;
         !(page = aging.page(today, {}, {}, read.isEmpty() ? nullptr : &read.last(), 1)).isEmpty();) {
        read += page;
        ASSERT_LE(read.size(), 3);
    }
    ASSERT_EQ(read.size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(read[r], all.row(r)) << "row " << r;
    EXPECT_EQ(aging.summary(today).totals.text(9), "60.00");
}

} // namespace
