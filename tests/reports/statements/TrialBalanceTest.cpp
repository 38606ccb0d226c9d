/*
 * Checks the trial balance against sums taken by separate SQL from the account and stock lines, so
 * that an error in its own queries cannot hide in the expected values. The fixture adds documents
 * that must not count, and its helpers rebuild an account's opening and closing sums and the value
 * of the closing stock. A run stores fresh item costs that the stock helper then reads, so the run
 * must come before the helper is called for the same dates. Other tests cover repeated runs,
 * selections and the wording of totals.
 */
#include "reports/statements/TrialBalance.h"

#include "devtools/SmallBook.h"
#include "reports/statements/BalanceSheetReport.h"
#include "stock/StockMoves.h"

#include <cmath>

namespace {

class TrialBalanceTest : public SmallBook
{
protected:
    void SetUp() override
    {
        SmallBook::SetUp();
        // What the book lacks: a service item that moves, a cancelled bill and a document of
        // another year; none of them may count.
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "ValuationCost2", "ValuationType", "Status", "CatID"},
                  {"S01", "Fitting", 40.0, 0, 0, "Service"});
        // This document has a stock line but no account lines, so it could show up only in the
        // closing stock: 5 pieces at 40.00 would raise it by 200.
        const qint64 fitting =
            db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                      {9001, ctx.FYStart.addDays(40).toString(Qt::ISODate), 22, ctx.FYID, 0});
        db.insert("StockFlow", {"TranNo", "ItemCode", "StockIn", "ItemValue", "LocationID"},
                  {fitting, "S01", 5, 200, 1});
        const qint64 cancelled =
            db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                      {9002, ctx.FYStart.addDays(41).toString(Qt::ISODate), 22, ctx.FYID, 1});
        db.insert("StockFlow", {"TranNo", "ItemCode", "StockIn", "ItemValue", "LocationID"},
                  {cancelled, "I002", 1000, 9000, 1});
        // The cancelled bill is balanced in itself, 9000 on both sides, so counting it by mistake
        // would leave the totals equal. It is the comparison account by account that would reveal
        // it.
        db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {cancelled, 50001002, 9000});
        db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {cancelled, 21001002, 9000});
    }

    // An account's sums straight from the lines: before the from-date and up to the to-date,
    // with the closing stock at the to-date in place of the stored year-closing lines.
    struct Raw
    {
        // The zero defaults matter, since an account can be created by adding the stock to it, or
        // looked up without having any lines.
        double oDebit = 0, oCredit = 0, cDebit = 0, cCredit = 0;
    };
    // Sums run from the start of the year, not from the from-date, so a period's movement is the
    // closing sum less the opening one. Dates are compared as ISO text, which sorts in date order.
    QHash<qint64, Raw> fromLines(const QDate& from, const QDate& to) const
    {
        const Recordset r =
            db.query("SELECT s.AccCode,"
                     " SUM(CASE WHEN t.TranDate < ? THEN COALESCE(s.Debit, 0) ELSE 0 END),"
                     " SUM(CASE WHEN t.TranDate < ? THEN COALESCE(s.Credit, 0) ELSE 0 END),"
                     " SUM(CASE WHEN t.TranDate <= ? THEN COALESCE(s.Debit, 0) ELSE 0 END),"
                     " SUM(CASE WHEN t.TranDate <= ? THEN COALESCE(s.Credit, 0) ELSE 0 END)"
                     " FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo"
                     " WHERE t.FYID = ? AND t.\"Cancel\" = 0 AND t.TranType <> 51 GROUP BY s.AccCode",
                     {from.toString(Qt::ISODate), from.toString(Qt::ISODate), to.toString(Qt::ISODate),
                      to.toString(Qt::ISODate), ctx.FYID});
        QHash<qint64, Raw> out;
        for (int i = 0; i < r.recordCount(); ++i)
            out.insert(r.value(i, 0).toLongLong(), {r.value(i, 1).toDouble(), r.value(i, 2).toDouble(),
                                                    r.value(i, 3).toDouble(), r.value(i, 4).toDouble()});
        const double stock = stockFromLines(to);
        // The stock goes into the closing sums alone and therefore reads as a movement of the
        // period. Indexing creates the account if it had no lines, so both sides of the entry are
        // present in every result.
        out[13001001].cDebit += stock;
        out[50001006].cCredit += stock;
        return out;
    }

    // The stock items' quantity at the date times their cost, from the stock lines.
    double stockFromLines(const QDate& to) const
    {
        // The year and the date are put in first, so the condition on document types has to follow
        // their two placeholders in the query text.
        QVariantList params{ctx.FYID, to.toString(Qt::ISODate)};
        const QString types = StockMoves::bound(ctx.InvMove, "t.TranType", params);
        return db
            .scalar("SELECT SUM((COALESCE(f.StockIn, 0) - COALESCE(f.StockOut, 0)) * i.ValuationCost2)"
                    " FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo"
                    " JOIN StockLevel3 i ON i.ItemCode = f.ItemCode"
                    " WHERE t.FYID = ? AND t.\"Cancel\" = 0 AND t.TranDate <= ?" +
                        types + " AND UPPER(i.CatID) <> 'SERVICE'",
                    params)
            .toDouble();
    }

    static std::string figures(const TrialBalance::Result& r)
    {
        // Credits need no place of their own, as they follow from the others: opening plus debits
        // less closing. Two decimals keep tiny floating-point differences from making equal
        // results look different.
        QStringList out;
        for (const TrialBalance::Account& a : r.six)
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(a.code)
                       .arg(a.oDiff(), 0, 'f', 2)
                       .arg(a.debits(), 0, 'f', 2)
                       .arg(a.cDiff(), 0, 'f', 2);
        return out.join('|').toStdString();
    }
};

