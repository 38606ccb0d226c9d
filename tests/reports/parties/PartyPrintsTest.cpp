/*
 * Renders the balance and aging documents from hand-made records, with no database or window, and
 * checks the texts that reach the page. Both tests start from the same context and walk a table of
 * cases, each pairing one variant with the layout name, title and captions it must give. Most
 * texts are looked for in the page's full list, which shows that they are printed but not where; a
 * control is looked up by name where its place matters too. The print date is passed in, so the
 * result does not depend on the day of the run.
 */
#include "reports/parties/PartyPrints.h"

#include "print/ReportData.h"
#include "shell/AppContext.h"

#include <gtest/gtest.h>

using namespace Print;
using Kind = PartyBalances::Kind;

namespace {

// Each value here comes back in an expected text: the business name as it stands, the user in
// "Printed By: admin" and the currency in "Totals  Rs". The context is returned by value, so a
// test can change its own copy.
AppContext context()
{
    AppContext ctx;
    ctx.BizName = QStringLiteral("My Business");
    ctx.UName = QStringLiteral("admin");
    ctx.CurrencySymbol = QStringLiteral("Rs");
    return ctx;
}

// Used in failure messages only, to show what the page did hold when a text is missing.
std::string joined(const QStringList& texts)
{
    return texts.join(u'|').toStdString();
}

// Lines with thousands separators and negatives in parentheses; the footer sums without
// separators; the opening and closing totals exactly as the window's boxes show them.
TEST(PartyPrintsTest, BalanceLayoutsPrintTheRowsAndTheWindowsTotals)
{
    const AppContext ctx = context();
    // Alpha's line adds up: 1234.50 credit, less 2000.00 debit and a credit of -30.00, leaves
    // 795.50 debit. The debits sum to 2000 + 1500.25 = 3500.25, the footer's text without a
    // separator.
    const Recordset rows(
        {"AccCode", "AccName", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"},
        {{12001002, "Alpha", 1234.5, "Credit", 2000.0, -30.0, 795.5, "Debit"},
         {12001003, "Beta", 0.0, "Debit", 1500.25, 0.0, 1500.25, "Debit"}});
    // The totals go in as finished texts, double and trailing spaces included. The opening one
    // differs on purpose from the rows, which would give 1234.50 credit, so a layout that summed
    // the rows itself would fail.
    const PartyPrints::BalanceHeading h{QDate(2026, 7, 1), QDate(2026, 9, 30), "439.00 Credit ",
                                        "2295.75  Debit "};
    struct Case
    {
        Kind kind;
        const char* layout;
        const char* title;
        const char* nameHeading;
    };
    for (const Case& c : {Case{Kind::Customers, "AccBalRptCus", "Customers' Balances", "Customer Name"},
                          Case{Kind::Vendors, "AccBalRptSup", "Vendors' Balances", "Vendor Name"},
                          Case{Kind::Cash, "AccBalRptCash", "Cash & Banks Balances", "Account Name"}}) {
        EXPECT_EQ(PartyPrints::balanceLayout(ctx, c.kind, h).name, c.layout);
        const Document doc = PartyPrints::renderBalances(ctx, c.kind, h, rows, QDate(2026, 10, 2));
        // An assertion that ends the test, because pages.first() below needs a page to exist.
        ASSERT_EQ(doc.pageCount(), 1) << c.layout;
        EXPECT_EQ(doc.title, c.title);
        const QStringList texts = doc.pages.first().texts();
        for (const char* t :
             {"My Business",     c.title,          "From  July 01, 2026  To  September 30, 2026",
              "Acc Code",        c.nameHeading,    "Opening Balance",
              "Closing Balance", "12001002",       "Alpha",
              "1,234.50",        "Credit",         "2,000.00",
              "(30.00)",         "1,500.25",       "Totals  Rs",
              "439.00 Credit ",  "3500.25",        "2295.75  Debit ",
              "Date 02-10-2026", "Page  1  of  1", "Printed By: admin"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << c.layout << ": " << t << "\n"
                                                              << joined(texts);
        // The credits sum to -30 + 0, the same text as Alpha's own line, so the list above would
        // pass without the footer. Finding the control by name proves the sum itself.
        EXPECT_EQ(doc.pages.first().find("Function2")->text, "(30.00)") << c.layout;
    }
}

TEST(PartyPrintsTest, AgingLayoutsPrintTheirSidesNumberAndBucketSet)
{
    // One row serves both cases. It is 45 days past due, so its balance of 1200 stands in
    // Above30Days for the ten-day set and in 3160Days for the thirty-day set, with the other
    // buckets null. It also carries both a DocNo and a VendorInvNo, so a layout reading the wrong
    // one is caught.
    const Recordset rows({"TranNo", "DocNo", "VendorInvNo", "TranDate", "AccName", "DueDate", "TrAmounts",
                          "BalAmt", "DaysPast", "010Days", "1120Days", "2130Days", "Above30Days", "030Days",
                          "3160Days", "6190Days", "Above90Days"},
                         {{5, 77, "V-9", "2026-03-05", "Alpha", "2026-04-04", 2500.0, 1200.0, 45, QVariant(),
                           QVariant(), QVariant(), 1200.0, QVariant(), 1200.0, QVariant(), QVariant()}});
    struct Case
    {
        int saleOrPurchase;
        PartyPrints::Gap gap;
        const char* layout;
        const char* title;
        const char* number;
        const char* buckets[4];
    };
    using G = PartyPrints::Gap;
    for (const Case& c : {Case{4,
                               G::Ten,
                               "AgingReport10",
                               "Accounts Receivables Aging",
                               "77",
                               {"0-10 Days", "11-20 Days", "21-30 Days", "Above 30 Days"}},
                          Case{2,
                               G::Thirty,
                               "AgingReport30",
                               "Accounts Payables Aging",
                               "V-9",
                               {"0-30 Days", "31-60 Days", "61-90 Days", "Above 90 Days"}}}) {
        AppContext ctx = context();
        // The calls below take no side of their own: it reaches them through the context, so it
        // must be set before either is made.
        ctx.SaleOrPurchase = c.saleOrPurchase;
        // Apart from the second, these match nothing in the row, so the totals can only come from
        // the boxes. The -5.00 covers the negative form, which prints with a leading space.
        const QStringList boxes{"0.00", "1200.00", "-5.00", "123456.78"};
        const Document doc =
            PartyPrints::renderAging(ctx, c.gap, boxes, ReportData(rows), QDate(2026, 10, 2));
        ASSERT_EQ(doc.pageCount(), 1) << c.layout;
        const Page& page = doc.pages.first();
        EXPECT_GT(page.size.width(), page.size.height()) << c.layout;
        EXPECT_EQ(PartyPrints::agingLayout(ctx, c.gap, boxes).name, c.layout);
        EXPECT_EQ(doc.title, c.title);
        const QStringList texts = page.texts();
        for (const char* t :
             {"My Business", c.title, "Party Name", "Invoice No.", "Due Date", "Alpha", c.number,
              "05-03-2026", "04-04-2026", "45", "2,500.00", "1,200.00", "Totals  Rs", "Printed By: admin"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << c.layout << ": " << t << "\n"
                                                              << joined(texts);
        for (const char* b : c.buckets)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(b))) << c.layout << ": " << b;
        // The boxes' texts reprinted with separators; the balance in this set's bucket only.
        const char* totals[] = {"0.00", "1,200.00", " (5.00)", "123,456.78"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page.find(QStringLiteral("T%1").arg(i + 1))->text.toStdString(), totals[i]) << c.layout;
        // One bucket of the set, the balance, its sum and the T2 box.
        EXPECT_EQ(texts.count("1,200.00"), 4) << c.layout << joined(texts);
    }
}

} // namespace
