#include "reports/receipts/ReceiptPrint.h"

#include "ReceiptTestData.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "reports/common/PeriodEnd.h"
#include "support/DbFixture.h"

namespace {

class ReceiptPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ReceiptTestData::make(db, ctx);
        ctx.CurrencySymbol = "Rs";
        ctx.BizName = "Brevora Traders";
        ctx.UName = "Nadia";
    }
    // The rows the filter keeps, in the layout's columns.
    Print::ReportData rows(TradeSide side, const ReceiptFilter& f = {}) const
    {
        const ReceiptQuery q(db, ctx.FYID, side);
        Print::ReportData data(ReceiptPrint::fields(), {});
        for (const QVariantList& r : q.page(f, nullptr, 100)) {
            QVariantList out;
            for (const QString& name : ReceiptPrint::fields())
                out << r.value(ReceiptQuery::fields().indexOf(name));
            data.appendRow(out);
        }
        return data;
    }
};

// One line per document in the report's order, the sums after the last, the footer's user; the
// payments print has its own title and amount caption.
TEST_F(ReceiptPrintTest, TheLayoutPrintsEachDocumentAndTheSums)
{
    const Print::Layout layout = ReceiptPrint::layout(ctx, TradeSide::Sale, "For The Period Ended On  X");
    EXPECT_EQ(layout.orientation, QPageLayout::Landscape);
    EXPECT_EQ(layout.title, "Receipts Report");
    const QStringList all = Print::Renderer(layout).render(rows(TradeSide::Sale)).texts();
    const std::string joined = all.join('|').toStdString();
    for (const char* t :
         {"Brevora Traders", "Receipts Report", "For The Period Ended On  X", "Received", "W. H. Tax",
          "Adv. Adj.", "Alpha Stores", "City Bank", "Cash in Hand", "CHQ-11", "100.00", "2.50", "Total  Rs",
          "495.65", "17.50", "10.00", "3.50", "Printed By: Nadia"})
        EXPECT_TRUE(all.contains(t)) << t << "\n" << joined;
    // By number, then type; the sums after the last line.
    for (const auto& [before, after] : {std::pair{"CR 1", "PRV 1"}, std::pair{"PRV 1", "CR 2"},
                                        std::pair{"CR 3", "CR 9"}, std::pair{"CR 9", "495.65"}})
        EXPECT_LT(all.indexOf(before), all.indexOf(after)) << before << " before " << after;
    EXPECT_TRUE(all.contains(ctx.FYStart.addDays(1).toString("dd-MM-yy")));

    const Print::Layout pay = ReceiptPrint::layout(ctx, TradeSide::Purchase, "P");
    const QStringList p = Print::Renderer(pay).render(rows(TradeSide::Purchase)).texts();
    for (const char* t : {"Payments Report", "Paid", "VP 1", "PPV 1", "Delta Supply", "560.00", "20.00"})
        EXPECT_TRUE(p.contains(t)) << t << "\n" << p.join('|').toStdString();
    EXPECT_FALSE(p.contains("Received"));
    EXPECT_EQ(pay.name, "PayReport");
}

// A print made over a period names it as the pickers held it, From first even when it is the later
// date; without one it names the earlier of today and the year's end.
TEST_F(ReceiptPrintTest, ThePeriodLineNamesThePeriodOrTheEarlierOfTodayAndTheYearsEnd)
{
    ctx.FYStart = QDate(2026, 1, 1);
    ctx.FYEnd = QDate(2026, 6, 30);
    const PeriodEnd::Span march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const PeriodEnd::Span reversed{QDate(2026, 4, 9), QDate(2026, 2, 1)};
    struct Case
    {
        const PeriodEnd::Span* period;
        QDate today;
        const char* line;
    };
    const Case cases[] = {
        {nullptr, QDate(2026, 3, 5), "For The Period Ended On  March 05, 2026"},
        {nullptr, QDate(2026, 12, 18), "For The Period Ended On  June 30, 2026"},
        {&march, QDate(2026, 12, 18), "For The Period From  March 01, 2026  To  March 31, 2026"},
        {&reversed, QDate(2026, 3, 5), "For The Period From  April 09, 2026  To  February 01, 2026"},
    };
    for (const Case& c : cases) {
        const QString line = PeriodEnd::line(ctx, c.period, c.today);
        EXPECT_EQ(line.toStdString(), c.line);
        EXPECT_EQ(ReceiptPrint::layout(ctx, TradeSide::Sale, line).control("ReportDate")->text, line);
    }
}

} // namespace