// Both shapes against sums taken from the lines, for the year, a month and a day.
TEST_F(TrialBalanceTest, AgreesWithTheLinesInBothShapes)
{
    struct Case
    {
        const char* name;
        QDate from, to;
    };
    // The one-day case has the same from and to date: earlier lines are opening, and that day's
    // own lines must count as movement.
    const Case cases[] = {
        {"year", ctx.FYStart, ctx.FYEnd},
        {"month", ctx.FYStart.addMonths(2), ctx.FYStart.addMonths(3).addDays(-1)},
        {"mid-month days", ctx.FYStart.addDays(45), ctx.FYStart.addDays(100)},
        {"one day", ctx.FYStart.addDays(30), ctx.FYStart.addDays(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, c.from, c.to);
        // Taken after the run, because the closing stock is valued at the costs which that run has
        // just stored for the to-date.
        const QHash<qint64, Raw> raw = fromLines(c.from, c.to);
        int expectedRows = 0;
        // An account is listed by its closing balance, not by its activity: one with 100.00 on
        // both sides nets to nil and is expected in neither shape.
        for (auto it = raw.cbegin(); it != raw.cend(); ++it)
            if (std::abs(it->cDebit - it->cCredit) >= 0.005)
                ++expectedRows;
        ASSERT_EQ(r.six.size(), expectedRows);
        ASSERT_EQ(r.two.size(), expectedRows);
        for (const TrialBalance::Account& a : r.six) {
            SCOPED_TRACE(a.code);
            // A listed code without any lines gets zeros here and fails the comparison. Together
            // with the equal row counts, this also shows up an account that is wrongly listed in
            // place of another.
            const Raw x = raw.value(a.code);
            EXPECT_NEAR(a.oDiff(), x.oDebit - x.oCredit, 0.005);
            EXPECT_NEAR(a.debits(), x.cDebit - x.oDebit, 0.005);
            EXPECT_NEAR(a.credits(), x.cCredit - x.oCredit, 0.005);
            EXPECT_NEAR(a.cDiff(), x.cDebit - x.cCredit, 0.005);
        }
        // The books balance: two columns' debits equal their credits, and the closing sum is nil.
        EXPECT_GT(r.twoDebits, 0);
        EXPECT_EQ(r.twoDebitText(), r.twoCreditText());
        EXPECT_EQ(r.closeText(), "0.00  Debit ");
        const Recordset two = r.twoColumns();
        // Exactly one of the two columns must be filled in a row, the other being null rather than
        // zero.
        for (int i = 0; i < two.recordCount(); ++i)
            EXPECT_NE(two.value(i, "Debits").isNull(), two.value(i, "Credits").isNull()) << i;
    }
}

TEST_F(TrialBalanceTest, TheClosingStockIsTheStockItemsAtTheirCost)
{
    for (const QDate& to : {ctx.FYEnd, ctx.FYStart.addDays(100)}) {
        SCOPED_TRACE(to.toString(Qt::ISODate).toStdString());
        const TrialBalance::Result r = TrialBalance::run(ctx, {}, ctx.FYStart, to);
        // The costs this run used are those now stored: the run recomputes them first.
        const double expected = stockFromLines(to);
        EXPECT_GT(expected, 0);
        // An account that is not found leaves -1, which cannot match the positive expected stock.
        // The test also relies on the book having no other debits on 13001001 and no other credits
        // on 50001006.
        double debit = -1, credit = -1;
        for (const TrialBalance::Account& a : r.accounts) {
            if (a.code == 13001001)
                debit = a.cDebits;
            if (a.code == 50001006)
                credit = a.cCredits;
        }
        EXPECT_NEAR(debit, expected, 0.005);
        EXPECT_NEAR(credit, expected, 0.005);
    }
}

// Whatever ran in between (a balance sheet refreshes the costs to its own date), the same dates
// give the same trial balance.
TEST_F(TrialBalanceTest, TheSameDatesGiveTheSameFigures)
{
    const QDate from = ctx.FYStart.addMonths(1), to = ctx.FYStart.addMonths(5);
    const std::string first = figures(TrialBalance::run(ctx, {}, from, to));
    // Day 20 is before both dates of the trial balance, so a second run that reused the stored
    // costs would value its closing stock at costs worked out for a much earlier day.
    BalanceSheetReport::build(ctx, BalanceSheetReport::Period::OnDate, ctx.FYStart.addDays(20));
    EXPECT_EQ(figures(TrialBalance::run(ctx, {}, from, to)), first);
}

TEST_F(TrialBalanceTest, ASelectionListsItsAccountsOnly)
{
    using S = TrialBalance::Scope;
    struct Case
    {
        const char* name;
        TrialBalance::Selection selection;
        std::function<bool(const TrialBalance::Account&)> in;
    };
    // Both ends of a range are included. A range given the wrong way round is not swapped but
    // lists nothing.
    const Case cases[] = {
        {"main type", {S::MainType, 120}, [](auto& a) { return a.level1Id == 120; }},
        {"sub type", {S::SubType, 0, 21001}, [](auto& a) { return a.level2Id == 21001; }},
        {"range",
         {S::Range, 0, 0, 12001004, 21001003},
         [](auto& a) { return a.code >= 12001004 && a.code <= 21001003; }},
        {"reversed range", {S::Range, 0, 0, 21001003, 12001004}, [](auto&) { return false; }},
    };
    // The reference comes from the same method without a selection, so a difference between the
    // lists can come only from how the selection is applied.
    const TrialBalance::Result all = TrialBalance::compute(db, ctx.FYID, {}, ctx.FYStart, ctx.FYEnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrialBalance::Result r =
            TrialBalance::compute(db, ctx.FYID, c.selection, ctx.FYStart, ctx.FYEnd);
        QList<qint64> expected, listed;
        for (const TrialBalance::Account& a : all.six)
            if (c.in(a))
                expected << a.code;
        for (const TrialBalance::Account& a : r.six)
            listed << a.code;
        EXPECT_EQ(listed, expected);
        // Two empty lists would also be equal, so the other cases must list at least one account
        // to prove anything.
        if (std::string(c.name) != "reversed range")
            EXPECT_FALSE(listed.isEmpty());
    }
}

TEST_F(TrialBalanceTest, TotalsReadAsTheWindowShowsThem)
{
    struct Case
    {
        double sum;
        const char* text;
    };
    // The side is that of the rounded sum: -0.001 rounds to 0.00 and reads as a debit, while
    // -0.005 rounds away from zero to 0.01 and stays a credit. The spacing is part of the text,
    // with two spaces before Debit, one before Credit and one at the end.
    const Case cases[] = {{-1234.5, "1234.50 Credit "},
                          {1234.5, "1234.50  Debit "},
                          {0, "0.00  Debit "},
                          {-0.001, "0.00  Debit "},
                          {-0.005, "0.01 Credit "}};
    for (const Case& c : cases)
        EXPECT_EQ(TrialBalance::balanceText(c.sum), c.text) << c.sum;
}

} // namespace
