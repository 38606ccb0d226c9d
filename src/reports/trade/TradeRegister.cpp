/*
 * Builds the SQL for the item lines of sale or purchase documents and for their sums. typeSelect()
 * makes the query for one page of one document type, adding text and bound values side by side, so
 * each ? must meet its value in the order they are appended. The sort columns, the seek key and
 * the Field places must agree, or the next page would skip or repeat lines. totals() works apart
 * from the paging and chooses between stored day sums and an aggregate over the lines.
 */
#include "reports/trade/TradeRegister.h"

#include "data/Database.h"

namespace {

// Zero-based places, in fields() and in the select list, of the values that make up the page key.
// A column put in before one of them shifts it: TranNo is 31 here and 32 in the constructor's
// one-based list.
enum Field { DocNo = 0, D1 = 1, TranDate = 2, TranType = 4, Serial = 15, TranNo = 31, FlowId = 32 };

} // namespace

// The sort columns by one-based place in the select: 3 is the date, 1 DocNo or 2 D1, 5 the type,
// 32 TranNo, 16 Serial and 33 FlowId.
TradeRegister::TradeRegister(const Database& db, int fyid, TradeSide side)
    : TradePages(db, fyid, side,
                 side == TradeSide::Sale ? QStringLiteral("3, 1, 5, 32, 16, 33")
                                         : QStringLiteral("3, 2, 5, 32, 16, 33"))
{
}

QStringList TradeRegister::fields()
{
    return {"DocNo",    "D1",          "TranDate", "EmpID",      "TranType", "PartyCode2", "Text1",
            "Text2",    "Text4",       "Text5",    "Department", "Level2ID", "Region1ID",  "Region2ID",
            "SectorID", "Serial",      "ItemCode", "ItemName",   "Crtn",     "Bonus",      "Unit",
            "Rate",     "GrossAmt",    "DiscAmt",  "ItemValue",  "TotCrtn",  "TotBonus",   "TotQty",
            "TotExAmt", "TotDiscount", "TotInAmt", "TranNo",     "FlowId"};
}

QString TradeRegister::typeSelect(const TradeFilter& filter, int tranType, const Row* after, int limit,
                                  QVariantList& params) const
{
    using namespace TradeSql;
    const bool sale = m_side == TradeSide::Sale;
    // A null bill number is both sorted and selected as '', so the key taken from a row compares
    // with the column; a null in the comparison would drop rows.
    const QString order = sale ? QStringLiteral("t.DocNo") : QStringLiteral("COALESCE(t.D1, '')");
    // Five nulls hold the places on the purchase side, so Serial stays at 15 and one field list
    // serves both sides.
    const QString account =
        sale ? QStringLiteral("e.Department, a.Level2ID, a.Region1ID, a.Region2ID, a.SectorID")
             : QStringLiteral("NULL, NULL, NULL, NULL, NULL");
    // The whole quantity moved: out on a sale, in on a purchase, the other way on a return.
    const QString moved = sale ? QStringLiteral("l.StockOut") : QStringLiteral("l.StockIn");
    // A sale return with StockIn 12 gives TotQty -12, a sale with StockOut 12 gives 12; a null
    // quantity counts as 0.
    const QString back = sale ? QStringLiteral("l.StockIn") : QStringLiteral("l.StockOut");
    QString sql =
        QStringLiteral("SELECT t.DocNo, COALESCE(t.D1, ''), t.TranDate, t.EmpID, t.TranType, t.partycode2, "
                       "t.text1, t.text2, t.text4, t.text5, ") +
        account +
        QStringLiteral(", COALESCE(l.Serial, 0), l.ItemCode, l.ItemName, l.Crtn, l.Bonus, l.Unit, l.Rate, "
                       "l.GrossAmt, l.DiscAmt, l.ItemValue, ") +
        signedValue(m_side, QStringLiteral("l.Crtn")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("l.Bonus")) +
        QStringLiteral(", (CASE WHEN t.TranType = %1 THEN -COALESCE(%2, 0) ELSE COALESCE(%3, 0) END), ")
            .arg(types(m_side).returned)
            .arg(back, moved) +
        signedValue(m_side, QStringLiteral("l.GrossAmt")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("l.DiscAmt")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("l.ItemValue")) +
        QStringLiteral(
            ", t.TranNo, l.FlowId FROM Transactions t INNER JOIN StockFlow l ON l.TranNo = t.TranNo") +
        joins(m_side) +
        QStringLiteral(" WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0");
    params << m_fyid << tranType;
    sql += conditions(m_side, filter, params);
    // The values follow the sort: date, number, type, document, serial, line. With no key the page
    // starts at the first line.
    if (after) {
        sql += seekAfter(order + QStringLiteral(", t.TranType, t.TranNo, COALESCE(l.Serial, 0), l.FlowId"),
                         {after->value(TranDate), after->value(sale ? DocNo : D1), after->value(TranType),
                          after->value(TranNo), after->value(Serial), after->value(FlowId)},
                         params);
    }
    // The type is left out because the WHERE fixes it to one value; FlowId comes last to order
    // lines that share a serial.
    sql += QStringLiteral(" ORDER BY t.TranDate, ") + order +
           QStringLiteral(", t.TranNo, COALESCE(l.Serial, 0), l.FlowId LIMIT ?");
    params << limit;
    return sql;
}

