/*
 * Renders the two activity prints, one line per invoice and one line per party, from a small book
 * written to a test database, and looks for the expected texts on the result. The fixture queries
 * the rows, puts them in the field order the print asks for and wraps them as ReportData; each
 * test then builds a layout from a heading and gives both to the Renderer. The last test skips the
 * rendering and reads the date line straight from the layout.
 */
#include "reports/activity/ActivityPrint.h"
#include "reports/activity/InvoiceActivity.h"
#include "reports/activity/PartyActivity.h"

#include "ActivityTestData.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "support/DbFixture.h"

namespace {

using namespace ActivityTestData;

class ActivityPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, because make then writes the book through its db and ctx.
        DbFixture::SetUp();
        book = make(db, ctx);
        // These three values come back in the printed texts: the currency in "Totals  Rs", the
        // business as the top line, the user in "Printed By".
        ctx.CurrencySymbol = "Rs";
        ctx.BizName = "Brevora Traders";
        ctx.UName = "Clerk One";
    }
    Print::ReportData invoiceRows(TradeSide side) const
    {
        const InvoiceActivity q(db, ctx.FYID, side);
        const QStringList fields = ActivityPrint::invoiceFields(side);
        QList<QVariantList> out;
        // Only the first page of 100 rows is read, so a book with more invoices would print short
        // here.
        for (const InvoiceActivity::Row& r : q.page({}, nullptr, 100)) {
            QVariantList values;
            // The values are placed by name, since ReportData pairs them with fields by position
            // and the query may order its own fields differently.
            for (const QString& f : fields)
                values << r.value(q.fields().indexOf(f));
            out << values;
        }
        return Print::ReportData(fields, out);
    }
    Print::ReportData partyRows(TradeSide side) const
    {
        const Recordset rs = PartyActivity(db, ctx.FYID, side).rows({});
        const QStringList fields = ActivityPrint::partyFields(side);
        QList<QVariantList> out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QVariantList values;
            for (const QString& f : fields)
                values << rs.value(r, f);
            out << values;
        }
        return Print::ReportData(fields, out);
    }
    Book book;
};

// The invoice-wise print: a line per invoice with its money columns, an over-paid balance in
// parentheses, the sums of every column on the totals line, landscape, printed by the user.
TEST_F(ActivityPrintTest, TheInvoiceWisePrintListsEachInvoiceAndTheColumnSums)
{
    // A fixed day inside the year keeps the date line predictable; it is the day the heading is
    // expected to name.
    const QDate today = ctx.FYStart.addDays(40);
    ActivityPrint::Heading h;
    const Print::Layout l = ActivityPrint::invoiceLayout(ctx, h, today);
    EXPECT_EQ(l.orientation, QPageLayout::Landscape);
    EXPECT_EQ(l.title.toStdString(), "Sale Activity Report - Invoice Wise");
    const QStringList t = Print::Renderer(l).render(invoiceRows(TradeSide::Sale)).texts();
    const QString joined = t.join('|');
    for (const char* s :
         {"Brevora Traders", "Sale Activity Report - Invoice Wise", "Inv. No.", "Amt Received", "Sale Return",
          "Bal Amount", "900", "Beta Mart", "1,000.00", "(50.00)", "350.00", "Totals  Rs", "2,410.00",
          "1,600.00", "560.00", "Printed By: Clerk One"})
        EXPECT_TRUE(t.contains(s)) << s << "\n" << joined.toStdString();
    // Finding the first invoice before the grand total shows that the totals line follows the
    // detail. The total is 700 + 1000 + 60 + 400 + 250 = 2,410.
    EXPECT_LT(t.indexOf("900"), t.indexOf("2,410.00"));
    EXPECT_TRUE(t.contains("For The Period Ended On  " + today.toString("MMMM dd, yyyy")));

    h.side = TradeSide::Purchase;
    const QStringList p = Print::Renderer(ActivityPrint::invoiceLayout(ctx, h, today))
                              .render(invoiceRows(TradeSide::Purchase))
                              .texts();
    for (const char* s : {"Purchase Activity Report - Invoice Wise", "Amt Paid", "Pur. Return", "INV-7",
                          "A-1", "1,600.00", "735.00"})
        EXPECT_TRUE(p.contains(s)) << s << "\n" << p.join('|').toStdString();
    // Two different bills carry this vendor number, so two is right; one would mean they were
    // merged.
    EXPECT_EQ(p.count("INV-7"), 2) << "each bill once";
}

