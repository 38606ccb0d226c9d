/*
 * Builds and runs the SQL for the invoice-wise report: pages of invoices, their totals and the
 * rows behind one invoice. from() gives page() and, unless the sums per party serve, totals() the
 * same filter. A row from page() serves again as the `after` of the next call or, through keyOf(),
 * as the key for history(). Rows are plain value lists read by position, so the select list in
 * page() has to stay in the order of fields().
 */
#include "reports/activity/InvoiceActivity.h"

#include "data/Database.h"

namespace {

// The order is relied on twice: fields() and page() both splice this list in, and totals() assigns
// its sums by position to the members of Totals.
const QStringList MoneyColumns = {QStringLiteral("TrAmounts"),  QStringLiteral("Returns"),
                                  QStringLiteral("Payments"),   QStringLiteral("WHTaxs"),
                                  QStringLiteral("AdvAdjs"),    QStringLiteral("Discounts"),
                                  QStringLiteral("TotPayments")};

bool sale(TradeSide side)
{
    return side == TradeSide::Sale;
}

} // namespace

InvoiceActivity::InvoiceActivity(const Database& db, int fyid, TradeSide side)
    : m_db(db), m_fyid(fyid), m_side(side)
{
}

QStringList InvoiceActivity::fields(TradeSide side)
{
    QStringList out{QStringLiteral("TranNo"), QStringLiteral("TranType"), QStringLiteral("DocNo")};
    if (!sale(side))
        out << QStringLiteral("VendorInvNo");
    out << QStringLiteral("TranDate") << QStringLiteral("PartyCode") << MoneyColumns
        << QStringLiteral("BalAmt") << QStringLiteral("AccName") << QStringLiteral("EmpName")
        << QStringLiteral("Cancel");
    return out;
}

// The year's invoices (rows with an own row of a live document) the filter keeps, on o with
// the invoice's document t and its party's account a.
QString InvoiceActivity::from(const ActivityFilter& filter, QVariantList& params, bool shown) const
{
    // The kept row names a live document of its own (TranNo): the sums need it only for its
    // employee.
    QString sql = QStringLiteral(" FROM ") + ActivitySql::kept(m_side) + QStringLiteral(" o");
    if (shown || filter.employee)
        sql += QStringLiteral(" INNER JOIN Transactions t ON t.TranNo = o.TranNo");
    // An inner join even for the totals, so an invoice whose party has no account is left out of
    // them as it is of the rows.
    sql += QStringLiteral(" INNER JOIN AccLevel3 a ON a.AccCode = o.PartyCode");
    if (shown)
        sql += QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = t.EmpID");
    // Values are appended in the order their marks appear in the text: year, party conditions,
    // employee, period. A new condition has to keep text and value in step.
    sql += QStringLiteral(" WHERE o.FYID = ? AND o.Invoices > 0");
    params << m_fyid;
    sql += ActivitySql::partyConditions(filter, QStringLiteral("o.PartyCode"), params);
    if (filter.employee) {
        sql += QStringLiteral(" AND t.EmpID = ?");
        params << *filter.employee;
    }
    sql += ActivitySql::periodCondition(filter, QStringLiteral("o.TranDate"), params);
    return sql;
}

