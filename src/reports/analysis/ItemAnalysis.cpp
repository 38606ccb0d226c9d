#include "reports/analysis/ItemAnalysis.h"

#include "data/Database.h"
#include "reports/common/KeptPeriods.h"

namespace {

QList<ItemAnalysis::Row> rowsOf(const Recordset& r)
{
    QList<ItemAnalysis::Row> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        out << r.row(i);
    return out;
}

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The sales tax documents list beside the invoices and bills.
constexpr int SaleTaxInvoice = 31;
constexpr int SaleTaxPurchase = 21;

} // namespace

const QStringList& ItemAnalysis::fields()
{
    static const QStringList f = {"TranNo",     "TranType", "TranRefShort", "D1",          "TranDate",
                                  "Text1",      "EmpName",  "Department",   "Region1ID",   "Region2ID",
                                  "SectorID",   "ItemCode", "ItemName",     "Crtns",       "Bonuss",
                                  "Quantity",   "Unit",     "Rate",         "GrossAmount", "DiscAmount",
                                  "AmtExclTax", "FlowId"};
    return f;
}

ItemAnalysis::ItemAnalysis(const Database& db, int fyid, TradeSide side)
    : m_db(db), m_fyid(fyid), m_side(side)
{
}

QList<int> ItemAnalysis::types() const
{
    const TradeSql::Sides s = TradeSql::types(m_side);
    return {m_side == TradeSide::Sale ? SaleTaxInvoice : SaleTaxPurchase, s.main, s.returned};
}

QString ItemAnalysis::from() const
{
    // The kept item lines hold the item's lines by year and date: CROSS JOIN keeps SQLite on them.
    // Its join terms are in where(), as a server takes no ON after CROSS JOIN.
    return QStringLiteral(" FROM ItemLines h CROSS JOIN StockFlow l CROSS JOIN Transactions t"
                          " CROSS JOIN TranType tt") +
           TradeSql::joins(m_side);
}

QString ItemAnalysis::where(const QString& itemCode, const TradeFilter& f, QVariantList& params) const
{
    // The kept lines hold the documents' year, type, party and date beside the line: the conditions
    // on them go to its index too.
    QString sql =
        QStringLiteral(" WHERE l.FlowId = h.FlowId AND t.TranNo = l.TranNo AND tt.TranType = t.TranType"
                       " AND h.ItemCode = ? AND h.FYID = ? AND t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0");
    params << itemCode << m_fyid << m_fyid;
    if (f.party) {
        sql += QStringLiteral(" AND h.PartyCode = ?");
        params << *f.party;
    }
    if (f.hasPeriod()) {
        sql += QStringLiteral(" AND h.TranDate >= ? AND h.TranDate <= ?");
        params << iso(*f.from) << iso(*f.to);
    }
    return sql + TradeSql::conditions(m_side, f, params);
}

QString ItemAnalysis::columns() const
{
    using TradeSql::signedValue;
    const bool sale = m_side == TradeSide::Sale;
    const QString party = sale ? QStringLiteral("e.Department, a.Region1ID, a.Region2ID, a.SectorID")
                               : QStringLiteral("NULL, NULL, NULL, NULL");
    const QString moved = sale ? QStringLiteral("l.StockOut") : QStringLiteral("l.StockIn");
    const QString back = sale ? QStringLiteral("l.StockIn") : QStringLiteral("l.StockOut");
    return QStringLiteral(
               "SELECT t.TranNo, t.TranType, tt.\"Short\" || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '')"
               ", COALESCE(t.D1, ''), t.TranDate, t.text1, e.EmpName, ") +
           party + QStringLiteral(", l.ItemCode, l.ItemName, ") +
           signedValue(m_side, QStringLiteral("l.Crtn")) + QStringLiteral(", ") +
           signedValue(m_side, QStringLiteral("l.Bonus")) +
           QStringLiteral(", (CASE WHEN t.TranType = %1 THEN -COALESCE(%2, 0) ELSE COALESCE(%3, 0) END)")
               .arg(TradeSql::types(m_side).returned)
               .arg(back, moved) +
           QStringLiteral(", l.Unit, l.Rate, ") + signedValue(m_side, QStringLiteral("l.GrossAmt")) +
           QStringLiteral(", ") + signedValue(m_side, QStringLiteral("l.DiscAmt")) + QStringLiteral(", ") +
           signedValue(m_side, QStringLiteral("l.ItemValue")) + QStringLiteral(", l.FlowId");
}