// The party-wise print: a line per party with its employee, the eight sums at the end.
TEST_F(ActivityPrintTest, ThePartyWisePrintListsEachPartyAndItsEmployee)
{
    ActivityPrint::Heading h;
    h.side = TradeSide::Purchase;
    const Print::Layout l = ActivityPrint::partyLayout(ctx, h, ctx.FYStart.addDays(40));
    EXPECT_EQ(l.orientation, QPageLayout::Landscape);
    const QStringList t = Print::Renderer(l).render(partyRows(TradeSide::Purchase)).texts();
    for (const char* s : {"Purchase Activity Report - Party Wise", "Amt Paid", "Pur. Return",
                          "Total Realized", "Arrow Mills", "Ann", "(615.00)", "Vega Supplies", "Totals  Rs",
                          "1,600.00", "865.00", "735.00", "Printed By: Clerk One"})
        EXPECT_TRUE(t.contains(s)) << s << "\n" << t.join('|').toStdString();
    // This vendor has one line without an employee, holding the 615 paid, and one under Ann,
    // holding the 800 bill.
    EXPECT_EQ(t.count("Arrow Mills"), 2);

    h.side = TradeSide::Sale;
    // No day is passed here, so the date line depends on when the test runs and is not compared.
    const QStringList s =
        Print::Renderer(ActivityPrint::partyLayout(ctx, h)).render(partyRows(TradeSide::Sale)).texts();
    for (const char* x : {"Sale Activity Report - Party Wise", "Amt Received", "Sale Return", "Alpha Stores",
                          "2,410.00", "1,850.00", "560.00"})
        EXPECT_TRUE(s.contains(x)) << x << "\n" << s.join('|').toStdString();
}

// A print made with a period names that period; without one, the earlier of today and the year's
// end.
TEST_F(ActivityPrintTest, TheHeadingNamesThePeriodPrintedOrTheEarlierOfTodayAndTheYearsEnd)
{
    struct Case
    {
        bool period;
        QDate today;
        QString line;
    };
    // Both dates go into each heading, also where period is false, so the flag alone decides which
    // wording appears.
    const QDate from = ctx.FYStart.addDays(3), to = ctx.FYStart.addDays(20);
    // Today 30 days past the year's end gives the year's end; the tenth day of the year gives that
    // day itself; with a period, today plays no part.
    const Case cases[] = {
        {false, ctx.FYEnd.addDays(30), "For The Period Ended On  " + ctx.FYEnd.toString("MMMM dd, yyyy")},
        {false, ctx.FYStart.addDays(9),
         "For The Period Ended On  " + ctx.FYStart.addDays(9).toString("MMMM dd, yyyy")},
        {true, ctx.FYEnd.addDays(30),
         "For The Period From  " + from.toString("MMMM dd, yyyy") + "  To  " + to.toString("MMMM dd, yyyy")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ActivityPrint::Heading h;
        h.period = c.period;
        h.from = from;
        h.to = to;
        // Both layouts are held to the same line, so the wording cannot drift between the two
        // prints.
        EXPECT_EQ(ActivityPrint::invoiceLayout(ctx, h, c.today).control("ReportDate")->text, c.line);
        EXPECT_EQ(ActivityPrint::partyLayout(ctx, h, c.today).control("ReportDate")->text, c.line);
    }
}

} // namespace