TradeRegister::Totals TradeRegister::totals(const TradeFilter& filter, bool kept) const
{
    using namespace TradeSql;
    // Qualified because the variable hides the function of the same name from its own initializer
    // on.
    const Sides types = TradeSql::types(m_side);
    QVariantList params{m_fyid, types.main, types.returned};
    QString sql;
    Totals t;
    if (kept && filter.onlyPeriod()) {
        // A row per day and type, however many lines the days hold.
        sql = QStringLiteral("SELECT TranType, SUM(Lines), SUM(GrossAmt), SUM(DiscAmt), SUM(ItemValue)"
                             " FROM DayLineTotals WHERE Grain = 2 AND FYID = ? AND TranType IN (?, ?)");
        if (filter.hasPeriod()) {
            // Both ends are included; ISO dates compared as text fall in date order.
            sql += QStringLiteral(" AND \"Period\" >= ? AND \"Period\" <= ?");
            params << filter.from->toString(Qt::ISODate) << filter.to->toString(Qt::ISODate);
        }
        sql += QStringLiteral(" GROUP BY TranType");
        t.fromKeptSums = true;
    } else {
        sql = QStringLiteral("SELECT t.TranType, COUNT(*), SUM(l.GrossAmt), SUM(l.DiscAmt), SUM(l.ItemValue)"
                             " FROM Transactions t INNER JOIN StockFlow l ON l.TranNo = t.TranNo") +
              joins(m_side) +
              QStringLiteral(" WHERE t.FYID = ? AND t.TranType IN (?, ?) AND COALESCE(t.\"Cancel\", 0) = 0") +
              conditions(m_side, filter, params) + QStringLiteral(" GROUP BY t.TranType");
    }
    const Recordset r = m_db.query(sql, params);
    for (int i = 0; i < r.recordCount(); ++i) {
        // At most one row comes back per type, and a type with no lines leaves its count at 0.
        // Gross 1000 on invoices and 200 on returns gives 800, while both line counts are added
        // unsigned.
        const bool isReturn = r.value(i, 0).toInt() == types.returned;
        const double sign = isReturn ? -1.0 : 1.0;
        (isReturn ? t.returnLines : t.mainLines) += r.value(i, 1).toLongLong();
        t.gross += sign * r.value(i, 2).toDouble();
        t.discount += sign * r.value(i, 3).toDouble();
        t.net += sign * r.value(i, 4).toDouble();
    }
    t.gross = TradeSql::cents(t.gross);
    t.discount = TradeSql::cents(t.discount);
    t.net = TradeSql::cents(t.net);
    return t;
}
