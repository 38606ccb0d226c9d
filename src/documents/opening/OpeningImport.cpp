/*
 * Copies the closing balances, open invoices and bills, or stock of the preceding year into this
 * year's opening transaction. Each import runs in one transaction: refusal checks the choice
 * again, removeEarlier deletes the rows of the last import of that kind, INSERT ... SELECT
 * statements write new ones, and note stores their key ranges on the opening row. That marker
 * links one run to the next, since holdsImport and removeEarlier find imported rows through it.
 * SQL fragments and their parameter lists are built together, so the order of appending must
 * follow the order of the question marks.
 */
#include "documents/opening/OpeningImport.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "documents/common/PendingQuery.h"
#include "money/Amount.h"
#include "shell/AppContext.h"
#include "stock/CostJob.h"
#include "stock/StockMoves.h"

namespace OpeningImport {

namespace {

const QString YearTitle = QStringLiteral("Financial Year");

// Which rows an import wrote, kept on the year-opening row: "<source>;<table>=<first>-<last>;..."
// (keys are numbered upwards inside the one transaction, so a range holds them all).
QString markerColumn(Kind kind)
{
    // Each kind has its own column, so importing stock again does not touch the imported accounts,
    // and the other way round.
    return kind == Kind::Accounts ? QStringLiteral("text11") : QStringLiteral("text12");
}

struct Range
{
    QString table;
    QString key;
    qint64 first = 0;
    qint64 last = 0;
};

QString keyOf(const QString& table)
{
    return table == QLatin1String("StockFlow") ? QStringLiteral("FlowId") : QStringLiteral("Serial");
}

// Turns "3;SubTransactions=101-140;AgingDr=7-9" into two ranges, 101 to 140 and 7 to 9; the
// leading source year is skipped. An empty marker gives no ranges.
QList<Range> rangesOf(const QString& marker)
{
    QList<Range> ranges;
    const QStringList parts = marker.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts.mid(1)) {
        const QStringList kv = part.split(u'=');
        const QStringList ends = kv.value(1).split(u'-');
        const QString table = kv.value(0);
        // Table names from the marker are joined into SQL text, where they cannot be bound as
        // parameters, so only these four are let through.
        if (table != QLatin1String("SubTransactions") && table != QLatin1String("AgingDr") &&
            table != QLatin1String("AgingCr") && table != QLatin1String("StockFlow"))
            continue;
        ranges.append({table, keyOf(table), ends.value(0).toLongLong(), ends.value(1).toLongLong()});
    }
    return ranges;
}

qint64 maxKey(const Database& db, const QString& table)
{
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(") + keyOf(table) + QStringLiteral("), 0) FROM ") + table)
        .toLongLong();
}

// Runs an insert and notes the keys it gave in the marker.
int insertNoted(const Database& db, const QString& table, const QString& sql, const QVariantList& params,
                QStringList& marker)
{
    // If the highest key is 140 and three rows go in, the entry reads 141-143. An insert that
    // writes nothing adds no entry, which would otherwise read 141-140.
    const qint64 before = maxKey(db, table);
    const int written = db.exec(sql, params);
    if (written > 0)
        marker << QStringLiteral("%1=%2-%3").arg(table).arg(before + 1).arg(maxKey(db, table));
    return written;
}

// Takes the rows of this year's earlier import of the kind away.
void removeEarlier(const Database& db, qint64 tranNo, Kind kind)
{
    const QString marker = db.scalar(QStringLiteral("SELECT ") + markerColumn(kind) +
                                         QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                                     {tranNo})
                               .toString();
    // The transaction number is checked as well as the key, so a row with a key in the range but
    // in another transaction stays. Opening lines with keys outside the ranges stay too.
    for (const Range& r : rangesOf(marker))
        db.exec(QStringLiteral("DELETE FROM ") + r.table + QStringLiteral(" WHERE TranNo = ? AND ") + r.key +
                    QStringLiteral(" BETWEEN ? AND ?"),
                {tranNo, r.first, r.last});
}

void note(const Database& db, qint64 tranNo, Kind kind, int sourceFyid, const QStringList& ranges)
{
    // Replaces the old marker whole, so this must come after removeEarlier has read it.
    db.exec(QStringLiteral("UPDATE Transactions SET ") + markerColumn(kind) +
                QStringLiteral(" = ? WHERE TranNo = ?"),
            {(QStringList{QString::number(sourceFyid)} + ranges).join(u';'), tranNo});
}

