/*
 * Works out the balances of a year's accounts for a period and formats them for display. run()
 * stores fresh item costs, starts the closing stock run, calls compute() and then finishes that
 * run; compute() itself only reads. Each account is summed before the from-date and again up to
 * the to-date, and the movement within the period is the difference of the two. nil() decides
 * which closing balances are large enough to be listed and totalled.
 */
#include "reports/statements/TrialBalance.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "stock/ClosingStock.h"
#include "stock/CostJob.h"

#include <cmath>

namespace {

// balanceText() passes only amounts of 0 or more and puts the side in words; the debit and credit
// totals are passed with their sign.
const QString TotalFormat = QStringLiteral("0.00; (0.00)");

bool selected(const TrialBalance::Selection& s, const TrialBalance::Account& a)
{
    switch (s.scope) {
    case TrialBalance::Scope::All:
        // compute() reads a missing main type as 0, so this scope leaves such accounts out.
        return a.level1Id > 0;
    case TrialBalance::Scope::MainType:
        return a.level1Id == s.typeId;
    case TrialBalance::Scope::SubType:
        return a.level2Id == s.level2Id;
    case TrialBalance::Scope::Range:
        // Both ends belong to the range; a from-code above the to-code selects nothing.
        return a.code >= s.codeFrom && a.code <= s.codeTo;
    }
    return false;
}

} // namespace

bool TrialBalance::nil(double amount)
{
    // The limit is half a cent: 0.004 is nil, 0.006 and -0.01 are not.
    return std::abs(amount) < 0.005;
}

