#include "reports/orders/OrderTracking.h"

#include "data/Database.h"
#include "data/SqlLike.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

struct SideSql
{
    QString ref;      // the order's reference as the tracking row shows it
    QString execRef;  // the executing document's column naming the order
    QString qty;      // the StockFlow column holding the quantity moved
    QString refName;  // the tracking row's key column
    QString listBind; // the order list's bound value
    QString sameRun;  // another order o of the party and reference of k
    QString runIndex; // the index sameRun looks up: the planner would read the year's orders
    QString once;     // leaves out executing lines (e, f) whose goods another counted line holds
};

const SideSql& sql(OrderTracking::Side side)
{
    // Goods handed over on a challan and invoiced with it count once, on the challan: an invoice
    // naming a counted challan of its party and reference (D2, written by either conversion
    // between them) supplies none of that challan's items again.
    static const QString challanOnce =
        QStringLiteral(" AND NOT (e.TranType <> 94 AND COALESCE(e.D2, '') <> '' AND EXISTS "
                       "(SELECT 1 FROM Transactions c JOIN StockFlow cf ON cf.TranNo = c.TranNo "
                       "WHERE c.partycode2 = e.partycode2 AND c.D1 = e.D1 AND +c.FYID = e.FYID "
                       "AND +c.TranType = 94 AND CAST(c.DocNo AS TEXT) = e.D2 "
                       "AND COALESCE(c.\"Cancel\", 0) = 0 AND CAST(cf.ItemCode AS TEXT) = f.ItemCode))");
    static const SideSql sale{QStringLiteral("o.D1"),
                              QStringLiteral("e.D1"),
                              QStringLiteral("StockOut"),
                              QStringLiteral("D1"),
                              QStringLiteral("D1"),
                              QStringLiteral("o.partycode2 = k.Party AND o.D1 = k.Ref"),
                              QStringLiteral("ixTransactionsPartyD1"),
                              challanOnce};
    static const SideSql purchase{QStringLiteral("CAST(o.DocNo AS TEXT)"),
                                  QStringLiteral("e.D2"),
                                  QStringLiteral("StockIn"),
                                  QStringLiteral("Doc2"),
                                  QStringLiteral("DocNo"),
                                  QStringLiteral("o.DocNo = k.DocNo AND o.partycode2 = k.Party"),
                                  QStringLiteral("uxTransactionsNumber"),
                                  {}};
    return side == OrderTracking::Side::Sale ? sale : purchase;
}

// The order-side conditions on o (and on the line f when an item is chosen), values appended.
QString orderConditions(const OrderTracking::Filter& filter, const SideSql& s, QVariantList& params)
{
    QString where;
    if (filter.party) {
        where += QStringLiteral(" AND o.partycode2 = ?");
        params << *filter.party;
    } else {
        where += QStringLiteral(" AND o.partycode2 > 0");
    }
    if (filter.order) {
        where += QStringLiteral(" AND ") + s.ref + QStringLiteral(" = ?");
        params << *filter.order;
    }
    return where;
}

// The cast keeps SQLite, which has no statistics here, off the item index (as a plus would, which a
// server refuses on text): a busy item has lines by the ten thousand, the documents read here a few each.
QString itemCondition(const OrderTracking::Filter& filter, QVariantList& params)
{
    if (!filter.item)
        return {};
    params << *filter.item;
    return QStringLiteral(" AND CAST(f.ItemCode AS TEXT) = ?");
}

QString key(const QVariant& ref, const QVariant& party, const QVariant& item)
{
    return ref.toString() + QChar(0x1f) + party.toString() + QChar(0x1f) + item.toString().toLower();
}

QStringList rowColumns(OrderTracking::Side side)
{
    return {QStringLiteral("TranNo"),     sql(side).refName,          QStringLiteral("TranDate"),
            QStringLiteral("Serial"),     QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
            QStringLiteral("PartyCode2"), QStringLiteral("Text1"),    QStringLiteral("QtyOrder"),
            QStringLiteral("QtyOut"),     QStringLiteral("Bal")};
}

