#include "reports/receipts/ReceiptQuery.h"

#include "data/Database.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/SqlConditions.h"

#include <cmath>
#include <utility>

namespace {

enum Field { TranNo = 0, DocNo = 1, TranType = 14 };

// The money documents as the index that holds their sums names them: the totals are read from it
// only when the query names them as it does.
const QString MoneyTypes = QStringLiteral("t.TranType IN (28, 29, 38, 39)");

// " AND ..." of the chosen filters on t, in the order the window tests them. `periodAsFilter`: the
// period tests each row the walk reads, not the date index (the numbers bound the walk).
QString conditions(const ReceiptFilter& f, QVariantList& params, bool periodAsFilter = false)
{
    SqlConditions c(params);
    // A party's code begins with the five digits of its sub type; petty vouchers have no party.
    if (f.partyType)
        c.add(QStringLiteral("substr(CAST(t.partycode AS TEXT), 1, 5) = ?"), QString::number(*f.partyType));
    // The party's documents from the party index: the walk along the numbers then reads no row
    // of another party.
    if (f.party)
        c.add(QStringLiteral("t.TranNo IN (SELECT TranNo FROM Transactions WHERE partycode = ?)"), *f.party);
    if (f.employee)
        c.add(QStringLiteral("t.EmpID = ?"), *f.employee);
    if (f.hasPeriod())
        c.period(periodAsFilter ? QStringLiteral("COALESCE(t.TranDate, '')") : QStringLiteral("t.TranDate"),
                 *f.from, *f.to);
    return c.sql();
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

ReceiptQuery::Types ReceiptQuery::types(TradeSide side)
{
    return side == TradeSide::Sale ? Types{38, 39} : Types{28, 29};
}

ReceiptQuery::ReceiptQuery(const Database& db, int fyid, TradeSide side)
    : m_db(db), m_fyid(fyid), m_side(side)
{
}

const QStringList& ReceiptQuery::fields()
{
    static const QStringList names = {"TranNo",    "DocNo",      "TranDate", "Nature", "TranRefShort",
                                      "PartyCode", "PartyCode2", "EmpID",    "Text1",  "Text2",
                                      "D1",        "D1Date",     "Text4",    "Desc",   "TranType",
                                      "Received",  "Carriage",   "Tax1",     "Tax2",   "AdditionalTax",
                                      "Discount",  "TrAmount",   "FYID",     "EmpName"};
    return names;
}

QString ReceiptQuery::typeSelect(const ReceiptFilter& filter, int tranType, const Row* after, int limit,
                                 QVariantList& params) const
{
    QString sql = QStringLiteral(
        "SELECT t.TranNo, t.DocNo, t.TranDate, t.Nature, COALESCE(y.\"Short\", '') || ' ' || "
        "COALESCE(CAST(t.DocNo AS TEXT), ''), t.partycode, t.partycode2, t.EmpID, t.text1, t.text2, t.D1, "
        "t.D1Date, t.text4, t.\"Desc\", t.TranType, t.Received, t.carriage, t.Tax1, t.Tax2, t.AdditionalTax, "
        "t.Discount, t.tramount, t.FYID, COALESCE(e.EmpName, '')"
        " FROM Transactions t INNER JOIN TranType y ON y.TranType = t.TranType"
        " LEFT JOIN Employees e ON e.EmpID = t.EmpID"
        " WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0");
    params << m_fyid << tranType;
    sql += conditions(filter, params, filter.hasPeriod());
    if (filter.hasPeriod()) {
        // The rows go by number; the period's numbers bound the walk along the number index, read
        // from the date index without touching a row, so a month is not sorted for every page. The
        // bound is of DocNo + 0: of the column itself, the server walks the number index from its
        // end and filters the dates, a year's rows for a late month. The dates only filter the
        // walk: the server, which cannot see the bounds when it plans, would read the month from
        // the date index and sort it.
        const QString bound = QStringLiteral(
            "(SELECT %1(DocNo + 0) FROM Transactions WHERE FYID = ? AND TranType = ? AND TranDate >= ? AND "
            "TranDate <= ?)");
        for (const auto& [op, aggregate] : {std::pair{">=", "MIN"}, std::pair{"<=", "MAX"}}) {
            sql += QStringLiteral(" AND t.DocNo %1 ").arg(QLatin1String(op)) +
                   bound.arg(QLatin1String(aggregate));
            params << m_fyid << tranType << filter.from->toString(Qt::ISODate)
                   << filter.to->toString(Qt::ISODate);
        }
    }
    if (after) {
        // After (number, type, TranNo): this type's rows of the same number come after it only
        // when this type sorts later (one document of a type has a number).
        const QVariant docNo = after->value(DocNo);
        const int afterType = after->value(TranType).toInt();
        if (tranType == afterType) {
            sql += QStringLiteral(" AND t.DocNo >= ? AND (t.DocNo, t.TranNo) > (?, ?)");
            params << docNo << docNo << after->value(TranNo);
        } else {
            sql += tranType > afterType ? QStringLiteral(" AND t.DocNo >= ?")
                                        : QStringLiteral(" AND t.DocNo > ?");
            params << docNo;
        }
    }
    // Between the bounds a number is one document of the type and year (the number index is
    // unique), the order of the number index itself, which the server then reads without a sort.
    sql += filter.hasPeriod() ? QStringLiteral(" ORDER BY t.DocNo LIMIT ?")
                              : QStringLiteral(" ORDER BY t.DocNo, t.TranNo LIMIT ?");
    params << limit;
    return sql;
}

QList<ReceiptQuery::Row> ReceiptQuery::page(const ReceiptFilter& filter, const Row* after, int limit) const
{
    const Types t = types(m_side);
    // One select after the other: the order of the operands of + is not the order they run in,
    // and the values must be bound in the order the text names them.
    QVariantList params;
    QString sql = QStringLiteral("SELECT * FROM (") + typeSelect(filter, t.bank, after, limit, params);
    sql +=
        QStringLiteral(") b UNION ALL SELECT * FROM (") + typeSelect(filter, t.petty, after, limit, params);
    sql += QStringLiteral(") p ORDER BY 2, 15, 1 LIMIT ?");
    params << limit;
    return PagedRowsModel::rowsOf(m_db.query(sql, params));
}

ReceiptQuery::Totals ReceiptQuery::totals(const ReceiptFilter& filter) const
{
    const Types types = ReceiptQuery::types(m_side);
    QVariantList params{m_fyid, types.bank, types.petty};
    QString sql =
        QStringLiteral("SELECT COUNT(*), SUM(t.Received), SUM(t.carriage), SUM(t.AdditionalTax), "
                       "SUM(t.Discount) FROM Transactions t"
                       " WHERE t.FYID = ? AND t.TranType IN (?, ?) AND COALESCE(t.\"Cancel\", 0) = 0");
    // A party's few documents are read by their numbers; the rest from the sums' index.
    if (!filter.party)
        sql += QStringLiteral(" AND ") + MoneyTypes;
    sql += conditions(filter, params);
    const Recordset r = m_db.query(sql, params);
    Totals out;
    if (r.recordCount() == 0)
        return out;
    out.documents = r.value(0, 0).toLongLong();
    out.received = cents(r.value(0, 1).toDouble());
    out.withheld = cents(r.value(0, 2).toDouble());
    out.advance = cents(r.value(0, 3).toDouble());
    out.discount = cents(r.value(0, 4).toDouble());
    return out;
}
