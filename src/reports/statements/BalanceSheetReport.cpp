/*
 * Computes a balance sheet and stores its lines for the print. build() values the stock, sums the
 * accounts by main type while a ClosingStockRun is open, and turns the sums into a profit line and
 * the lines of sides 1 and 2. The lines go both into the Result and into TempBS. printData() takes
 * its amounts from TempBS, so it shows what the last build() stored.
 */
#include "reports/statements/BalanceSheetReport.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/statements/StatementSums.h"
#include "shell/AppContext.h"
#include "stock/ClosingStock.h"

using Print::ReportData;

double BalanceSheetReport::Result::side(int fsid) const
{
    double total = 0;
    for (const Line& l : lines)
        if (l.fsid == fsid)
            total += l.balance;
    return total;
}

BalanceSheetReport::Result BalanceSheetReport::build(const AppContext& ctx, Period period,
                                                     const QDate& dateOn, const QDate& today)
{
    const Database& db = *ctx.AppConn;
    const bool toDate = period == Period::ToDate;
    // Once the year has passed, the two dates part: with a year ending 30 June and today 5 July,
    // the costs and the heading go by 5 July, while asOn stays 30 June.
    const QDate cutoff = toDate ? today : dateOn;
    Result r;
    r.asOn = toDate ? std::min(today, ctx.FYEnd) : dateOn;
    r.heading = QStringLiteral("As On  ") + Format::date(cutoff, Format::HeadingDate);

    // The costs as on the cut-off come from the stock up to it and that of the whole year (which
    // tells the items first bought later); the stock up to the cut-off also gives, on the same
    // day, the closing value, and the year's the year-end valuation left stored.
    const ClosingStock::Stock year = ClosingStock::read(db, ctx.FYID, {QDate(), ctx.FYEnd}, ctx.InvMove);
    const ClosingStock::Stock stock =
        cutoff == ctx.FYEnd ? year : ClosingStock::read(db, ctx.FYID, {QDate(), cutoff}, ctx.InvMove);
    const ClosingStock::ItemCosts costs = ClosingStock::storeCosts(db, ClosingStock::costsOn(stock, year));
    std::optional<double> value;
    // When the days differ, stock reaches past asOn and its value would not fit, so value stays
    // empty and the run gets no closing value from here.
    if (cutoff == r.asOn)
        value = ClosingStock::value(costs, stock);
    ClosingStockRun closing(ctx, r.asOn, {}, value, ClosingStock::yearEndValue(costs, year));
    const KeptBalances::Span span = toDate ? KeptBalances::Span{} : KeptBalances::Span{QDate(), dateOn};
    // Has to be read before finish(), while the closing stock of this run is in the books.
    const QList<StatementSums::MainType> sums = StatementSums::byMainType(db, ctx.FYID, span);
    closing.finish();
    r.repairs = closing.repairs();

    const int profitSide =
        db.scalar(QStringLiteral("SELECT FSID FROM FSNature WHERE NatureID = ?"), {ProfitNatureId}).toInt();
    // Credits of 500 against debits of 380 give a profit of 120; a loss comes out negative and
    // stays on the same side.
    for (const StatementSums::MainType& t : sums)
        if (t.fsid >= 3)
            r.profit += t.credit - t.debit;
    r.lines << Line{ProfitTypeId, ProfitNatureId, profitSide,
                    QStringLiteral("Profit / (Loss) For The Period"), r.profit};
    // Each side has its own sign: debits of 900 and credits of 200 give 700 on side 1 but -700 on
    // side 2.
    for (const StatementSums::MainType& t : sums)
        if (t.fsid == 1 || t.fsid == 2)
            r.lines << Line{t.typeId, t.natureId, t.fsid, t.type,
                            t.fsid == 1 ? t.debit - t.credit : t.credit - t.debit};

    // The old rows go and the new ones come in one transaction, so a failing insert does not leave
    // half a balance sheet.
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TempBS"));
    for (const Line& l : r.lines)
        db.exec(
            QStringLiteral("INSERT INTO TempBS (TypeID, NatureID, \"Type\", Balance) VALUES (?, ?, ?, ?)"),
            {l.typeId, l.natureId, l.type, l.balance});
    tx.commit();
    return r;
}

ReportData BalanceSheetReport::printData(const Database& db)
{
    ReportData sides(
        db.query(QStringLiteral("SELECT FSID, FSType FROM FS WHERE FSID IN (1, 2) ORDER BY FSID")));
    ReportData natures(db.query(QStringLiteral(
        "SELECT NatureID, FSID, AccNatureTop FROM FSNature WHERE FSID IN (1, 2) ORDER BY NatureID")));
    const ReportData rows(
        db.query(QStringLiteral("SELECT TypeID, NatureID, \"Type\", Balance FROM TempBS ORDER BY TypeID")));
    // TempBS has no column for the side; a row reaches its side through the FSID of its nature.
    natures.relate(QStringLiteral("DetailCmd"), rows, QStringLiteral("NatureID"), QStringLiteral("NatureID"));
    sides.relate(QStringLiteral("NatureCmd"), natures, QStringLiteral("FSID"), QStringLiteral("FSID"));
    return sides;
}