// The order list offers this many of the orders holding the typed text, the earliest first.
constexpr int OrderListRows = 200;

// Orders per read when every row is wanted (print, tests): few statements, bounded IN lists.
constexpr int WholePage = 500;

// The orders' own indexes are partial: SQLite takes them only when the query names its types as
// written.
const QString OrderTypes = QStringLiteral("o.TranType IN (92, 93)");

// Where an order stands in the tracking rows, as ixTransactionsOrderRuns holds it: by party name,
// then reference. Ranges are written per column: SQLite does not take a row value to the index.
const QString RunName = QStringLiteral("COALESCE(o.text1, '')");
const QString RunRef =
    QStringLiteral("COALESCE(CASE o.TranType WHEN 93 THEN o.D1 ELSE CAST(o.DocNo AS TEXT) END, '')");

double rounded(double v)
{
    return Amount::round2(v);
}

} // namespace

OrderTracking::OrderTracking(const Database& db, const AppContext& ctx, Side side)
    : m_db(db), m_ctx(ctx), m_side(side)
{
}

QString OrderTracking::refColumn() const
{
    return sql(m_side).refName;
}

QList<int> OrderTracking::executingTypes() const
{
    return m_side == Side::Sale ? QList<int>{30, 31, 32, 94} : QList<int>{20, 21, 22};
}

Recordset OrderTracking::rows(const Filter& filter) const
{
    const auto read = reader(filter);
    QList<Recordset::Row> all;
    Recordset::Row row;
    while (read(row))
        all << row;
    return Recordset(rowColumns(m_side), all);
}

std::function<bool(Recordset::Row&)> OrderTracking::reader(const Filter& filter) const
{
    struct State
    {
        Pages pages;
        Recordset page;
        int at = 0;
    };
    auto s = std::make_shared<State>(State{Pages(*this, filter, WholePage), {}, 0});
    return [s](Recordset::Row& row) {
        while (s->at >= s->page.recordCount()) {
            if (s->pages.atEnd())
                return false;
            s->page = s->pages.next();
            s->at = 0;
        }
        row = s->page.row(s->at++);
        return true;
    };
}

QStringList OrderTracking::columns() const
{
    return rowColumns(m_side);
}