// Counts lines, not amounts, so a year whose accounts all net to zero still has balances. The
// closing type is left out, so a year holding just a closing transaction counts as empty.
bool yearHasAccounts(const Database& db, int fyid)
{
    QVariantList params;
    const QString from = KeptBalances::source(db, QStringLiteral("AccBalances"), fyid, {}, {},
                                              QStringLiteral("TranType <> ?"), {ClosingType}, params);
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Lines), 0) FROM ") + from + QStringLiteral(" k"),
                     params)
               .toLongLong() > 0;
}

bool yearHasStock(const Database& db, int fyid, const QString& invMove)
{
    QVariantList params;
    const QString from = KeptBalances::source(db, QStringLiteral("StockBalances"), fyid, {},
                                              StockMoves::typesOf(invMove), QString(), {}, params);
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Lines), 0) FROM ") + from + QStringLiteral(" k"),
                     params)
               .toLongLong() > 0;
}

QDate yearEnd(const Database& db, int fyid)
{
    return QDate::fromString(
        db.scalar(QStringLiteral("SELECT FinancialYearEnd FROM FinancialYear WHERE FYID = ?"), {fyid})
            .toString(),
        Qt::ISODate);
}

void step(const Progress& progress, int done, int steps)
{
    if (progress)
        progress(done, steps);
}

// The open items of the chosen year through the one open-items query, one row per invoice
// (an invoice standing on two rows is carried once, with its open amount).
QString openItemsInsert(PendingQuery::Side side, const QString& pendingSql)
{
    // The question marks run: opening transaction, this year's id, then those inside pendingSql.
    // MAX rather than SUM keeps an invoice of 500 that stands on two rows at 500, not 1,000.
    if (side == PendingQuery::Side::Receivable)
        return QStringLiteral(
                   "INSERT INTO AgingDr (TranNo, DocNo, DocNo2, TranDate, TranDate2, PartyCode, TranType, "
                   "TrAmount, "
                   "\"Return\", Payment, WHTaxRt, WHTax, AdvAdj, Discount, TotPayment, FYID) "
                   "SELECT ?, p.DocNo, p.DocNo, p.TranDate, p.TranDate, p.PartyCode, 11, MAX(p.BalAmt), "
                   "0, 0, 0, 0, 0, 0, 0, ? FROM (") +
               pendingSql +
               QStringLiteral(") p GROUP BY p.DocNo, p.TranDate, p.PartyCode ORDER BY p.TranDate, p.DocNo");
    // Bills are grouped by the vendor's number too, so two vendor invoices under one DocNo stay
    // apart, while a null number and an empty one fall together.
    return QStringLiteral(
               "INSERT INTO AgingCr (TranNo, DocNo, DocNo2, VendorInvNo, TranDate, TranDate2, PartyCode, "
               "TranType, "
               "TrAmount, \"Return\", Payment, WHTaxRt, WHTax, AdvAdj, Discount, TotPayment, FYID) "
               "SELECT ?, p.DocNo, p.DocNo, COALESCE(p.VendorInvNo, ''), p.TranDate, p.TranDate, "
               "p.PartyCode, 11, "
               "MAX(p.BalAmt), 0, 0, 0, 0, 0, 0, 0, ? FROM (") +
           pendingSql +
           QStringLiteral(") p GROUP BY p.DocNo, COALESCE(p.VendorInvNo, ''), p.TranDate, p.PartyCode "
                          "ORDER BY p.TranDate, COALESCE(p.VendorInvNo, ''), p.DocNo");
}

} // namespace

// Returns the first reason against the import, or nothing when it may run. The order matters: the
// later checks dereference sourceFyid and so rely on the first one.
std::optional<OpeningStore::Refusal> refusal(const Database& db, const AppContext& ctx, Kind kind,
                                             const std::optional<int>& sourceFyid)
{
    if (!sourceFyid ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear WHERE FYID = ?"), {*sourceFyid})
                .toInt() == 0)
        return OpeningStore::Refusal{YearTitle, QStringLiteral("Select correct financial year.")};
    if (*sourceFyid == ctx.FYID)
        return OpeningStore::Refusal{
            YearTitle, QStringLiteral("Opening balances cannot be imported to the same financial year.")};
    // A year's opening is the close of the year just before it; any other year's balances
    // (a later one above all) would open this year with figures it never had.
    const Recordset before =
        db.query(QStringLiteral(
                     "SELECT FYID, Abbreviation FROM FinancialYear WHERE FinancialYearEnd < (SELECT "
                     "FinancialYearStart FROM FinancialYear WHERE FYID = ?) ORDER BY FinancialYearEnd DESC, "
                     "FinancialYearStart DESC LIMIT 1"),
                 {ctx.FYID});
    if (before.isEmpty())
        return OpeningStore::Refusal{YearTitle,
                                     QStringLiteral("There is no financial year before this one to "
                                                    "import opening balances from.")};
    // The query keeps just the latest year that ended before this one starts. With years ending in
    // 2022 and 2023 and this one following, only the 2023 year passes.
    if (before.value(0, 0).toInt() != *sourceFyid)
        return OpeningStore::Refusal{YearTitle,
                                     QStringLiteral("Opening balances can only be imported from the year "
                                                    "before this one: select ") +
                                         before.value(0, 1).toString() + QLatin1Char('.')};
    if (!OpeningStore::openingTranNo(db, ctx.FYID))
        return OpeningStore::Refusal{YearTitle,
                                     QStringLiteral("This financial year has no opening transaction to "
                                                    "import the balances into.")};
    const bool empty = kind == Kind::Accounts ? !yearHasAccounts(db, *sourceFyid)
                                              : !yearHasStock(db, *sourceFyid, ctx.InvMove);
    if (empty)
        return OpeningStore::Refusal{YearTitle,
                                     QStringLiteral("The financial year selected has no balances to "
                                                    "import.")};
    return std::nullopt;
}

