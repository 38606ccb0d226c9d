/*
 * Checks the opening balance, period movement and closing balance that PartyBalances reports for
 * customers, vendors and cash accounts. The fixture writes one small book before each test, and
 * both tests read from it. The first flattens each run into a string and compares it with figures
 * worked out by hand, across periods and filters; the second adds up a run in cents and checks how
 * sums and balances are worded. Changing a document in the fixture therefore shifts expected
 * figures in both tests.
 */
#include "reports/parties/PartyBalances.h"

#include "reports/parties/PartiesTestData.h"
#include "support/DbFixture.h"

using namespace PartiesTestData;
using Kind = PartyBalances::Kind;

namespace {

// C2 is filed under type 12002 although its code begins with 12001, so the customer type case
// passes only if the filter reads the account's Level2ID and not the code's prefix.
constexpr qint64 C1 = 12001002, C2 = 12001003, C3 = 12001004, C4 = 12001005;
constexpr qint64 V1 = 21001002, Bank = 11001001, Cash = 10001001, Sales = 40001001;

class PartyBalancesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // Runs first because everything below writes through db and takes the year and its start
        // from ctx.
        DbFixture::SetUp();
        const int fy = ctx.FYID;
        const QDate s = ctx.FYStart;
        // The types, sector and regions come before the accounts that refer to them by these ids.
        db.insert(QStringLiteral("AccLevel2"), {"Level2ID", "L2AccName", "TypeID"},
                  {12002, "Distributors", 120});
        db.insert(QStringLiteral("AccLevel2"), {"Level2ID", "L2AccName", "TypeID"}, {11001, "Banks", 110});
        db.insert(QStringLiteral("BizSectors"), {"SectorID", "SectorName"}, {2, "Pharmacy"});
        db.insert(QStringLiteral("Regions1"), {"Region1ID", "Region1Name"}, {2, "North"});
        db.insert(QStringLiteral("Regions2"), {"Region2ID", "Region2Name", "Region1ID"}, {3, "Hills", 2});
        // A wildcard and a letter case in the stored departments: "Sales_1" is no pattern.
        const qint64 e1 = employee(db, "Ann", "Sales_1");
        // The employee case filters by the literal id 2, so Bob has to stay the second employee
        // inserted.
        const qint64 e2 = employee(db, "Bob", "SalesX1");
        const qint64 e3 = employee(db, "Cy", "sales_1");
        // Alone in sector 2, main region 2 and sub region 3; the other accounts keep the default 1
        // for each, which is why the main region 1 case lists C2, C3 and C4.
        account(db, {C1, "Alpha", 120, 12001, e1, 2, 2, 3});
        account(db, {C2, "Beta", 120, 12002, e2});
        account(db, {C3, "Gamma", 120, 12001}); // no employee
        account(db, {C4, "Delta", 120, 12001, e3});
        account(db, {V1, "Vendor One", 210, 21001});
        account(db, {Bank, "City Bank", 110, 11001});

        // C1: 100 owed at the opening, invoiced 50, paid 30; a cancelled invoice never counts.
        const qint64 opening = openingTranNo(db, fy);
        // Added to the year's existing opening transaction, which is dated the day before the
        // start: a period from day 0 shows the 100 as opening balance, one from day -1 shows it
        // among the debits.
        db.insert(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "Debit"}, {opening, C1, 100.0});
        document(db, fy, 32, 1, s.addDays(10), {{C1, 50}, {Sales, 0, 50}});
        document(db, fy, 32, 2, s.addDays(15), {{C1, 999}, {Sales, 0, 999}}, true);
        document(db, fy, 38, 1, s.addDays(20), {{Cash, 30}, {C1, 0, 30}});
        // C2: invoiced and paid in full by day 25.
        document(db, fy, 32, 3, s.addDays(5), {{C2, 40}, {Sales, 0, 40}});
        // Day 25 separates the periods: up to day 10 C2 still owes 40, up to day 30 it stands at
        // 40 - 40 = 0 and drops out of the list.
        document(db, fy, 38, 2, s.addDays(25), {{Bank, 40}, {C2, 0, 40}});
        // C3: an advance, a credit balance.
        document(db, fy, 38, 3, s.addDays(3), {{Cash, 70}, {C3, 0, 70}});
        // C4: a small invoice; and a line of another year that never counts.
        document(db, fy, 32, 4, s.addDays(1), {{C4, 10}, {Sales, 0, 10}});
        // Its date lies inside this year, so only the year id on the document can keep the 500
        // out.
        document(db, fy + 1, 32, 5, s.addDays(2), {{C4, 500}, {Sales, 0, 500}});
        // V1: a bill owed.
        document(db, fy, 22, 1, s.addDays(2), {{Sales, 200}, {V1, 0, 200}});
    }

    // "code:OBalance:OStatus:Debits:Credits:CBalance:CStatus" per row.
    std::string rows(Kind kind, int fromDay, int toDay, const PartyBalances::Filter& f = {}) const
    {
        // Days count from the year's start, so -1 is the opening day and 400 falls past the year's
        // end.
        const Recordset r = PartyBalances(db, kind, ctx.FYID)
                                .run(ctx.FYStart.addDays(fromDay), ctx.FYStart.addDays(toDay), f);
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i) {
            QStringList v;
            for (const char* c :
                 {"AccCode", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"})
                v << r.value(i, QString::fromLatin1(c)).toString();
            out << v.join(u':');
        }
        // A run without rows gives an empty string, which is what the cases that match nobody
        // expect. Rows are joined as they come, so their order is checked too.
        return out.join(u'|').toStdString();
    }
};

