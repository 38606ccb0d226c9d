/*
 * Works out one item's ledger from two sources: totals from the kept balances and lines from a
 * paged query. Callers take figures() first and pass its opening quantity to source(), which reads
 * the pages and carries the running balance from row to row. Both sides use the same parameters
 * and the same list of stock-moving types, and their filters have to agree or the totals would not
 * match the listed lines.
 */
#include "reports/inventory/ItemLedger.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/common/LedgerPage.h"
#include "stock/StockMoves.h"

namespace {

// The types an empty condition leaves: every type whose lines are kept by item.
QList<int> movingTypes(const QString& invMove)
{
    QList<int> types = StockMoves::typesOf(invMove);
    if (types.isEmpty()) {
        for (const int t : KeptBalances::ItemStockTypes::moving)
            types << t;
        types << KeptBalances::ItemStockTypes::sold << KeptBalances::ItemStockTypes::delivered;
    }
    return types;
}

// The first column of a result as integers; a value that does not convert becomes 0.
QList<int> column(const Recordset& rs)
{
    QList<int> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.value(r, 0).toInt();
    return out;
}

KeptBalances::StockTotals& operator+=(KeptBalances::StockTotals& a, const KeptBalances::StockTotals& b)
{
    a.qtyIn += b.qtyIn;
    a.qtyOut += b.qtyOut;
    a.lines += b.lines;
    return a;
}

} // namespace

// The names stand in the order of the Field enum and of the SELECT list in page(). Rows are
// addressed by position, so all three change together.
const QStringList& ItemLedger::fields()
{
    static const QStringList f = {"TranNo",       "TranType", "TranDate", "TranRefLong", "TranRefShort",
                                  "Text1",        "StockIn",  "StockOut", "Unit",        "Rate",
                                  "GrossAmt",     "DiscRate", "DiscAmt",  "ItemValue",   "Balance",
                                  "LocationName", "FlowId"};
    return f;
}

// m_types is computed from m_params after the move, which works because m_params is declared
// before it in the class.
ItemLedger::ItemLedger(const Database& db, Params params)
    : m_db(db), m_params(std::move(params)), m_types(movingTypes(m_params.invMove))
{
}

ItemLedger::Figures ItemLedger::figures() const
{
    Figures f;
    const Params& p = m_params;
    // Every location above 0 is all of them less those filed under none.
    auto sums = [&](int location, const KeptBalances::Span& span, const QList<int>& types) {
        return KeptBalances::item(m_db, p.fyid, p.itemCode, location, span, types);
    };
    if (p.period) {
        // The span has no start and ends the day before the period: for a period from 10 March it
        // runs to 9 March.
        const KeptBalances::Span before{QDate(), p.from.addDays(-1)};
        KeptBalances::StockTotals b = sums(p.locationId > 0 ? p.locationId : -1, before, m_types);
        // Location -1 asks for the total of all locations and 0 for stock filed under none. With
        // 100 in overall and 5 of that under none, 95 is brought forward.
        if (p.locationId <= 0) {
            const KeptBalances::StockTotals none = sums(0, before, m_types);
            b.qtyIn -= none.qtyIn;
            b.qtyOut -= none.qtyOut;
            b.lines -= none.lines;
        }
        f.broughtForward = b.lines > 0;
        f.opening = f.broughtForward ? b.balance() : 0;
        // Leaves after the opening is set, so a reversed period still shows its brought-forward
        // balance, with in, out and lines at 0.
        if (p.from > p.to)
            return f; // nothing lies in a reversed period
    }
    // The listed lines: at locations and of types the masters hold.
    const QList<int> listed = column(m_db.query(QStringLiteral("SELECT TranType FROM TranType")));
    QList<int> types;
    for (const int t : m_types)
        if (listed.contains(t))
            types << t;
    if (types.isEmpty())
        return f;
    QList<int> locations;
    if (p.locationId > 0)
        locations << p.locationId;
    else
        locations =
            column(m_db.query(QStringLiteral("SELECT LocationID FROM StockLocation WHERE LocationID > 0")));
    // An empty span covers the whole year.
    const KeptBalances::Span span = p.period ? KeptBalances::Span{p.from, p.to} : KeptBalances::Span{};
    KeptBalances::StockTotals total;
    for (const int location : locations)
        total += sums(location, span, types);
    f.in = total.qtyIn;
    f.out = total.qtyOut;
    f.lines = total.lines;
    return f;
}

