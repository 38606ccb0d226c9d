/*
 * Builds a stock ledger whose item headings are worked out up front while the lines are fetched in
 * pages. data() picks the items through chosen(), reads opening balances, closing balances and
 * line counts from the kept stock balances, and hands one entry per item to LedgerStream together
 * with a function that calls linePage(). The counts and the pages come from different tables, so
 * their conditions on year, movement types, period and location have to stay in step.
 */
#include "reports/inventory/MultiBins.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/common/LedgerStream.h"
#include "stock/StockMoves.h"

#include <cmath>

namespace MultiBins {

namespace {

// Service items are left out for every kind of selection, even when the service category itself is
// chosen. COALESCE keeps items without a category in the list.
QString chosen(const Selection& s, QVariantList& params)
{
    QString where = QStringLiteral("UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE'");
    switch (s.kind) {
    case Selection::Kind::All:
        break;
    case Selection::Kind::Category:
        where += QStringLiteral(" AND s3.CatID = ?");
        params << s.catId;
        break;
    case Selection::Kind::SubCategory:
        where += QStringLiteral(" AND s3.SubCatID = ?");
        params << s.subCatId;
        break;
    case Selection::Kind::Range:
        where += QStringLiteral(" AND s3.ItemCode >= ? AND s3.ItemCode <= ?");
        params << s.codeFrom << s.codeTo;
        break;
    }
    return where;
}

// Removes the noise of adding doubles: 0.1 + 0.2 is stored as slightly more than 0.3 and comes
// back as 0.3.
double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Matched by position: the first five are the item values data() puts together, the other fifteen
// follow the SELECT list of linePage(). A new column has to go into the same place in both.
const QStringList& columns()
{
    static const QStringList c = {"ItemCode", "ItemName", "InvName",   "OpBalance",    "ClBalance",
                                  "FlowId",   "TranNo",   "TranDate",  "TranRefShort", "Text1",
                                  "StockIn",  "StockOut", "Unit",      "Rate",         "GrossAmt",
                                  "DiscRate", "DiscAmt",  "ItemValue", "Balance",      "LocationName"};
    return c;
}
// The lines of one item after (date, FlowId), in that order.
QList<QVariantList> linePage(const Database& db, int fyid, const QString& invMove, const Period& period,
                             const QString& item, const QVariantList* after, int limit)
{
    QVariantList params{item, fyid};
    QString sql =
        QStringLiteral(
            "SELECT l.FlowId, t.TranNo, t.TranDate, "
            "COALESCE(tt.\"Short\", '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), ''), "
            "t.Text1, l.StockIn, l.StockOut, l.Unit, l.Rate, l.GrossAmt, l.DiscRate, l.DiscAmt, l.ItemValue, "
            "l.Balance, loc.LocationName "
            "FROM StockFlow l%1 JOIN Transactions t ON t.TranNo = l.TranNo "
            "JOIN StockLocation loc ON loc.LocationID = l.LocationID "
            "LEFT JOIN TranType tt ON tt.TranType = t.TranType "
            "WHERE l.ItemCode = ? AND t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0")
            .arg(db.dialect().indexedBy(QStringLiteral("ixStockFlowItemCode")));
    // Has to stand between the fixed conditions and the period, because the values in params
    // follow the order of the placeholders.
    sql += StockMoves::bound(invMove, QStringLiteral("t.TranType"), params);
    if (period.on) {
        sql += QStringLiteral(" AND t.TranDate BETWEEN ? AND ?");
        params << period.from.toString(Qt::ISODate) << period.to.toString(Qt::ISODate);
    }
    // Continues behind the last line of the previous page, taking its date from column 2 and its
    // FlowId from column 0. After a line of 2024-03-05 with FlowId 40, the next page takes FlowId
    // 41 of that day or any later date. Unlike an offset, this does not count through the lines
    // already read.
    if (after) {
        const QString date = after->value(2).toString();
        sql += QStringLiteral(
            " AND (COALESCE(t.TranDate, '') > ? OR (COALESCE(t.TranDate, '') = ? AND l.FlowId > ?))");
        params << date << date << after->value(0);
    }
    // The paging condition relies on exactly this order; sorting differently would skip or repeat
    // lines between pages. Undated lines sort first, as empty text.
    sql += QStringLiteral(" ORDER BY COALESCE(t.TranDate, ''), l.FlowId LIMIT ?");
    params << limit;
    const Recordset r = db.query(sql, params);
    QList<QVariantList> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        out << r.row(i);
    return out;
}

} // namespace

Print::ReportData data(const Database& db, int fyid, const QString& invMove, const Selection& selection,
                       const Period& period, int pageLines)
{
    QVariantList params;
    const QString where = chosen(selection, params);
    const Recordset chosenItems =
        db.query(QStringLiteral("SELECT s3.ItemCode, s3.ItemName FROM StockLevel3 s3 WHERE ") + where +
                     QStringLiteral(" ORDER BY s3.ItemCode"),
                 params);

    // The types come from the same invMove that linePage() turns into its SQL condition, so
    // balances and lines cover the same movements.
    const QList<int> types = StockMoves::typesOf(invMove);
    // Used for opening and closing alike, over different spans. For a period from 1 July the
    // opening sums up to 30 June; an opening of 12 with 5 in and 3 out then closes at 14.
    const QString net = QStringLiteral("SUM(QtyIn - QtyOut)");
    // The brought-forward balance counts the lines dated before the from-date, period or not.
    const QHash<QString, QList<double>> openings = KeptBalances::sumsByCode(
        db, QStringLiteral("StockBalances"), fyid, {QDate(), period.from.addDays(-1)}, types, {net});
    // A reversed period lists no lines. Both hashes below then stay empty and each item closes on
    // its opening.
    const bool anyLines = !period.on || period.from <= period.to;
    // The closing balance is the running balance of the last line listed: everything up to the
    // period's end.
    QHash<QString, QList<double>> closings;
    // Two counts per item: lines whose location exists, then all lines. linePage() joins
    // StockLocation and so lists only the first kind. With 7 lines of which 2 have no location
    // row, 5 are announced, yet the item still counts as having moved.
    QHash<QString, QList<double>> printed;
    if (anyLines) {
        closings = KeptBalances::sumsByCode(
            db, QStringLiteral("StockBalances"), fyid,
            period.on ? KeptBalances::Span{QDate(), period.to} : KeptBalances::Span{}, types, {net});
        printed = KeptBalances::sumsByCode(
            db, QStringLiteral("StockBalances"), fyid,
            period.on ? KeptBalances::Span{period.from, period.to} : KeptBalances::Span{}, types,
            {QStringLiteral("SUM(CASE WHEN LocationID IN (SELECT LocationID FROM StockLocation) "
                            "THEN Lines ELSE 0 END)"),
             QStringLiteral("SUM(Lines)")});
    }

    QList<LedgerStream::Code> items;
    items.reserve(chosenItems.recordCount());
    for (int i = 0; i < chosenItems.recordCount(); ++i) {
        const QString code = chosenItems.value(i, 0).toString();
        // The folded code serves only to look up the sums; the heading and the line query use the
        // code as stored.
        const QString key = KeptBalances::foldedCode(code);
        const double opening = cents(openings.value(key).value(0));
        // An item absent from the hash gives an empty list, and value() then reads both counts as
        // 0.
        const QList<double> lines = printed.value(key);
        // An item with no line in the period closes on its opening.
        const double closing = lines.value(1) > 0 ? cents(closings.value(key).value(0)) : opening;
        const QString name = chosenItems.value(i, 1).toString();
        items.append({code,
                      {code, name, code + QStringLiteral("   ") + name, opening, closing},
                      qint64(lines.value(0))});
    }
    // The fetching function keeps this address and copies of the other arguments, so the database
    // object has to outlive the returned data.
    const Database* book = &db;
    return LedgerStream::data(
        columns(), std::move(items),
        [book, fyid, invMove, period](const QVariant& item, const QVariantList* after, int limit) {
            return linePage(*book, fyid, invMove, period, item.toString(), after, limit);
        },
        {}, pageLines);
}

} // namespace MultiBins