// Each kind and each filter against sums worked out by hand from the documents above.
TEST_F(PartyBalancesTest, ListsTheNonZeroClosingBalancesOfThePeriodWithEachFilter)
{
    using F = PartyBalances::Filter;
    // The filter is filled by position: type, employee, sector, department, main region, sub
    // region; an empty {} leaves that one unfiltered.
    struct Case
    {
        const char* what;
        Kind kind;
        int from, to;
        F filter;
        const char* expected;
    };
    // With from after to, the opening still covers everything before the from-day and the closing
    // everything up to the to-day. For C1 from 21 to 10: opening 100 + 50 - 30 = 120, closing 100
    // + 50 = 150, and the credits are 0 up to day 10 less 30 before day 21, that is -30, so 120 +
    // 0 - (-30) = 150 still adds up.
    const Case cases[] = {
        {"all customers; C2 settled is left out",
         Kind::Customers,
         0,
         30,
         {},
         "12001002:100:Debit:50:30:120:Debit|12001004:0:Debit:0:70:70:Credit|12001005:0:Debit:10:0:10:Debit"},
        {"from the opening day: the opening moves into the period",
         Kind::Customers,
         -1,
         30,
         {},
         "12001002:0:Debit:150:30:120:Debit|12001004:0:Debit:0:70:70:Credit|12001005:0:Debit:10:0:10:Debit"},
        {"from after to: negative period figures",
         Kind::Customers,
         21,
         10,
         {},
         "12001002:120:Debit:0:-30:150:Debit|12001003:40:Debit:0:0:40:Debit|"
         "12001004:70:Credit:0:0:70:Credit|12001005:10:Debit:0:0:10:Debit"},
        {"to day 10: C2 still owes",
         Kind::Customers,
         0,
         10,
         {},
         "12001002:100:Debit:50:0:150:Debit|12001003:0:Debit:40:0:40:Debit|"
         "12001004:0:Debit:0:70:70:Credit|12001005:0:Debit:10:0:10:Debit"},
        {"customer type", Kind::Customers, 0, 10, F{12002}, "12001003:0:Debit:40:0:40:Debit"},
        {"department: equal, case ignored, no wildcard", Kind::Customers, 0, 10,
         F{{}, {}, {}, QStringLiteral("SALES_1")},
         "12001002:100:Debit:50:0:150:Debit|12001005:0:Debit:10:0:10:Debit"},
        {"department nobody has", Kind::Customers, 0, 10, F{{}, {}, {}, QStringLiteral("Sales%")}, ""},
        {"employee", Kind::Customers, 0, 10, F{{}, 2}, "12001003:0:Debit:40:0:40:Debit"},
        {"sector", Kind::Customers, 0, 10, F{{}, {}, 2}, "12001002:100:Debit:50:0:150:Debit"},
        {"main region", Kind::Customers, 0, 10, F{{}, {}, {}, {}, 1},
         "12001003:0:Debit:40:0:40:Debit|12001004:0:Debit:0:70:70:Credit|12001005:0:Debit:10:0:10:Debit"},
        {"main and sub region", Kind::Customers, 0, 10, F{{}, {}, {}, {}, 2, 3},
         "12001002:100:Debit:50:0:150:Debit"},
        {"vendors", Kind::Vendors, 0, 30, {}, "21001002:0:Debit:0:200:200:Credit"},
        {"vendor type nobody has", Kind::Vendors, 0, 30, F{21002}, ""},
        {"cash and banks",
         Kind::Cash,
         0,
         30,
         {},
         "10001001:0:Debit:100:0:100:Debit|11001001:0:Debit:40:0:40:Debit"},
        {"a to-date after the year's end gives the year-end balances",
         Kind::Cash,
         0,
         400,
         {},
         "10001001:0:Debit:100:0:100:Debit|11001001:0:Debit:40:0:40:Debit"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the case's description tells which
    // one failed.
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.kind, c.from, c.to, c.filter), c.expected) << c.what;
}

TEST_F(PartyBalancesTest, TotalsCoverTheListedRowsAndReadAsTheBoxesShowThem)
{
    const PartyBalances report(db, Kind::Customers, ctx.FYID);
    const PartyBalances::Totals t =
        PartyBalances::Totals::of(report.run(ctx.FYStart.addDays(21), ctx.FYStart.addDays(10)));
    // Totals are in cents with debit balances positive and credit balances negative, so the
    // advance of C3 is subtracted: 120 + 40 - 70 + 10 = 100, or 10000 cents.
    EXPECT_EQ(t.open, (120 + 40 - 70 + 10) * 100);
    EXPECT_EQ(t.debits, 0);
    EXPECT_EQ(t.credits, -3000);
    EXPECT_EQ(t.close, (150 + 40 - 70 + 10) * 100);
    EXPECT_EQ(PartyBalances::sumText(t.credits).toStdString(), " (30.00)");

    struct Case
    {
        qint64 cents;
        const char* text;
    };
    // The sign turns into the word and zero reads as Debit. The spacing is part of the text: two
    // spaces before Debit, one before Credit and one at the end.
    for (const Case& c :
         {Case{0, "0.00  Debit "}, Case{-123450, "1234.50 Credit "}, Case{1234567, "12345.67  Debit "}})
        EXPECT_EQ(PartyBalances::balanceText(c.cents).toStdString(), c.text) << c.cents;

    // No account of the fixture has type 12999, so this totals an empty list, which must give
    // zeros that still read as proper amounts.
    const PartyBalances::Totals none = PartyBalances::Totals::of(
        PartyBalances(db, Kind::Customers, ctx.FYID).run(ctx.FYStart, ctx.FYEnd, {12999}));
    EXPECT_EQ(PartyBalances::balanceText(none.open).toStdString(), "0.00  Debit ");
    EXPECT_EQ(PartyBalances::sumText(none.debits).toStdString(), "0.00");
}

} // namespace