QList<PagedRowsModel::Row> ItemLedger::page(const PagedRowsModel::Row* after, int limit) const
{
    const Params& p = m_params;
    if (limit <= 0 || (p.period && p.from > p.to))
        return {};
    // The kept item lines hold the item's lines in date and writing order: a page reads the rows
    // it shows, however many lines the item has. CROSS JOIN keeps SQLite to that order; the join
    // terms stand in WHERE, as a server takes no ON after CROSS JOIN.
    QString sql = QStringLiteral(
        "SELECT t.TranNo, t.TranType, t.TranDate, tt.\"Name\" || ' No. ' || t.DocNo AS TranRefLong,"
        " tt.\"Short\" || ' ' || t.DocNo AS TranRefShort, t.Text1, f.StockIn, f.StockOut, f.Unit, f.Rate,"
        " f.GrossAmt, f.DiscRate, f.DiscAmt, f.ItemValue, f.Balance, sl.LocationName, f.FlowId"
        " FROM ItemLines i CROSS JOIN StockFlow f CROSS JOIN Transactions t CROSS JOIN TranType tt"
        " CROSS JOIN StockLocation sl"
        " WHERE f.FlowId = i.FlowId AND t.TranNo = f.TranNo AND tt.TranType = t.TranType"
        " AND sl.LocationID = i.LocationID AND i.ItemCode = ?");
    // Values are bound by position, so each one is appended in the same order as its question
    // mark: item, then location and year, then the types.
    QVariantList params{p.itemCode};
    if (p.locationId > 0) {
        sql += QStringLiteral(" AND i.LocationID = ? AND i.FYID = ?");
        params << p.locationId << p.fyid;
    } else {
        sql += QStringLiteral(" AND i.FYID = ? AND i.LocationID > 0");
        params << p.fyid;
    }
    // movingTypes() replaces an empty list with the kept types, so the IN list has something to
    // hold.
    sql += QStringLiteral(" AND t.TranType IN (") + Database::marks(m_types.size()) + ')';
    for (const int t : m_types)
        params << t;
    // Date and then FlowId order the lines, and the last two fields say where a row holds those
    // values. FlowId separates lines of the same day, so a page break among them neither repeats
    // nor skips one.
    return LedgerPage::read(m_db, std::move(sql), std::move(params),
                            {QStringLiteral("i.TranDate"), QStringLiteral("i.FlowId"), TranDate, FlowId},
                            {p.period, p.from, p.to}, after, limit);
}

PagedRowsModel::Source ItemLedger::source(double opening) const
{
    return LedgerPage::source(
        *this,
        [](PagedRowsModel::Row& row, QVariant& carry) {
            // Replaces the stored Balance, which does not know this ledger's opening or location.
            // From a carry of 20, a line with 5 in and 8 out gives 17, which the next row starts
            // from; rows therefore have to pass in order.
            const double balance = carry.toDouble() + row[StockIn].toDouble() - row[StockOut].toDouble();
            carry = balance;
            row[Balance] = balance;
        },
        opening);
}

QString ItemLedger::busiestItem(const Database& db, int fyid, const QString& invMove)
{
    const QHash<QString, KeptBalances::StockTotals> items =
        KeptBalances::items(db, fyid, {}, movingTypes(invMove));
    QString best;
    qint64 most = 0;
    // On equal counts the lower code wins, so the answer does not depend on the hash's order: A1
    // and A2 with 7 lines each give A1. Items with no lines are passed over.
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        if (it.value().lines > most || (it.value().lines == most && most > 0 && it.key() < best)) {
            most = it.value().lines;
            best = it.key();
        }
    return best;
}
