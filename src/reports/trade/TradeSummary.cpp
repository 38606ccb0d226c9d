/*
 * Writes the SQL for one page of documents of a single type and computes the signed totals over
 * the same filter. typeSelect() fills the parameter list in the order its question marks appear,
 * and continues from the last row of the previous page when one is given. totals() runs its own
 * query, either on the day sums in DayTotals or on Transactions, and both branches return the same
 * seven columns so that one piece of code can add them up. The select list, fields() and the Field
 * positions must stay in step.
 */
#include "reports/trade/TradeSummary.h"

#include "data/Database.h"

namespace {

// Zero-based positions in fields() and in the select list, used to read the key out of a page's
// last row. TranRefShort takes position 4, so D1 is 5; a column inserted ahead of D1 shifts these
// numbers.
enum Field { TranNo = 0, DocNo = 1, TranType = 2, TranDate = 3, D1 = 5 };

} // namespace

// The last argument gives select columns counted from one: 4 is TranDate, 2 DocNo or 6 D1, 3
// TranType, 1 TranNo. It is the same sequence as the key in typeSelect(), so change the two
// together.
TradeSummary::TradeSummary(const Database& db, int fyid, TradeSide side)
    : TradePages(db, fyid, side,
                 side == TradeSide::Sale ? QStringLiteral("4, 2, 3, 1") : QStringLiteral("4, 6, 3, 1"))
{
}

QStringList TradeSummary::fields()
{
    return {"TranNo",   "DocNo",    "TranType",   "TranDate",    "TranRefShort", "D1",          "Nature",
            "Text1",    "EmpName",  "Department", "Level2ID",    "Region1ID",    "Region2ID",   "SectorID",
            "TotCrtn",  "TotBonus", "TotAmount",  "TotCarriage", "TotExTax",     "TotDiscount", "TotGross",
            "TrAmount", "Carriage", "Discount",   "TrGross"};
}

QString TradeSummary::typeSelect(const TradeFilter& filter, int tranType, const Row* after, int limit,
                                 QVariantList& params) const
{
    using namespace TradeSql;
    const bool sale = m_side == TradeSide::Sale;
    // Purchases go by the vendor's bill number as text; a missing one sorts first.
    const QString order = sale ? QStringLiteral("t.DocNo") : QStringLiteral("COALESCE(t.D1, '')");
    // The purchase side fills these four places with NULL, so the columns after them keep the same
    // positions on both sides.
    const QString account = sale ? QStringLiteral("a.Level2ID, a.Region1ID, a.Region2ID, a.SectorID")
                                 : QStringLiteral("NULL, NULL, NULL, NULL");
    // Worked example for one invoice: amount 1000, carriage 50 and discount 100 give 950 in
    // TotExTax (1000 - 50) and 1050 in TotGross (1000 - 50 + 100).
    QString sql =
        QStringLiteral(
            "SELECT t.TranNo, t.DocNo, t.TranType, t.TranDate, COALESCE(y.\"Short\", '') || ' ' || "
            "t.DocNo, COALESCE(t.D1, ''), t.Nature, t.text1, e.EmpName, e.Department, ") +
        account + QStringLiteral(", ") + signedValue(m_side, QStringLiteral("t.Tax2")) +
        QStringLiteral(", ") + signedValue(m_side, QStringLiteral("t.AdditionalTax")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("t.tramount")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("t.carriage")) + QStringLiteral(", ") +
        signedValue(m_side, QStringLiteral("(COALESCE(t.tramount, 0) - COALESCE(t.carriage, 0))")) +
        QStringLiteral(", ") + signedValue(m_side, QStringLiteral("t.Discount")) + QStringLiteral(", ") +
        signedValue(
            m_side,
            QStringLiteral("(COALESCE(t.tramount, 0) - COALESCE(t.carriage, 0) + COALESCE(t.Discount, 0))")) +
        QStringLiteral(", t.tramount, t.carriage, t.Discount, "
                       "COALESCE(t.tramount, 0) - COALESCE(t.carriage, 0) + COALESCE(t.Discount, 0)"
                       " FROM Transactions t INNER JOIN TranType y ON y.TranType = t.TranType") +
        joins(m_side) +
        QStringLiteral(" WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0");
    // Values bind by position: year and type first, then whatever conditions() adds, then the page
    // key, and the limit last.
    params << m_fyid << tranType;
    sql += conditions(m_side, filter, params);
    // The first page has no key and starts at the beginning. TranType and TranNo settle ties
    // between documents with the same date and number. D1 was selected with COALESCE, so the key
    // value matches the expression it is compared with.
    if (after) {
        sql += seekAfter(order + QStringLiteral(", t.TranType, t.TranNo"),
                         {after->value(TranDate), after->value(sale ? DocNo : D1), after->value(TranType),
                          after->value(TranNo)},
                         params);
    }
    // TranType can be left out here because the WHERE clause holds it to one value.
    sql += QStringLiteral(" ORDER BY t.TranDate, ") + order + QStringLiteral(", t.TranNo LIMIT ?");
    params << limit;
    return sql;
}