QString ItemAnalysis::typeSelect(const QString& itemCode, const TradeFilter& f, int tranType,
                                 const Row* after, int limit, QVariantList& params) const
{
    const bool sale = m_side == TradeSide::Sale;
    const QString key = sale ? QStringLiteral("tt.\"Short\" || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '')")
                             : QStringLiteral("COALESCE(t.D1, '')");
    QString sql = columns() + from() + where(itemCode, f, params) +
                  QStringLiteral(" AND h.TranType = ? AND t.TranType = ?");
    params << tranType << tranType;
    if (after) {
        // The date bound keeps the seek on the index; the row value picks up after the key.
        const QString date = after->value(TranDate).toString();
        sql += QStringLiteral(" AND h.TranDate >= ? AND (h.TranDate, ") + key +
               QStringLiteral(", l.FlowId) > (?, ?, ?)");
        params << date << date << after->value(sale ? TranRefShort : D1).toString()
               << after->value(FlowId).toLongLong();
    }
    sql += QStringLiteral(" ORDER BY h.TranDate, ") + key + QStringLiteral(", l.FlowId LIMIT ?");
    params << limit;
    return sql;
}

QString ItemAnalysis::keySelect(const QString& itemCode, const TradeFilter& f, int tranType, const Row* after,
                                int limit, QVariantList& params) const
{
    // The kept item lines hold the document's year, type, party, date and number beside the line
    // (a cancelled one is not kept): the sale side's order and every filter but the employee's are
    // answered from them alone.
    const QString ref = QStringLiteral("tt.\"Short\" || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '')");
    QString sql =
        QStringLiteral("SELECT t.FlowId AS FlowId, t.TranDate AS TranDate, ") + ref +
        QStringLiteral(" AS Ref FROM (SELECT FlowId, TranType, PartyCode AS partycode2, TranDate,"
                       " DocNo, CAST(NULL AS INTEGER) AS EmpID FROM ItemLines WHERE ItemCode = ? AND FYID = ?"
                       " AND TranType = ?) t CROSS JOIN TranType tt") +
        TradeSql::joins(m_side) + QStringLiteral(" WHERE tt.TranType = t.TranType");
    params << itemCode << m_fyid << tranType;
    sql += TradeSql::conditions(m_side, f, params);
    if (after) {
        const QString date = after->value(TranDate).toString();
        sql += QStringLiteral(" AND t.TranDate >= ? AND (t.TranDate, ") + ref +
               QStringLiteral(", t.FlowId) > (?, ?, ?)");
        params << date << date << after->value(TranRefShort).toString() << after->value(FlowId).toLongLong();
    }
    sql += QStringLiteral(" ORDER BY t.TranDate, ") + ref + QStringLiteral(", t.FlowId LIMIT ?");
    params << limit;
    return sql;
}

