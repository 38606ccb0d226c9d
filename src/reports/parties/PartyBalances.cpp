#include "reports/parties/PartyBalances.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QStringList>

namespace {

// The sums of the kind's accounts over a span, per account, from the kept `table`.
QString sums(const Database& db, const QString& table, int fyid, const KeptBalances::Span& span,
             const QString& accounts, const QVariantList& accountParams, QVariantList& params)
{
    return QStringLiteral("(SELECT AccCode, SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM ") +
           KeptBalances::source(db, table, fyid, span, {},
                                QStringLiteral("AccCode IN (SELECT AccCode FROM AccLevel3 a WHERE ") +
                                    accounts + ')',
                                accountParams, params, KeptBalances::Codes::Many) +
           QStringLiteral(" k GROUP BY AccCode)");
}

// Departments are few: the stored ones equal to the chosen text, letter case ignored beyond ASCII
// too, go into the statement as values, so no stored text is ever read as a pattern.
QVariantList departmentsLike(const Database& db, const QString& chosen)
{
    const Recordset all =
        db.query(QStringLiteral("SELECT DISTINCT Department FROM Employees WHERE Department IS NOT NULL"));
    const QString folded = chosen.toCaseFolded();
    QVariantList out;
    for (int r = 0; r < all.recordCount(); ++r)
        if (all.value(r, 0).toString().toCaseFolded() == folded)
            out << all.value(r, 0);
    return out;
}

} // namespace

PartyBalances::PartyBalances(const Database& db, Kind kind, int fyid) : m_db(db), m_kind(kind), m_fyid(fyid)
{
}

QList<int> PartyBalances::mainTypes(Kind kind)
{
    switch (kind) {
    case Kind::Customers:
        return {120};
    case Kind::Vendors:
        return {210};
    case Kind::Cash:
        break;
    }
    return {100, 110};
}

