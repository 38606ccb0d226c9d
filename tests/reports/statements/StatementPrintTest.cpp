#include "reports/statements/StatementPrint.h"

#include "print/ReportData.h"
#include "shell/AppContext.h"

#include <gtest/gtest.h>

namespace {

using Print::ReportData;

// Statement rows as the windows hand them over: statements, their natures, and the main types
// under each nature (six per statement here, twelve in all).
ReportData statementRows(const QList<QVariantList>& statements, const QString& member, const QString& amount)
{
    ReportData top({"FSID", "FSType"}, statements);
    ReportData natures({"NatureID", "FSID", "AccNatureTop"}, {});
    ReportData types({"TypeID", "NatureID", "Type", amount}, {});
    for (const QVariantList& s : statements) {
        const int fsid = s[0].toInt();
        for (int n = 0; n < 2; ++n) {
            const int nature = fsid * 10 + n;
            natures.appendRow({nature, fsid, QStringLiteral("Nature %1").arg(nature)});
            for (int t = 0; t < 3; ++t)
                types.appendRow({nature * 10 + t, nature, QStringLiteral("Main type %1").arg(nature * 10 + t),
                                 1000.0 * (t + 1)});
        }
    }
    natures.relate(member, types, "NatureID", "NatureID");
    top.relate(member == "DetailCmd" ? "NatureCmd" : "Heads", natures, "FSID", "FSID");
    return top;
}

// A short statement prints on one page: both sides of a balance sheet of twelve lines, and an
// income statement of twelve lines with its net profit.
TEST(StatementPrintTest, ATwelveLineStatementPrintsOnOnePage)
{
    AppContext ctx;
    ctx.BizName = "Brevora Traders";
    ctx.CurrencySymbol = "Rs.";
    const struct
    {
        const char* name;
        Print::Layout layout;
        ReportData rows;
        QStringList totals; // named items every one of which the page shows
    } cases[] = {
        {"balance sheet",
         StatementPrint::balanceSheet(ctx, "As On  March 31, 2024"),
         statementRows({{1, "Assets"}, {2, "Liabilities & Capital"}}, "DetailCmd", "Balance"),
         {"Function2", "Function2"}},
        {"income statement",
         StatementPrint::incomeStatement(ctx, "For The Period Ended On  March 31, 2024"),
         statementRows({{3, "Income"}, {4, "Expenses"}}, "ChildCmd", "Diff"),
         {"Function1", "Function1", "Function2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Print::Document doc = StatementPrint::render(c.layout, c.rows, QDate(2024, 4, 2));
        ASSERT_EQ(doc.pages.size(), 1);
        const Print::Page& page = doc.pages.first();
        EXPECT_EQ(page.named("Text3").size(), 12) << "every line";
        for (const QString& total : QSet<QString>(c.totals.begin(), c.totals.end()))
            EXPECT_EQ(page.named(total).size(), c.totals.count(total)) << total.toStdString();
        EXPECT_EQ(page.find("Label6")->text, "Page  1  of  1");
    }
}

} // namespace