Recordset OrderTracking::rowsOf(const QList<qint64>& shown, const QList<qint64>& matched,
                                const Filter& filter) const
{
    const SideSql& s = sql(m_side);
    const QList<int> types = executingTypes();

    QVariantList lineParams;
    for (qint64 t : shown)
        lineParams << t;
    for (qint64 t : matched)
        lineParams << t;
    const QString itemWhere = itemCondition(filter, lineParams);
    const Recordset ordered = m_db.query(
        QStringLiteral("SELECT o.TranNo, ") + s.ref + QStringLiteral(" AS ") + s.refName +
            QStringLiteral(", o.TranDate, f.Serial, f.ItemCode, f.ItemName, o.partycode2 AS PartyCode2, "
                           "o.text1 AS Text1, COALESCE(f.") +
            s.qty +
            QStringLiteral(", 0) AS QtyOrder, o.DocNo FROM Transactions o JOIN StockFlow f ON f.TranNo = "
                           "o.TranNo WHERE o.TranNo IN (") +
            Database::marks(shown.size() + matched.size()) + QStringLiteral(")") + itemWhere +
            // Orders without a reference first on both engines.
            QStringLiteral(" ORDER BY o.text1 NULLS FIRST, 2, f.Serial, o.TranDate, o.TranNo"),
        lineParams);

    // Only the documents of the parties and references shown are read, through the party index;
    // the pluses keep SQLite from reading the year's invoices instead when the page is large.
    QVariantList execParams;
    for (qint64 t : shown)
        execParams << t;
    execParams << m_ctx.FYID;
    for (int t : types)
        execParams << t;
    const QString execItem = itemCondition(filter, execParams);
    const Recordset supplied = m_db.query(
        QStringLiteral("SELECT ") + s.execRef +
            QStringLiteral(" AS Ref, e.partycode2 AS Party, f.ItemCode, SUM(COALESCE(f.") + s.qty +
            QStringLiteral(", 0)) AS Qty FROM (SELECT DISTINCT ") + s.ref +
            QStringLiteral(" AS Ref, o.partycode2 AS Party FROM Transactions o WHERE o.TranNo IN (") +
            Database::marks(shown.size()) +
            QStringLiteral(")) k JOIN Transactions e ON e.partycode2 = k.Party AND ") + s.execRef +
            QStringLiteral(
                " = k.Ref JOIN StockFlow f ON f.TranNo = e.TranNo WHERE +e.FYID = ? AND +e.TranType IN (") +
            Database::marks(int(types.size())) + QStringLiteral(") AND COALESCE(e.\"Cancel\", 0) = 0") +
            execItem + s.once + QStringLiteral(" GROUP BY ") + s.execRef +
            QStringLiteral(", e.partycode2, f.ItemCode"),
        execParams);

    QHash<QString, double> left;
    left.reserve(supplied.recordCount());
    for (int r = 0; r < supplied.recordCount(); ++r) {
        const Recordset::Row& row = supplied.row(r);
        left[key(row[0], row[1], row[2])] += row[3].toDouble();
    }

    // The order lines of one reference, party and item in the order they were placed.
    const int n = ordered.recordCount();
    // The selected columns by position: a large year has lines by the hundred thousand.
    enum { TranNo, Ref, TranDate, Serial, ItemCode, ItemName, PartyCode2, Text1, QtyOrder, DocNo };
    QList<int> placed(n);
    for (int r = 0; r < n; ++r)
        placed[r] = r;
    // What the placing order and the matching read of each line, taken once.
    struct Placing
    {
        int day = 0; // the date's rank among the year's order dates
        qint64 docNo = 0;
        qint64 serial = 0;
        QString key;
    };
    // Dates compare as their rank among the few distinct dates rather than as text per comparison.
    QHash<QString, int> dayOf;
    for (int r = 0; r < n; ++r)
        dayOf.insert(ordered.row(r)[TranDate].toString(), 0);
    QStringList days = dayOf.keys();
    std::sort(days.begin(), days.end());
    for (int i = 0; i < days.size(); ++i)
        dayOf[days[i]] = i;
    QList<Placing> placing(n);
    for (int r = 0; r < n; ++r) {
        const Recordset::Row& row = ordered.row(r);
        placing[r] = {dayOf.value(row[TranDate].toString()), row[DocNo].toLongLong(),
                      row[Serial].toLongLong(), key(row[Ref], row[PartyCode2], row[ItemCode])};
    }
    std::stable_sort(placed.begin(), placed.end(), [&](int a, int b) {
        const Placing& pa = placing[a];
        const Placing& pb = placing[b];
        if (pa.day != pb.day)
            return pa.day < pb.day;
        if (pa.docNo != pb.docNo)
            return pa.docNo < pb.docNo;
        return pa.serial < pb.serial;
    });
    QHash<QString, int> lastOfKey;
    lastOfKey.reserve(n);
    for (int r : placed)
        lastOfKey[placing[r].key] = r;
    QList<double> out(n, 0.0);
    for (int r : placed) {
        const QString& k = placing[r].key;
        const auto it = left.find(k);
        if (it == left.end())
            continue;
        const double take =
            lastOfKey.value(k) == r ? *it : std::clamp(ordered.row(r)[QtyOrder].toDouble(), 0.0, *it);
        out[r] = rounded(take);
        *it = rounded(*it - take);
    }

    const QSet<qint64> wanted(shown.cbegin(), shown.cend());
    QList<Recordset::Row> result;
    result.reserve(n);
    for (int r = 0; r < n; ++r) {
        const Recordset::Row& row = ordered.row(r);
        if (!wanted.contains(row[TranNo].toLongLong()))
            continue;
        const double ordQty = row[QtyOrder].toDouble();
        result << Recordset::Row{row[TranNo],   row[Ref],      row[TranDate],           row[Serial],
                                 row[ItemCode], row[ItemName], row[PartyCode2],         row[Text1],
                                 ordQty,        out[r],        rounded(ordQty - out[r])};
    }
    return Recordset(rowColumns(m_side), result);
}