Recordset PartyBalances::run(const QDate& from, const QDate& to, const Filter& filter) const
{
    const bool customers = m_kind == Kind::Customers;
    const bool byType = filter.level2Id.has_value() && m_kind != Kind::Cash;

    // Which accounts: the kind's main types, or one type of it.
    QString accounts;
    QVariantList accountParams;
    if (byType) {
        accounts = QStringLiteral("a.Level2ID = ?");
        accountParams << *filter.level2Id;
    } else {
        const QList<int> types = mainTypes(m_kind);
        accounts = QStringLiteral("a.Level1ID IN (") + Database::marks(types.size()) + ')';
        for (const int t : types)
            accountParams << t;
    }

    // Customers and vendors are most accounts of a busy day: the totals of every type together,
    // a period's rows side by side, read the days of a span in a few pages however many documents
    // they hold. Cash and banks are a handful of accounts, each found by its code.
    const QString table =
        m_kind == Kind::Cash ? QStringLiteral("AccBalances") : QStringLiteral("AccPeriodTotals");
    QVariantList params;
    // Before the from-date and up to the to-date: open at the start, so both take the
    // year-opening document when it lies inside them.
    const QString opening =
        sums(m_db, table, m_fyid, {QDate(), from.addDays(-1)}, accounts, accountParams, params);
    const QString closing = sums(m_db, table, m_fyid, {QDate(), to}, accounts, accountParams, params);

    const QString typeColumn =
        byType ? QStringLiteral("a.Level2ID AS Level2ID") : QStringLiteral("a.Level1ID");
    QString sql = QStringLiteral("SELECT a.AccCode, a.AccName, ");
    if (customers)
        sql += QStringLiteral("a.EmpID, ");
    sql += QStringLiteral(
               "ROUND(COALESCE(o.Debit, 0), 2) AS ODebits, ROUND(COALESCE(o.Credit, 0), 2) AS OCredits, "
               "ROUND(COALESCE(c.Debit, 0), 2) AS CDebits, ROUND(COALESCE(c.Credit, 0), 2) AS CCredits, ") +
           typeColumn;
    if (customers)
        sql += QStringLiteral(", e.Department, a.SectorID, a.Region1ID, a.Region2ID");
    sql += QStringLiteral(" FROM AccLevel3 a LEFT JOIN ") + opening +
           QStringLiteral(" o ON o.AccCode = a.AccCode") + QStringLiteral(" LEFT JOIN ") + closing +
           QStringLiteral(" c ON c.AccCode = a.AccCode");
    if (customers)
        sql += QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = a.EmpID");
    sql += QStringLiteral(" WHERE ") + accounts;
    params += accountParams;

    if (customers) {
        if (filter.department) {
            const QVariantList departments = departmentsLike(m_db, *filter.department);
            if (departments.isEmpty()) {
                sql += QStringLiteral(" AND 1 = 0");
            } else {
                sql += QStringLiteral(" AND e.Department IN (") + Database::marks(departments.size()) + ')';
                params += departments;
            }
        }
        const std::pair<const char*, const std::optional<qint64>*> ids[] = {
            {"a.EmpID", &filter.empId},
            {"a.SectorID", &filter.sectorId},
            {"a.Region1ID", &filter.region1Id},
            {"a.Region2ID", &filter.region2Id}};
        for (const auto& [column, id] : ids)
            if (id->has_value()) {
                sql += QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" = ?");
                params << **id;
            }
    }

    // The signed figures and their sides over the rounded sums; a closing balance of zero at
    // the cent is no balance.
    const QString outer =
        QStringLiteral("SELECT AccCode, AccName, ") + (customers ? QStringLiteral("EmpID, ") : QString()) +
        QStringLiteral(
            "ROUND(ODebits - OCredits, 2) AS ODiff, ABS(ROUND(ODebits - OCredits, 2)) AS OBalance, "
            "CASE WHEN ROUND(ODebits - OCredits, 2) < 0 THEN 'Credit' ELSE 'Debit' END AS OStatus, "
            "ROUND(CDebits - ODebits, 2) AS Debits, ROUND(CCredits - OCredits, 2) AS Credits, "
            "ROUND(CDebits - CCredits, 2) AS CDiff, ABS(ROUND(CDebits - CCredits, 2)) AS CBalance, "
            "CASE WHEN ROUND(CDebits - CCredits, 2) < 0 THEN 'Credit' ELSE 'Debit' END AS CStatus, ") +
        (byType ? QStringLiteral("Level2ID") : QStringLiteral("Level1ID")) +
        (customers ? QStringLiteral(", Department, SectorID, Region1ID, Region2ID") : QString()) +
        QStringLiteral(" FROM (") + sql +
        QStringLiteral(") b WHERE ROUND(CDebits - CCredits, 2) <> 0 ORDER BY AccCode");
    return m_db.query(outer, params);
}

PartyBalances::Totals PartyBalances::Totals::of(const Recordset& rows)
{
    Totals t;
    const int oDiff = rows.columnIndex(QStringLiteral("ODiff"));
    const int debits = rows.columnIndex(QStringLiteral("Debits"));
    const int credits = rows.columnIndex(QStringLiteral("Credits"));
    const int cDiff = rows.columnIndex(QStringLiteral("CDiff"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        t.open += Amount::cents(rows.value(r, oDiff).toDouble());
        t.debits += Amount::cents(rows.value(r, debits).toDouble());
        t.credits += Amount::cents(rows.value(r, credits).toDouble());
        t.close += Amount::cents(rows.value(r, cDiff).toDouble());
    }
    return t;
}

QString PartyBalances::balanceText(qint64 cents)
{
    const QString figure = Format::number(Amount::fromCents(cents < 0 ? -cents : cents), Format::Entry);
    return cents < 0 ? figure + QStringLiteral(" Credit ") : figure + QStringLiteral("  Debit ");
}

QString PartyBalances::sumText(qint64 cents)
{
    return Format::number(Amount::fromCents(cents), Format::Entry);
}
