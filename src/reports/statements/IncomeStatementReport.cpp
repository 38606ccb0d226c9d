/*
 * Computes the income statement for one of three periods and returns its print rows in memory. The
 * period sets the last day, the cut-off for the costs and the span of the account sums. From
 * these, build() values the stock, opens a ClosingStockRun, sums the accounts by main type while
 * it is open, and then groups the types of sides 3 and 4 under their natures and statements.
 */
#include "reports/statements/IncomeStatementReport.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/statements/StatementSums.h"
#include "shell/AppContext.h"
#include "stock/ClosingStock.h"

using Print::ReportData;

QString IncomeStatementReport::check(Period period, const Dates& dates)
{
    // Equal dates pass, so a period may be a single day. The other two periods have nothing to
    // compare.
    if (period == Period::FromTo && dates.from > dates.to)
        return QStringLiteral("The ending date should be greater than the beginning date.");
    return {};
}

IncomeStatementReport::Result IncomeStatementReport::build(const AppContext& ctx, Period period,
                                                           const Dates& dates, const QDate& today)
{
    const Database& db = *ctx.AppConn;
    const QString error = check(period, dates);
    if (!error.isEmpty())
        throw DbError(error);

    Result r;
    QDate cutoff;
    KeptBalances::Span span;
    switch (period) {
    case Period::ToDate:
        // After the year's end lastDay stops there while cutoff goes on to today. The span stays
        // empty, which sets no date limits on the account sums.
        r.lastDay = std::min(today, ctx.FYEnd);
        cutoff = today;
        r.heading = QStringLiteral("For The Period Ended On  ") + Format::date(today, Format::HeadingDate);
        break;
    case Period::Upto:
        r.lastDay = cutoff = dates.upto;
        span = {QDate(), dates.upto};
        r.heading =
            QStringLiteral("For The Period Ended On  ") + Format::date(dates.upto, Format::HeadingDate);
        break;
    case Period::FromTo:
        r.lastDay = cutoff = dates.to;
        span = {dates.from, dates.to};
        r.heading = QStringLiteral("For The Period From  ") + Format::date(dates.from, Format::HeadingDate) +
                    QStringLiteral("  To  ") + Format::date(dates.to, Format::HeadingDate);
        break;
    }

    // The costs as on a day come from the stock up to it and that of the whole year (which tells
    // the items first bought later); the stock up to the last day also gives, on the same day, the
    // closing value, and the year's the year-end valuation left stored. A period's stock is that
    // before it and within it, each read once.
    const KeptBalances::Span wholeYear{QDate(), ctx.FYEnd};
    std::optional<double> opening;
    ClosingStock::Stock stock, year;
    if (period == Period::FromTo) {
        // Ends the day before the period and the next read starts on its first day, so no day
        // counts twice: from 1 March, this one stops at the end of February.
        stock = ClosingStock::read(db, ctx.FYID, {QDate(), dates.from.addDays(-1)}, ctx.InvMove);
        const ClosingStock::Stock within =
            ClosingStock::read(db, ctx.FYID, {dates.from, cutoff}, ctx.InvMove);
        if (cutoff == ctx.FYEnd) {
            // The stock before the period and within it make up the whole year when the period
            // ends with it, which saves a third read. The copy is taken while stock still holds
            // only the days before the period.
            year = stock;
            ClosingStock::add(year, within);
        } else {
            year = ClosingStock::read(db, ctx.FYID, wholeYear, ctx.InvMove);
        }
        // Has to come before the next add(), which extends stock to the end of the period; after
        // it, the opening value would include the period's own movements. These costs are stored
        // as Cost::Opening, apart from those of the closing stock.
        opening = ClosingStock::value(
            ClosingStock::storeCosts(db, ClosingStock::costsOn(stock, year), ClosingStock::Cost::Opening),
            stock);
        ClosingStock::add(stock, within);
    } else {
        year = ClosingStock::read(db, ctx.FYID, wholeYear, ctx.InvMove);
        stock = cutoff == ctx.FYEnd ? year : ClosingStock::read(db, ctx.FYID, {QDate(), cutoff}, ctx.InvMove);
    }
    const ClosingStock::ItemCosts costs = ClosingStock::storeCosts(db, ClosingStock::costsOn(stock, year));
    std::optional<double> value;
    // With To date after the year's end the days differ; stock then reaches past lastDay, and no
    // closing value is passed.
    if (cutoff == r.lastDay)
        value = ClosingStock::value(costs, stock);
    ClosingStockRun closing(ctx, r.lastDay, opening, value, ClosingStock::yearEndValue(costs, year));
    const QList<StatementSums::MainType> sums = StatementSums::byMainType(db, ctx.FYID, span);
    r.closingAmount = closing.amount();
    closing.finish();
    r.repairs = closing.repairs();

    ReportData statements(
        db.query(QStringLiteral("SELECT FSID, FSType FROM FS WHERE FSID IN (3, 4) ORDER BY FSID")));
    ReportData natures(db.query(QStringLiteral(
        "SELECT NatureID, FSID, AccNatureTop FROM FSNature WHERE FSID IN (3, 4) ORDER BY NatureID")));
    // The column order must match the values appended below, and NatureID is the key that ties a
    // type to its nature.
    ReportData types(QStringList{"TypeID", "Type", "NatureID", "Diff"}, {});
    for (const StatementSums::MainType& t : sums)
        if (t.fsid == 3 || t.fsid == 4) {
            // Credit less debit on both sides lets the rows add up to the profit: income of 1000
            // and an expense of 600 give 1000 and -600, a profit of 400.
            types.appendRow({t.typeId, t.type, t.natureId, t.credit - t.debit});
            r.profit += t.credit - t.debit;
        }
    natures.relate(QStringLiteral("ChildCmd"), types, QStringLiteral("NatureID"), QStringLiteral("NatureID"));
    statements.relate(QStringLiteral("Heads"), natures, QStringLiteral("FSID"), QStringLiteral("FSID"));
    r.data = statements;
    return r;
}