// The orders the filter keeps, their year and type bound first.
static QString keptOrders(const OrderTracking& tracking, const OrderTracking::Filter& filter,
                          const SideSql& s, const AppContext& ctx, QVariantList& params)
{
    params << ctx.FYID << tracking.orderType();
    QString where = OrderTypes +
                    QStringLiteral(" AND o.FYID = ? AND o.TranType = ? AND COALESCE(o.\"Cancel\", 0) = 0") +
                    orderConditions(filter, s, params);
    if (filter.item) {
        where += QStringLiteral(" AND o.TranNo IN (SELECT f.TranNo FROM StockFlow f WHERE f.ItemCode = ?)");
        params << *filter.item;
    }
    return where;
}

int OrderTracking::rowCount(const Filter& filter) const
{
    // A row per line of a kept order, as the pages read them.
    QVariantList params;
    QString where = keptOrders(*this, filter, sql(m_side), m_ctx, params);
    where += itemCondition(filter, params);
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions o JOIN StockFlow f ON f.TranNo = o.TranNo "
                               "WHERE ") +
                    where,
                params)
        .toInt();
}

OrderTracking::Pages::Pages(const OrderTracking& tracking, const Filter& filter, int ordersPerPage)
    : m_tracking(tracking), m_filter(filter), m_perPage(std::max(1, ordersPerPage))
{
    m_atEnd = firstRuns({}, 1).isEmpty();
}

QString OrderTracking::Pages::select(const QString& columns, const QString& range, QVariantList& params) const
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Transactions o WHERE ") +
           keptOrders(m_tracking, m_filter, sql(m_tracking.m_side), m_tracking.m_ctx, params) + range;
}

QList<std::pair<QString, QString>> OrderTracking::Pages::firstRuns(const RunKey& from, int count) const
{
    const QString key = RunName + QStringLiteral(", ") + RunRef;
    QVariantList params;
    QString q;
    if (!from) {
        q = select(key, {}, params) + QStringLiteral(" ORDER BY 1, 2 LIMIT ?");
    } else {
        // The rest of the run's party name, then the names after it: each an index range.
        q = QStringLiteral("SELECT * FROM (") +
            select(key,
                   QStringLiteral(" AND ") + RunName + QStringLiteral(" = ? AND ") + RunRef +
                       QStringLiteral(" > ?"),
                   params) +
            QStringLiteral(" ORDER BY 2 LIMIT ?) a");
        params << from->first << from->second << count;
        q += QStringLiteral(" UNION ALL SELECT * FROM (") +
             select(key, QStringLiteral(" AND ") + RunName + QStringLiteral(" > ?"), params) +
             QStringLiteral(" ORDER BY 1, 2 LIMIT ?) b ORDER BY 1, 2 LIMIT ?");
        params << from->first << count;
    }
    params << count;
    const Recordset rs = m_tracking.m_db.query(q, params);
    QList<std::pair<QString, QString>> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out << std::make_pair(rs.value(r, 0).toString(), rs.value(r, 1).toString());
    return out;
}

Recordset OrderTracking::Pages::next()
{
    if (atEnd())
        return Recordset();
    RunKey to;
    const QList<Order> orders = page(m_from, to);
    m_from = to;
    m_atEnd = !to || firstRuns(to, 1).isEmpty();
    return rowsOf(orders);
}

QStringList OrderTracking::Pages::fields() const
{
    return rowColumns(m_tracking.m_side);
}