bool holdsImport(const Database& db, const AppContext& ctx, Kind kind)
{
    const std::optional<qint64> tranNo = OpeningStore::openingTranNo(db, ctx.FYID);
    if (!tranNo)
        return false;
    const QString marker = db.scalar(QStringLiteral("SELECT ") + markerColumn(kind) +
                                         QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                                     {*tranNo})
                               .toString();
    // Looks for the rows themselves, since the marker can outlive them: if the imported lines have
    // been deleted since, there is nothing to replace and no need to ask about it.
    for (const Range& r : rangesOf(marker))
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + r.table +
                          QStringLiteral(" WHERE TranNo = ? AND ") + r.key +
                          QStringLiteral(" BETWEEN ? AND ?"),
                      {*tranNo, r.first, r.last})
                .toLongLong() > 0)
            return true;
    return false;
}

void ensureProfitAccount(const Database& db)
{
    // Called on opening the dialog and again by importAccounts; an account already there is left
    // as it is, name included.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {ProfitAccount})
            .toInt() > 0)
        return;
    const QString e = QStringLiteral("");
    db.insert(QStringLiteral("AccLevel3"),
              {"AccCode",        "AccName",   "Level1ID",    "Level2ID",    "Contact", "Address", "Branch",
               "AccountTitle",   "AccountNo", "Phone",       "Mobile",      "Fax",     "EMail",   "Website",
               "SalesTaxRegnNo", "NTN",       "CreditLimit", "CreditTerms", "Remarks", "Default"},
              {ProfitAccount,
               QStringLiteral("Accumulated Profit & Loss"),
               320,
               32001,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               e,
               0,
               e,
               e,
               1});
}

// Values each item's closing quantity at its average cost and adds them up: 10 at 12.50 and 4 at
// 20 give 205. The stored closing figure is not read.
double closingStock(const Database& db, int fyid, const QString& invMove)
{
    const QDate end = yearEnd(db, fyid);
    const QHash<QString, double> costs = CostJob::averageCosts(db, fyid, end, invMove);
    QVariantList params;
    const QString balances = KeptBalances::itemBalances(db, fyid, StockMoves::typesOf(invMove), params);
    const Recordset rs =
        db.query(QStringLiteral("SELECT s.ItemCode, b.Balance, s.ValuationCost2 FROM ") + balances +
                     QStringLiteral(" b JOIN StockLevel3 s ON s.ItemCode = b.ItemCode "
                                    "WHERE UPPER(COALESCE(s.CatID, '')) <> 'SERVICE'"),
                 params);
    double value = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Costs are keyed by the folded code, so the item code is folded for the lookup. An item
        // without an average cost falls back on its ValuationCost2.
        const auto found = costs.constFind(KeptBalances::foldedCode(rs.value(r, 0).toString()));
        const double cost = found != costs.cend() ? *found : rs.value(r, 2).toDouble();
        value += rs.value(r, 1).toDouble() * cost;
    }
    // Rounded once, on the sum: three items of 0.333 give 1.00, where rounding each would give
    // 0.99.
    return Amount::round2(value);
}