QList<ItemAnalysis::Row> ItemAnalysis::page(const QString& itemCode, const TradeFilter& f, const Row* after,
                                            int limit) const
{
    if (limit <= 0 || (f.hasPeriod() && *f.from > *f.to))
        return {};
    // Each type from its own stretch of the index, then merged: an IN over the types would sort
    // the item's whole year for every page.
    QVariantList params;
    QStringList parts;
    if (m_side == TradeSide::Sale && !f.employee && !f.department) {
        // The page's lines picked from the kept item lines first, and only they read with their
        // documents: not each type's page, most of which the merge drops.
        for (const int type : types())
            parts << QStringLiteral("SELECT * FROM (") + keySelect(itemCode, f, type, after, limit, params) +
                         QStringLiteral(") p%1").arg(parts.size());
        const QString sql =
            columns() + QStringLiteral(" FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
            QStringLiteral(" ORDER BY 2, 3, 1 LIMIT ?) k CROSS JOIN StockFlow l"
                           " CROSS JOIN Transactions t CROSS JOIN TranType tt") +
            TradeSql::joins(m_side) +
            QStringLiteral(" WHERE l.FlowId = k.FlowId AND t.TranNo = l.TranNo"
                           " AND tt.TranType = t.TranType ORDER BY k.TranDate, k.Ref, k.FlowId");
        params << limit;
        return rowsOf(m_db.query(sql, params));
    }
    for (const int type : types())
        parts << QStringLiteral("SELECT * FROM (") + typeSelect(itemCode, f, type, after, limit, params) +
                     QStringLiteral(") p%1").arg(parts.size());
    const int key = m_side == TradeSide::Sale ? TranRefShort + 1 : D1 + 1;
    const QString sql =
        parts.join(QStringLiteral(" UNION ALL ")) +
        QStringLiteral(" ORDER BY %1, %2, %3 LIMIT ?").arg(TranDate + 1).arg(key).arg(FlowId + 1);
    params << limit;
    return rowsOf(m_db.query(sql, params));
}

namespace {

ItemAnalysis::Totals totalsOf(const Recordset& r)
{
    ItemAnalysis::Totals t;
    if (r.recordCount() == 0)
        return t;
    t.lines = r.value(0, 0).toLongLong();
    t.crtns = TradeSql::cents(r.value(0, 1).toDouble());
    t.bonus = TradeSql::cents(r.value(0, 2).toDouble());
    t.gross = TradeSql::cents(r.value(0, 3).toDouble());
    t.discount = TradeSql::cents(r.value(0, 4).toDouble());
    t.net = TradeSql::cents(r.value(0, 5).toDouble());
    return t;
}

} // namespace

ItemAnalysis::Totals ItemAnalysis::keptTotals(const QString& itemCode, const TradeFilter& f) const
{
    // Each row by its whole key: the item's year, or its months and days of the period; a
    // stretch of periods would read every item's rows in it.
    const QList<int> listed = types();
    QVariantList params;
    QStringList parts;
    for (const KeptPeriods::Piece& p : KeptPeriods::of(f, true)) {
        const QStringList periods = KeptPeriods::periods(p);
        if (periods.isEmpty())
            continue;
        parts << QStringLiteral(
                     "SELECT TranType, Lines, Crtn, Bonus, GrossAmt, DiscAmt, ItemValue FROM ItemTrade"
                     " WHERE Grain = ? AND FYID = ? AND TranType IN (?, ?, ?) AND \"Period\" IN (") +
                     Database::marks(periods.size()) + QStringLiteral(") AND ItemCode = ?");
        params << p.grain << m_fyid << listed[0] << listed[1] << listed[2];
        for (const QString& period : periods)
            params << period;
        params << itemCode;
    }
    if (parts.isEmpty())
        return {};
    using TradeSql::signedValue;
    const QString sql = QStringLiteral("SELECT SUM(Lines), SUM(") +
                        signedValue(m_side, QStringLiteral("t.Crtn")) + QStringLiteral("), SUM(") +
                        signedValue(m_side, QStringLiteral("t.Bonus")) + QStringLiteral("), SUM(") +
                        signedValue(m_side, QStringLiteral("t.GrossAmt")) + QStringLiteral("), SUM(") +
                        signedValue(m_side, QStringLiteral("t.DiscAmt")) + QStringLiteral("), SUM(") +
                        signedValue(m_side, QStringLiteral("t.ItemValue")) + QStringLiteral(") FROM (") +
                        parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t");
    return totalsOf(m_db.query(sql, params));
}

ItemAnalysis::Totals ItemAnalysis::totals(const QString& itemCode, const TradeFilter& f, bool kept) const
{
    Totals t;
    if (f.hasPeriod() && *f.from > *f.to)
        return t;
    const QList<int> listed = types();
    // The kept item sums know the item, type and date of a line, not its document's party or
    // employee; the sale side's also hold customers gone from the chart, which it leaves out.
    const bool byItemOnly =
        !f.party && !f.employee && !f.partyType && !f.sector && !f.department && !f.region1 && !f.region2;
    if (kept && byItemOnly &&
        (m_side == TradeSide::Purchase || !TradeSql::salesOutsideChart(m_db, m_fyid, listed)))
        return keptTotals(itemCode, f);
    using TradeSql::signedValue;
    QVariantList params;
    QString sql = QStringLiteral("SELECT COUNT(*), SUM(") + signedValue(m_side, QStringLiteral("l.Crtn")) +
                  QStringLiteral("), SUM(") + signedValue(m_side, QStringLiteral("l.Bonus")) +
                  QStringLiteral("), SUM(") + signedValue(m_side, QStringLiteral("l.GrossAmt")) +
                  QStringLiteral("), SUM(") + signedValue(m_side, QStringLiteral("l.DiscAmt")) +
                  QStringLiteral("), SUM(") + signedValue(m_side, QStringLiteral("l.ItemValue")) +
                  QStringLiteral(")");
    if (f.employee || f.department) {
        sql += from() + where(itemCode, f, params) +
               QStringLiteral(" AND h.TranType IN (?, ?, ?) AND t.TranType IN (?, ?, ?)");
        params << listed[0] << listed[1] << listed[2] << listed[0] << listed[1] << listed[2];
    } else {
        // The kept lines hold all else a sum asks of a document (year, type, party, date;
        // a cancelled one is not kept), so the documents are not read: one look-up a line, not two.
        sql += QStringLiteral(" FROM (SELECT FlowId, TranType, PartyCode AS partycode2, TranDate, CAST(NULL "
                              "AS INTEGER) AS EmpID"
                              " FROM ItemLines WHERE ItemCode = ? AND FYID = ? AND TranType IN (?, ?, ?)) t"
                              " CROSS JOIN StockFlow l CROSS JOIN TranType tt") +
               TradeSql::joins(m_side) +
               QStringLiteral(" WHERE l.FlowId = t.FlowId AND tt.TranType = t.TranType");
        params << itemCode << m_fyid << listed[0] << listed[1] << listed[2];
        sql += TradeSql::conditions(m_side, f, params);
    }
    return totalsOf(m_db.query(sql, params));
}

PagedRowsModel::Source ItemAnalysis::source(const QString& itemCode, const TradeFilter& filter) const
{
    PagedRowsModel::Source s;
    s.fields = fields();
    const ItemAnalysis query = *this;
    s.fetch = [query, itemCode, filter](const Row* after, int limit) {
        return query.page(itemCode, filter, after, limit);
    };
    return s;
}