QList<Recordset::Row> OrderTracking::Pages::after(const Recordset::Row* last) const
{
    RunKey from;
    if (last) {
        // The page ended with the run of this row's order.
        const Recordset key =
            m_tracking.m_db.query(QStringLiteral("SELECT ") + RunName + QStringLiteral(", ") + RunRef +
                                      QStringLiteral(" FROM Transactions o WHERE o.TranNo = ?"),
                                  {last->value(0)});
        if (key.isEmpty())
            return {};
        from = std::make_pair(key.value(0, 0).toString(), key.value(0, 1).toString());
    }
    for (;;) {
        RunKey to;
        const QList<Order> orders = page(from, to);
        if (!to)
            return {};
        from = to;
        const Recordset rows = rowsOf(orders);
        if (rows.isEmpty())
            continue;
        QList<Recordset::Row> out;
        out.reserve(rows.recordCount());
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.row(r);
        return out;
    }
}

QList<OrderTracking::Order> OrderTracking::Pages::page(const RunKey& from, RunKey& to) const
{
    to.reset();
    // The page ends with the run of its last order: a run's lines interleave by Serial.
    const QList<std::pair<QString, QString>> runs = firstRuns(from, m_perPage);
    if (runs.isEmpty())
        return {};
    to = runs.last();
    const QString columns =
        QStringLiteral("o.TranNo, o.text1, ") + sql(m_tracking.m_side).ref + QStringLiteral(", o.partycode2");
    const QString name = QStringLiteral(" AND ") + RunName;
    const QString ref = QStringLiteral(" AND ") + RunRef;
    QVariantList params;
    QStringList parts;
    if (from && from->first == to->first) {
        parts << select(columns,
                        name + QStringLiteral(" = ?") + ref + QStringLiteral(" > ?") + ref +
                            QStringLiteral(" <= ?"),
                        params);
        params << to->first << from->second << to->second;
    } else {
        if (from) {
            parts << select(columns, name + QStringLiteral(" = ?") + ref + QStringLiteral(" > ?"), params);
            params << from->first << from->second;
            parts << select(columns, name + QStringLiteral(" > ?") + name + QStringLiteral(" < ?"), params);
            params << from->first << to->first;
        } else {
            parts << select(columns, name + QStringLiteral(" < ?"), params);
            params << to->first;
        }
        parts << select(columns, name + QStringLiteral(" = ?") + ref + QStringLiteral(" <= ?"), params);
        params << to->first << to->second;
    }
    const Recordset rs = m_tracking.m_db.query(parts.join(QStringLiteral(" UNION ALL ")), params);
    QList<Order> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Recordset::Row& row = rs.row(r);
        out << Order{row[0].toLongLong(), row[1].toString(), row[2].toString(), row[3].toLongLong()};
    }
    return out;
}

Recordset OrderTracking::Pages::rowsOf(const QList<Order>& orders) const
{
    if (orders.isEmpty())
        return Recordset(fields(), {});
    const SideSql& s = sql(m_tracking.m_side);
    QList<qint64> shown;
    QVariantList params;
    for (const Order& o : orders) {
        shown << o.tranNo;
        params << o.tranNo;
    }
    // The other orders the filter keeps of the shown ones' parties and references share their supply.
    const QString where = keptOrders(m_tracking, m_filter, s, m_tracking.m_ctx, params);
    const Recordset others = m_tracking.m_db.query(
        QStringLiteral("SELECT DISTINCT o.TranNo FROM (SELECT DISTINCT ") + s.ref +
            QStringLiteral(
                " AS Ref, o.DocNo, o.partycode2 AS Party FROM Transactions o WHERE o.TranNo IN (") +
            Database::marks(int(shown.size())) + QStringLiteral(")) k JOIN Transactions o") +
            m_tracking.m_db.dialect().indexedBy(s.runIndex) + QStringLiteral(" ON ") + s.sameRun +
            QStringLiteral(" WHERE ") + where,
        params);
    const QSet<qint64> seen(shown.cbegin(), shown.cend());
    QList<qint64> matched;
    for (int r = 0; r < others.recordCount(); ++r) {
        const qint64 t = others.value(r, 0).toLongLong();
        if (!seen.contains(t))
            matched << t;
    }
    return m_tracking.rowsOf(shown, matched, m_filter);
}