TradeSummary::Totals TradeSummary::totals(const TradeFilter& filter, bool kept) const
{
    const TradeSql::Sides types = TradeSql::types(m_side);
    Totals t;
    // Takes one row per document type and subtracts the returns: sales of 1000 and returns of 200
    // leave an amount of 800. The document counts carry no sign and are kept apart.
    auto add = [&](const Recordset& r) {
        for (int i = 0; i < r.recordCount(); ++i) {
            const bool isReturn = r.value(i, 0).toInt() == types.returned;
            const double sign = isReturn ? -1.0 : 1.0;
            (isReturn ? t.returnDocuments : t.mainDocuments) += r.value(i, 1).toLongLong();
            const double crtn = r.value(i, 2).toDouble(), bonus = r.value(i, 3).toDouble();
            const double amount = r.value(i, 4).toDouble(), carriage = r.value(i, 5).toDouble();
            const double discount = r.value(i, 6).toDouble();
            t.crtn += sign * crtn;
            t.bonus += sign * bonus;
            t.amount += sign * amount;
            t.carriage += sign * carriage;
            t.discount += sign * discount;
            // Working from the sums matches adding up typeSelect()'s rows, because SUM skips nulls
            // and the row expressions count them as zero.
            t.exTax += sign * (amount - carriage);
            t.gross += sign * (amount - carriage + discount);
        }
    };
    QVariantList params{m_fyid, types.main, types.returned};
    // DayTotals is queried by year, type and date alone, so any other filter has to go to the
    // documents.
    if (kept && filter.onlyPeriod()) {
        QString sql = QStringLiteral(
            "SELECT TranType, SUM(Documents), SUM(Crtn), SUM(Bonus), SUM(Amount), "
            "SUM(Carriage), SUM(Discount) FROM DayTotals WHERE FYID = ? AND TranType IN (?, ?)");
        // Both ends of the period are included, and their values follow the year and the two types
        // already in the list.
        if (filter.hasPeriod()) {
            sql += QStringLiteral(" AND TranDate >= ? AND TranDate <= ?");
            params << filter.from->toString(Qt::ISODate) << filter.to->toString(Qt::ISODate);
        }
        add(m_db.query(sql + QStringLiteral(" GROUP BY TranType"), params));
        t.fromKeptSums = true;
    } else {
        // conditions() adds its values to params while this text is being built, so the query must
        // run in a later statement.
        QString sql =
            QStringLiteral("SELECT t.TranType, COUNT(*), SUM(t.Tax2), SUM(t.AdditionalTax), "
                           "SUM(t.tramount), SUM(t.carriage), SUM(t.Discount) FROM Transactions t") +
            TradeSql::joins(m_side) +
            QStringLiteral(" WHERE t.FYID = ? AND t.TranType IN (?, ?) AND COALESCE(t.\"Cancel\", 0) = 0") +
            TradeSql::conditions(m_side, filter, params) + QStringLiteral(" GROUP BY t.TranType");
        add(m_db.query(sql, params));
    }
    for (double* v : {&t.crtn, &t.bonus, &t.gross, &t.discount, &t.exTax, &t.carriage, &t.amount})
        *v = TradeSql::cents(*v);
    return t;
}