// Sums of doubles carry residues far below a cent; the side is that of the amount at the cent.
QString TrialBalance::status(double diff)
{
    return diff < 0 && !nil(diff) ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

QString TrialBalance::balanceText(double sum)
{
    // A sum of -12.5 becomes 12.50 with Credit. A residue of -0.003 counts as Debit, and abs()
    // keeps it from being formatted as a negative amount.
    return sum < 0 && !nil(sum) ? Format::number(-sum, TotalFormat) + QStringLiteral(" Credit ")
                                : Format::number(std::abs(sum), TotalFormat) + QStringLiteral("  Debit ");
}

QString TrialBalance::Result::debitText() const
{
    return Format::number(debitSum, TotalFormat);
}

QString TrialBalance::Result::creditText() const
{
    return Format::number(creditSum, TotalFormat);
}

QString TrialBalance::Result::twoDebitText() const
{
    return Format::number(twoDebits, TotalFormat);
}

QString TrialBalance::Result::twoCreditText() const
{
    return Format::number(twoCredits, TotalFormat);
}

// Values and column names are matched by position, so the two lists have to change together. ODiff
// and CDiff keep their sign, while OBalance and CBalance are absolute and need the status beside
// them.
Recordset TrialBalance::Result::sixColumns() const
{
    QList<Recordset::Row> rows;
    rows.reserve(six.size());
    for (const Account& a : six)
        rows << Recordset::Row{a.code,     a.name,      a.oDiff(), std::abs(a.oDiff()), status(a.oDiff()),
                               a.debits(), a.credits(), a.cDiff(), std::abs(a.cDiff()), status(a.cDiff()),
                               a.level1Id, a.level2Id};
    return Recordset({"AccCode", "AccName", "ODiff", "OBalance", "OStatus", "Debits", "Credits", "CDiff",
                      "CBalance", "CStatus", "Level1ID", "Level2ID"},
                     rows);
}

Recordset TrialBalance::Result::twoColumns() const
{
    QList<Recordset::Row> rows;
    rows.reserve(two.size());
    for (const Account& a : two) {
        const double diff = a.cDiff();
        // Debit1 and Credit1 are the gross sums up to the to-date. The last two values split their
        // difference: 60 against 100 gives a Diff of -40, a null debit and a credit of 40.
        rows << Recordset::Row{a.code,
                               a.name,
                               a.cDebits,
                               a.cCredits,
                               diff,
                               diff >= 0 ? QVariant(diff) : QVariant(),
                               diff < 0 ? QVariant(-diff) : QVariant()};
    }
    return Recordset({"AccCode", "AccName", "Debit1", "Credit1", "Diff", "Debits", "Credits"}, rows);
}

TrialBalance::Result TrialBalance::compute(const Database& db, int fyid, const Selection& selection,
                                           const QDate& from, const QDate& to)
{
    // Before the from-date (the year-opening transaction, dated the day before the year, with
    // them) and up to the to-date; undated lines belong to neither.
    const QList<QHash<qint64, KeptBalances::AccountTotals>> sums = KeptBalances::accounts(
        db, fyid, QList<KeptBalances::Span>{{QDate(), from.addDays(-1)}, {QDate(), to}});
    // The order of the spans passed above gives these indexes their meaning. For a from-date of 1
    // July the first span ends on 30 June.
    const QHash<qint64, KeptBalances::AccountTotals>& opening = sums[0];
    const QHash<qint64, KeptBalances::AccountTotals>& closing = sums[1];
    Result r;
    r.selection = selection;
    r.from = from;
    r.to = to;
    // Every account of the chart, read where its values lie.
    db.scan(QStringLiteral(
                "SELECT a.AccCode, a.AccName, COALESCE(a.Level1ID, 0), COALESCE(a.Level2ID, 0),"
                " CASE WHEN EXISTS (SELECT 1 FROM AccLevel1 t WHERE t.TypeID = a.Level1ID) THEN 1 ELSE 0 END"
                " FROM AccLevel3 a ORDER BY a.AccCode"),
            {}, [&](const ScanRow& row) {
                Account a;
                a.code = qint64(row.real(0));
                a.name = QString::fromUtf8(row.text(1));
                a.level1Id = int(row.real(2));
                a.level2Id = int(row.real(3));
                // Level1ID can be set without a matching row in AccLevel1; this flag tells the
                // cases apart, and the six-column range print depends on it.
                a.typed = row.real(4) != 0;
                if (const auto o = opening.constFind(a.code); o != opening.cend()) {
                    a.oDebits = o->debit;
                    a.oCredits = o->credit;
                }
                if (const auto c = closing.constFind(a.code); c != closing.cend()) {
                    a.cDebits = c->debit;
                    a.cCredits = c->credit;
                    a.lines = c->lines;
                }
                // Added before the selection is tested, because the prints group and filter the
                // whole chart themselves.
                r.accounts << a;
                if (!selected(selection, a))
                    return;
                // An account that moved but closes at nil also stays out of the totals: opening 0,
                // debits 100 and credits 100 add nothing to debitSum or creditSum.
                if (!nil(a.cDiff())) {
                    r.six << a;
                    // Opening plus debits less credits gives the closing balance for each account,
                    // and so for the four sums apart from rounding: 100 + 50 - 30 = 120.
                    r.openSum += a.oDiff();
                    r.debitSum += a.debits();
                    r.creditSum += a.credits();
                    r.closeSum += a.cDiff();
                    r.two << a;
                    // twoCredits is kept positive by subtracting a negative difference: -40 raises
                    // it by 40.
                    if (a.cDiff() >= 0)
                        r.twoDebits += a.cDiff();
                    else
                        r.twoCredits -= a.cDiff();
                }
            });
    return r;
}

TrialBalance::Result TrialBalance::run(const AppContext& ctx, const Selection& selection, const QDate& from,
                                       const QDate& to, QStringList* repairs)
{
    const Database& db = *ctx.AppConn;
    // The year's stock, read once, serves the costs, the year-end valuation left stored and, for a
    // run to the year's end, the closing value.
    const ClosingStock::Stock yearStock = ClosingStock::read(db, ctx.FYID, {QDate(), ctx.FYEnd}, ctx.InvMove);
    // The costs come first because they value both the stock on the to-date and the stock at the
    // year's end below.
    const ClosingStock::ItemCosts costs = ClosingStock::storeCosts(db, CostJob::averageCosts(yearStock));
    // The stored costs, read once, value the stock on the end date too.
    const double value = ClosingStock::value(
        costs, to == ctx.FYEnd ? yearStock : ClosingStock::read(db, ctx.FYID, {QDate(), to}, ctx.InvMove));
    // Created before compute(), so that the balances are read with the closing stock valued at the
    // to-date.
    ClosingStockRun closing(ctx, to, {}, value, ClosingStock::yearEndValue(costs, yearStock));
    Result r = compute(db, ctx.FYID, selection, from, to);
    closing.finish();
    // The messages are taken after finish(), so any it adds are included; a null pointer drops
    // them.
    if (repairs)
        *repairs << closing.repairs();
    return r;
}