Recordset OrderTracking::detail(const QString& ref, const QVariant& party, const QString& item) const
{
    QList<int> types = executingTypes();
    const QList<int> moving = StockMoves::typesOf(m_ctx.InvMove);
    if (!moving.isEmpty())
        types.removeIf([&](int t) { return !moving.contains(t); });
    if (types.isEmpty())
        return Recordset(QStringList{}, {});
    const QString refCol = m_side == Side::Sale ? QStringLiteral("D1") : QStringLiteral("D2");
    // The pluses and the cast leave SQLite one index to take, the party's and reference's: a year's invoices
    // or an item's lines are many more rows than the few documents naming one order.
    QVariantList params{party, ref, m_ctx.FYID, item};
    for (int t : types)
        params << t;
    return m_db.query(
        QStringLiteral("SELECT t.TranNo, t.DocNo, t.TranDate, (tt.\"Short\" || ' ' || t.DocNo) AS "
                       "TranRefShort, t.TranType, t.") +
            refCol +
            QStringLiteral(", t.partycode2 AS PartyCode2, t.FYID, t.\"Cancel\", f.ItemCode, f.StockIn, "
                           "f.StockOut, f.Unit, f.Rate, f.GrossAmt, f.DiscRate, f.DiscAmt, f.ItemValue "
                           "FROM Transactions t JOIN StockFlow f ON f.TranNo = t.TranNo LEFT JOIN "
                           "TranType tt ON tt.TranType = t.TranType WHERE t.partycode2 = ? AND t.") +
            refCol +
            QStringLiteral(
                " = ? AND +t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND CAST(f.ItemCode AS TEXT) = ? "
                "AND +t.TranType IN (") +
            Database::marks(int(types.size())) + QStringLiteral(") ORDER BY t.TranDate, t.DocNo, f.Serial"),
        params);
}

Recordset OrderTracking::orderList(const QString& typed) const
{
    const SideSql& s = sql(m_side);
    const QString bind = s.listBind;
    QVariantList params{orderType(), m_ctx.FYID};
    QString narrowed;
    if (!typed.isEmpty()) {
        // Both sides in capitals: SQLite's LIKE ignores the case of A to Z, a server's does not.
        narrowed = QStringLiteral(" AND (UPPER(") + s.ref + QStringLiteral(") LIKE UPPER(?)") +
                   SqlLike::EscapeClause + QStringLiteral(" OR UPPER(o.text1) LIKE UPPER(?)") +
                   SqlLike::EscapeClause + QStringLiteral(")");
        params << SqlLike::contains(typed) << SqlLike::contains(typed);
    }
    params << OrderListRows;
    // Unnarrowed, the date index gives the first orders at once. Narrowed, the orders' own index
    // holds every value tested: the date index would read each order's row to test it.
    const QString from = typed.isEmpty()
                             ? QStringLiteral("Transactions o")
                             : QStringLiteral("Transactions o") +
                                   m_db.dialect().indexedBy(QStringLiteral("ixTransactionsOrders"));
    const Recordset rs = m_db.query(
        QStringLiteral("SELECT o.TranNo, o.") + bind + QStringLiteral(", o.TranDate, o.text1 FROM ") + from +
            QStringLiteral(" WHERE ") + OrderTypes + QStringLiteral(" AND o.TranType = ? AND o.FYID = ?") +
            narrowed + QStringLiteral(" ORDER BY o.TranDate, o.DocNo LIMIT ?"),
        params);
    QList<Recordset::Row> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString desc = rs.value(r, 1).toString() + QStringLiteral("  (Dated ") +
                             Format::value(rs.value(r, 2), Format::VoucherDate) + QStringLiteral(") ") +
                             rs.value(r, 3).toString();
        rows << Recordset::Row{rs.value(r, 0), rs.value(r, 1).toString(), desc, rs.value(r, 3)};
    }
    return Recordset({QStringLiteral("TranNo"), bind, QStringLiteral("PODesc"), QStringLiteral("text1")},
                     rows);
}