Result importAccounts(const Database& db, const AppContext& ctx, int sourceFyid, const Progress& progress)
{
    // A throw before commit leaves with the transaction uncommitted, so the deleted rows of the
    // earlier import come back along with everything else.
    Transaction tx(db);
    // Checked again although the dialog has asked, because the data may have changed while the
    // question stood open.
    if (const auto refused = refusal(db, ctx, Kind::Accounts, sourceFyid))
        throw OpeningStore::Refused(*refused);
    const qint64 tranNo = *OpeningStore::openingTranNo(db, ctx.FYID);
    constexpr int Steps = 5;
    Result result;
    ensureProfitAccount(db);
    // Goes before the inserts, or the old lines would stand beside the new ones and double the
    // opening.
    removeEarlier(db, tranNo, Kind::Accounts);
    step(progress, 1, Steps);

    // The stored closing transaction may be stale: the stock is valued here, and its two lines
    // are left out of the balances and the profit alike.
    result.closingStock = closingStock(db, sourceFyid, ctx.InvMove);
    step(progress, 2, Steps);

    QStringList marker;
    QVariantList params{tranNo};
    const QString from = KeptBalances::source(db, QStringLiteral("AccBalances"), sourceFyid, {}, {},
                                              QStringLiteral("TranType <> ?"), {ClosingType}, params);
    // Comes last because the account comparison stands at the end of balanceSql; the same list
    // then serves both calls, which differ only in the operator.
    params << ClosingInventoryAccount;
    // The balance lines in code order, the Opening Inventory line where the closing stock
    // account would sort (it takes that account's place).
    const auto balanceSql = [&from](const QString& beside) {
        // The net d goes on one side and the other stays null: debits of 500 and credits of 620
        // give -120, so Credit 120. An account with lines that net to zero still gets a line with
        // Debit 0. FSID 1 and 2 are carried account by account; from 3 up they go into the profit
        // below.
        return QStringLiteral(
                   "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit, "
                   "Balance, \"Status\") SELECT ?, b.AccCode, a.AccName, '', CASE WHEN b.d >= 0 "
                   "THEN b.d END, CASE WHEN b.d < 0 THEN -b.d END, 0, '' FROM (SELECT AccCode, "
                   "ROUND(SUM(Debit) - SUM(Credit), 2) AS d, SUM(Lines) AS n FROM ") +
               from +
               QStringLiteral(
                   " k GROUP BY AccCode) b JOIN AccLevel3 a ON a.AccCode = b.AccCode "
                   "JOIN AccLevel1 l ON l.TypeID = a.Level1ID JOIN FSNature f ON f.NatureID = "
                   "l.NatureID WHERE b.n > 0 AND a.Level1ID > 0 AND f.FSID IN (1, 2) AND b.AccCode ") +
               beside + QStringLiteral(" ? ORDER BY b.AccCode");
    };
    // Keys rise with each insert, so the order of these inserts is the order of the lines. The
    // closing inventory account matches neither < nor >, and so is not carried twice.
    result.lines +=
        insertNoted(db, QStringLiteral("SubTransactions"), balanceSql(QStringLiteral("<")), params, marker);

    QVariantList plParams;
    const QString plFrom = KeptBalances::source(db, QStringLiteral("AccBalances"), sourceFyid, {}, {},
                                                QStringLiteral("TranType <> ?"), {ClosingType}, plParams);
    const Recordset pl = db.query(
        QStringLiteral("SELECT SUM(b.Credit) - SUM(b.Debit), SUM(b.Lines) FROM ") + plFrom +
            QStringLiteral(
                " b JOIN AccLevel3 a ON a.AccCode = b.AccCode JOIN AccLevel1 l ON l.TypeID = a.Level1ID "
                "JOIN FSNature f ON f.NatureID = l.NatureID WHERE f.FSID >= 3"),
        plParams);
    // SUM over no rows still returns one row, of nulls, so the line count tells whether any income
    // or expense was there.
    const bool hasIncome = pl.recordCount() > 0 && pl.value(0, 1).toLongLong() > 0;
    // Credits of 1,000, debits of 1,300 and closing stock of 450 give a profit of 150. The same
    // stock figure is debited to Opening Inventory, so adding it here keeps the two sides level.
    const double profit = Amount::round2((hasIncome ? pl.value(0, 0).toDouble() : 0.0) + result.closingStock);
    const QString lineSql = QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", "
                                           "Debit, Credit, Balance, \"Status\") "
                                           "VALUES (?, ?, ?, '', ?, ?, 0, '')");
    // Each amount on its own side, never negative (a loss is a debit): the accounts window saves
    // the lines as the import leaves them.
    QVariantList fixedParams{tranNo, OpeningInventoryAccount, QStringLiteral("Opening Inventory"),
                             result.closingStock >= 0 ? QVariant(result.closingStock) : QVariant(),
                             result.closingStock < 0 ? QVariant(-result.closingStock) : QVariant()};
    result.lines += insertNoted(db, QStringLiteral("SubTransactions"), lineSql, fixedParams, marker);
    result.lines +=
        insertNoted(db, QStringLiteral("SubTransactions"), balanceSql(QStringLiteral(">")), params, marker);
    fixedParams = {tranNo, ProfitAccount, QStringLiteral("Accumulated Profit & Loss"),
                   profit < 0 ? QVariant(-profit) : QVariant(), profit >= 0 ? QVariant(profit) : QVariant()};
    result.lines += insertNoted(db, QStringLiteral("SubTransactions"), lineSql, fixedParams, marker);
    // Four inserts on one table: one range from the first to the last.
    QStringList merged;
    // first == 0 means not set yet, which works because keys start above 0. Ranges 101-120,
    // 121-121, 122-150 and 151-151 become 101-151.
    qint64 first = 0, last = 0;
    for (const QString& m : marker) {
        const Range r = rangesOf(QStringLiteral("x;") + m).value(0);
        first = first == 0 ? r.first : std::min(first, r.first);
        last = std::max(last, r.last);
    }
    merged << QStringLiteral("SubTransactions=%1-%2").arg(first).arg(last);
    step(progress, 3, Steps);

    for (const auto side : {PendingQuery::Side::Receivable, PendingQuery::Side::Payable}) {
        // The written row's values come before the query's own in the statement.
        QVariantList pendingParams{tranNo, ctx.FYID};
        const QString pendingSql = PendingQuery::sql(db.dialect(), side, sourceFyid, pendingParams);
        const QString table =
            side == PendingQuery::Side::Receivable ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
        const int n = insertNoted(db, table, openItemsInsert(side, pendingSql), pendingParams, merged);
        (side == PendingQuery::Side::Receivable ? result.invoices : result.bills) = n;
    }
    step(progress, 4, Steps);
    // Written before commit, so the rows and the marker that finds them are stored together or not
    // at all.
    note(db, tranNo, Kind::Accounts, sourceFyid, merged);
    tx.commit();
    step(progress, Steps, Steps);
    return result;
}

