#include "reports/statements/BalanceSheetReport.h"
#include "reports/statements/IncomeStatementReport.h"
#include "reports/statements/StatementPrint.h"
#include "reports/statements/TrialBalance.h"

#include "data/KeptBalances.h"
#include "devtools/SmallBook.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "stock/StockMoves.h"

namespace {

class StatementsTest : public SmallBook
{
protected:
    // Date, debit and credit of the stored year-closing transaction.
    std::string stored() const
    {
        return joinedRows("SELECT t.TranDate, printf('%.2f', SUM(COALESCE(s.Debit, 0))),"
                          " printf('%.2f', SUM(COALESCE(s.Credit, 0)))"
                          " FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo"
                          " WHERE t.TranType = 51 GROUP BY t.TranNo");
    }
};

// For the same day, the balance sheet's two sides agree and its profit is the income statement's.
TEST_F(StatementsTest, TheBalanceSheetBalancesWithTheIncomeStatementsProfit)
{
    using BS = BalanceSheetReport::Period;
    using IS = IncomeStatementReport::Period;
    struct Case
    {
        const char* name;
        BS bs;
        IS is;
        QDate day;
        QDate today;
    };
    const QDate mid = ctx.FYStart.addDays(150);
    const Case cases[] = {
        {"to date within the year", BS::ToDate, IS::ToDate, {}, mid},
        {"to date after the year", BS::ToDate, IS::ToDate, {}, ctx.FYEnd.addDays(20)},
        {"on a day", BS::OnDate, IS::Upto, mid, mid},
        {"on the year's end", BS::OnDate, IS::Upto, ctx.FYEnd, mid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalanceSheetReport::Result bs = BalanceSheetReport::build(ctx, c.bs, c.day, c.today);
        const IncomeStatementReport::Result is =
            IncomeStatementReport::build(ctx, c.is, {c.day, {}, {}}, c.today);
        EXPECT_NE(bs.profit, 0);
        EXPECT_NEAR(bs.profit, is.profit, 0.005);
        EXPECT_NEAR(bs.side(1), bs.side(2), 0.005);
        EXPECT_GT(bs.side(1), 0);
        // What the print reads back from TempBS gives the same sides.
        const Print::Document doc = StatementPrint::render(StatementPrint::balanceSheet(ctx, bs.heading),
                                                           BalanceSheetReport::printData(db));
        QStringList totals;
        for (const Print::Page& p : doc.pages)
            for (const Print::PageItem* i : p.named("Function2"))
                totals << i->text;
        ASSERT_EQ(totals.size(), 2);
        EXPECT_EQ(totals[0], totals[1]);
        EXPECT_EQ(totals[0], Format::number(bs.side(1), "#,##0;(#,##0)"));
        EXPECT_EQ(doc.pages.first().find("BSDate")->text, bs.heading);
        // A short statement keeps both sides on one page.
        EXPECT_EQ(doc.pages.size(), 1);
    }
}

TEST_F(StatementsTest, TheIncomeStatementPrintsItsNetProfit)
{
    const IncomeStatementReport::Result is =
        IncomeStatementReport::build(ctx, IncomeStatementReport::Period::Upto, {ctx.FYEnd, {}, {}});
    const Print::Document doc =
        StatementPrint::render(StatementPrint::incomeStatement(ctx, is.heading), is.data);
    EXPECT_EQ(doc.title, "Income Statement");
    EXPECT_EQ(doc.pages.first().find("PLSDate")->text,
              "For The Period Ended On  " + Format::date(ctx.FYEnd, "mmmm dd, yyyy"));
    EXPECT_EQ(doc.pages.last().find("Function2")->text, Format::number(is.profit, "#,##0;(#,##0)"));
    // Both statements with their totals, adding up to the net profit (each rounded to units).
    QList<double> parts;
    for (const Print::Page& p : doc.pages)
        for (const Print::PageItem* i : p.named("Function1"))
            parts << Amount::read(i->text).value_or(1e9);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_NEAR(parts[0] + parts[1], is.profit, 1.0);
}

// A statement for part of the year shows its own closing value but leaves the year-end
// valuation stored, which the ledgers and the next year's import read.
TEST_F(StatementsTest, APeriodStatementLeavesTheYearEndValuationStored)
{
    TrialBalance::run(ctx, {}, ctx.FYStart, ctx.FYEnd);
    const std::string yearEnd = stored();
    ASSERT_EQ(yearEnd.substr(0, 10), ctx.FYEnd.toString(Qt::ISODate).toStdString());
    ASSERT_NE(yearEnd.substr(10), ":0.00:0.00");

    const QDate from = ctx.FYStart.addDays(60), to = ctx.FYStart.addDays(200);
    const IncomeStatementReport::Result period =
        IncomeStatementReport::build(ctx, IncomeStatementReport::Period::FromTo, {{}, from, to});
    EXPECT_EQ(stored(), yearEnd);
    const IncomeStatementReport::Result upto =
        IncomeStatementReport::build(ctx, IncomeStatementReport::Period::Upto, {to, {}, {}});
    EXPECT_EQ(stored(), yearEnd);
    BalanceSheetReport::build(ctx, BalanceSheetReport::Period::OnDate, from);
    EXPECT_EQ(stored(), yearEnd);
    // The period held its closing value less the stock before it, the other its closing value.
    EXPECT_NE(period.closingAmount, upto.closingAmount);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

// A period's closing amount is the stock at its end at the costs up to then, less the stock
// before it at the costs before it: the quantities taken from the stock lines, the costs as the
// run stored them.
TEST_F(StatementsTest, APeriodsClosingAmountIsItsStockLessTheStockBeforeIt)
{
    auto stockFromLines = [this](const char* dated, const QDate& day, const char* cost) {
        QVariantList params{ctx.FYID, day.toString(Qt::ISODate)};
        const QString types = StockMoves::bound(ctx.InvMove, "t.TranType", params);
        return db
            .scalar(QStringLiteral("SELECT COALESCE(SUM((COALESCE(f.StockIn, 0) - COALESCE(f.StockOut, 0))"
                                   " * COALESCE(i.%1, 0)), 0)"
                                   " FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo"
                                   " JOIN StockLevel3 i ON i.ItemCode = f.ItemCode"
                                   " WHERE t.FYID = ? AND t.\"Cancel\" = 0 AND t.TranDate %2 ?")
                            .arg(cost, dated) +
                        types + " AND UPPER(COALESCE(i.CatID, '')) <> 'SERVICE'",
                    params)
            .toDouble();
    };
    struct Case
    {
        const char* name;
        QDate from, to;
    };
    const Case cases[] = {
        {"within the year", ctx.FYStart.addDays(60), ctx.FYStart.addDays(200)},
        {"from the year's start, its opening stock before it", ctx.FYStart, ctx.FYStart.addDays(120)},
        {"one day", ctx.FYStart.addDays(90), ctx.FYStart.addDays(90)},
        {"to the year's end", ctx.FYStart.addDays(150), ctx.FYEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IncomeStatementReport::Result r =
            IncomeStatementReport::build(ctx, IncomeStatementReport::Period::FromTo, {{}, c.from, c.to});
        const double closing = stockFromLines("<=", c.to, "ValuationCost2");
        const double opening = stockFromLines("<", c.from, "valuationCost1");
        EXPECT_GT(closing, 0);
        EXPECT_NEAR(r.closingAmount, closing - opening, 0.005);
    }
}

TEST_F(StatementsTest, APeriodEndingBeforeItStartsIsRefused)
{
    using P = IncomeStatementReport::Period;
    const QDate d = ctx.FYStart.addDays(10);
    struct Case
    {
        P period;
        QDate from, to;
        bool refused;
    };
    const Case cases[] = {
        {P::FromTo, d, d.addDays(-1), true}, {P::FromTo, d, d, false}, {P::Upto, d, d.addDays(-1), false}};
    for (const Case& c : cases)
        EXPECT_EQ(IncomeStatementReport::check(c.period, {d, c.from, c.to}).isEmpty(), !c.refused);
    EXPECT_EQ(IncomeStatementReport::check(P::FromTo, {d, d, d.addDays(-1)}),
              "The ending date should be greater than the beginning date.");
    const std::string before = stored();
    EXPECT_THROW(IncomeStatementReport::build(ctx, P::FromTo, {d, d, d.addDays(-1)}), DbError);
    EXPECT_EQ(stored(), before);
}

} // namespace