QList<InvoiceActivity::Row> InvoiceActivity::page(const ActivityFilter& filter, const Row* after,
                                                  int limit) const
{
    const bool s = sale(m_side);
    QStringList select{QStringLiteral("o.TranNo"), QStringLiteral("t.TranType"), QStringLiteral("o.DocNo")};
    if (!s)
        select << QStringLiteral("o.VendorInvNo");
    select << QStringLiteral("o.TranDate") << QStringLiteral("o.PartyCode");
    for (const QString& c : MoneyColumns)
        select << QStringLiteral("ROUND(o.%1, 2)").arg(c);
    select << QStringLiteral("ROUND(o.TrAmounts - o.TotPayments, 2)") << QStringLiteral("a.AccName")
           << QStringLiteral("COALESCE(e.EmpName, '')") << QStringLiteral("COALESCE(t.\"Cancel\", 0)");
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from(filter, params, true);
    // The order's key, the date first: bound on its own, it keeps the seek on the date index.
    const QStringList order =
        s ? QStringList{"o.TranDate", "o.DocNo", "t.TranType", "o.TranNo", "o.PartyCode"}
          : QStringList{"o.TranDate", "o.VendorInvNo", "o.DocNo", "t.TranType", "o.TranNo", "o.PartyCode"};
    // The next page starts after the last row's key, not at an offset. After sale 12 of 5 March,
    // sale 13 of that day passes and so does anything dated 6 March; another row numbered 12 that
    // day passes only with a higher type or, within the same type, a higher TranNo and then party.
    if (after) {
        const QStringList names = fields();
        QStringList marks;
        QVariantList values;
        for (const QString& column : order) {
            // mid(2) drops the o. or t. alias to get the name in fields(), so every order column
            // has to be one of the fields.
            values << after->value(names.indexOf(column.mid(2)));
            marks << QStringLiteral("?");
        }
        sql += QStringLiteral(" AND o.TranDate >= ? AND (") + order.join(QStringLiteral(", ")) +
               QStringLiteral(") > (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        params << values.first() << values;
    }
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    params << limit;
    const Recordset rs = m_db.query(sql, params);
    QList<Row> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.row(r);
    return out;
}

InvoiceActivity::Totals InvoiceActivity::totals(const ActivityFilter& filter, bool kept) const
{
    QStringList sums;
    QVariantList params;
    QString sql;
    // This branch applies only the party conditions, so an employee or a period needs the invoices
    // themselves.
    if (kept && !filter.employee && !filter.hasPeriod()) {
        // A row per party rather than every invoice of the year.
        for (const QString& c : MoneyColumns)
            sums << QStringLiteral("SUM(p.L%1)").arg(c);
        sums << QStringLiteral("SUM(p.LTrAmounts - p.LTotPayments)") << QStringLiteral("SUM(p.Listed)");
        sql = QStringLiteral(" FROM ") + ActivitySql::keptByParty(m_side) +
              QStringLiteral(" p INNER JOIN AccLevel3 a ON a.AccCode = p.PartyCode WHERE p.FYID = ?");
        params << m_fyid;
        sql += ActivitySql::partyConditions(filter, QStringLiteral("p.PartyCode"), params);
    } else {
        // Each invoice is rounded before summing so the totals agree with the rows shown: three
        // amounts of 1.004 show as 1.00 and total 3.00, where rounding the sum 3.012 would give
        // 3.01.
        for (const QString& c : MoneyColumns)
            sums << QStringLiteral("SUM(ROUND(o.%1, 2))").arg(c);
        sums << QStringLiteral("SUM(ROUND(o.TrAmounts - o.TotPayments, 2))") << QStringLiteral("COUNT(*)");
        sql = from(filter, params, false);
    }
    const Recordset rs =
        m_db.query(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + sql, params);
    Totals t;
    double* values[] = {&t.amounts,  &t.returns,   &t.payments,    &t.whTaxes,
                        &t.advances, &t.discounts, &t.totPayments, &t.balance};
    // With no invoice kept the sums are null and read as 0. The eighth pointer takes the balance,
    // the ninth column the count.
    for (int i = 0; i < 8; ++i)
        *values[i] = ActivitySql::cents(rs.value(0, i).toDouble());
    t.invoices = rs.value(0, 8).toLongLong();
    return t;
}

// Looks values up by field name, so the row must be in the order of fields(). vendorInvNo stays
// empty on the sale side, where it is no part of the key.
InvoiceActivity::Key InvoiceActivity::keyOf(const Row& row) const
{
    const QStringList names = fields();
    auto at = [&](const char* field) { return row.value(names.indexOf(QString::fromLatin1(field))); };
    Key k;
    k.docNo = at("DocNo").toLongLong();
    if (!sale(m_side))
        k.vendorInvNo = at("VendorInvNo").toString();
    k.date = QDate::fromString(at("TranDate").toString(), Qt::ISODate);
    k.party = at("PartyCode").toLongLong();
    return k;
}

Recordset InvoiceActivity::history(const Key& key) const
{
    const bool s = sale(m_side);
    QString sql = QStringLiteral("SELECT r.TranNo, ");
    if (!s)
        sql += QStringLiteral("r.VendorInvNo, ");
    // DocNo and TranDate pick the invoice, while DocNo2 and TranDate2 belong to the document that
    // wrote the row. DocRef guards each half against null, which would turn the whole text null:
    // 'RV' and 15 give 'RV 15'.
    sql += QStringLiteral(
               "r.TranType, y.\"Name\" AS Name, COALESCE(y.\"Short\", '') || ' ' || COALESCE(CAST(r.DocNo2 "
               "AS TEXT), '') AS "
               "DocRef, r.DocNo2, r.TranDate2, r.TrAmount, r.\"Return\" AS \"Return\", r.Payment, r.WHTax, "
               "r.AdvAdj, r.Discount, r.TotPayment FROM ") +
           ActivitySql::rows(m_side) +
           QStringLiteral(" r INNER JOIN Transactions t ON t.TranNo = r.TranNo"
                          " INNER JOIN TranType y ON y.TranType = r.TranType"
                          " WHERE r.PartyCode = ? AND r.DocNo = ? AND r.TranDate = ? AND r.FYID = ?"
                          " AND COALESCE(t.\"Cancel\", 0) = 0");
    QVariantList params{key.party, key.docNo, key.date.toString(Qt::ISODate), m_fyid};
    if (!s) {
        // As the kept rows hold it: a missing number is '', blanks around it do not count.
        sql += QStringLiteral(" AND TRIM(COALESCE(r.VendorInvNo, '')) = ?");
        params << key.vendorInvNo;
    }
    sql += QStringLiteral(" ORDER BY r.TranDate2, r.TranNo, r.Serial");
    return m_db.query(sql, params);
}