// Writes one line per item and location, with no regard to the location the window shows.
Result importStock(const Database& db, const AppContext& ctx, int sourceFyid, const Progress& progress)
{
    Transaction tx(db);
    if (const auto refused = refusal(db, ctx, Kind::Stock, sourceFyid))
        throw OpeningStore::Refused(*refused);
    const qint64 tranNo = *OpeningStore::openingTranNo(db, ctx.FYID);
    constexpr int Steps = 3;
    Result result;
    removeEarlier(db, tranNo, Kind::Stock);
    step(progress, 1, Steps);
    QStringList marker;
    QVariantList params{tranNo};
    const QString from = KeptBalances::source(db, QStringLiteral("StockBalances"), sourceFyid, {},
                                              StockMoves::typesOf(ctx.InvMove), QString(), {}, params);
    // 30 in and 42 out give Bal -12, which is kept as a negative line; at a cost of 5 its value is
    // -60. The balance goes to both Crtn and StockIn. Items whose movements cancel out still get a
    // line of 0, since the filter is on the number of lines, not the quantity.
    const QString sql =
        QStringLiteral(
            "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, Crtn, Bonus, StockIn, Unit, Rate, "
            "GrossAmt, DiscRate, DiscAmt, ItemValue, SchemeQty, FOC, LocationID) "
            "SELECT ?, 0, s.ItemCode, s.ItemName, b.Bal, 0, b.Bal, s.Unit, s.ValuationCost2, "
            "ROUND(b.Bal * s.ValuationCost2, 2), 0, 0, ROUND(b.Bal * s.ValuationCost2, 2), s.PromoPPcs, 0, "
            "b.LocationID FROM (SELECT ItemCode, LocationID, ROUND(SUM(QtyIn) - SUM(QtyOut), 2) AS Bal, "
            "SUM(Lines) AS n FROM ") +
        from +
        QStringLiteral(
            " k GROUP BY ItemCode, LocationID) b JOIN StockLevel3 s ON s.ItemCode = b.ItemCode "
            "WHERE b.n > 0 AND UPPER(COALESCE(s.CatID, '')) <> 'SERVICE' ORDER BY s.ItemCode, b.LocationID");
    result.lines = insertNoted(db, QStringLiteral("StockFlow"), sql, params, marker);
    step(progress, 2, Steps);
    // One insert gives one range at most; with no rows written the marker holds just the source
    // year, which holdsImport reads as no import.
    note(db, tranNo, Kind::Stock, sourceFyid, marker);
    tx.commit();
    step(progress, Steps, Steps);
    return result;
}

} // namespace OpeningImport
