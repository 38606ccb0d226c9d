#include "reports/ledgers/AccountLedger.h"

#include "data/Database.h"
#include "data/KeptBalances.h"

#include <cmath>
#include <limits>

namespace {

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The document types that have a TranType row: only their lines are listed.
QList<int> listedTypes(const Database& db)
{
    const Recordset rs = db.query(QStringLiteral("SELECT TranType FROM TranType"));
    QList<int> types;
    for (int r = 0; r < rs.recordCount(); ++r)
        types << rs.value(r, 0).toInt();
    return types;
}

} // namespace

const QStringList& AccountLedger::fields()
{
    static const QStringList f = {"TranNo",       "TranDate", "TranType", "d1",    "TranRefLong",
                                  "TranRefShort", "AccCode",  "Desc",     "Debit", "Credit",
                                  "Balance",      "Status",   "Serial",   "FYID",  "Cancel"};
    return f;
}

AccountLedger::AccountLedger(const Database& db, Params params) : m_db(db), m_params(std::move(params))
{
    const Params& p = m_params;
    const KeptBalances::Span span = p.period ? KeptBalances::Span{p.from, p.to} : KeptBalances::Span{};
    m_walkByDate = !(p.period && p.from > p.to) &&
                   KeptBalances::account(m_db, p.fyid, p.accCode, span).lines >= p.walkByDateFrom;
}

QString AccountLedger::side(double balance)
{
    return balance < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

AccountLedger::Figures AccountLedger::figures() const
{
    Figures f;
    const Params& p = m_params;
    if (p.period) {
        const KeptBalances::AccountTotals before =
            KeptBalances::account(m_db, p.fyid, p.accCode, {QDate(), p.from.addDays(-1)});
        f.broughtForward = before.lines > 0;
        f.opening = f.broughtForward ? before.balance() : 0;
        if (p.from > p.to)
            return f; // nothing lies in a reversed period
    }
    const KeptBalances::Span span = p.period ? KeptBalances::Span{p.from, p.to} : KeptBalances::Span{};
    const KeptBalances::AccountTotals listed =
        KeptBalances::account(m_db, p.fyid, p.accCode, span, listedTypes(m_db));
    f.debit = listed.debit;
    f.credit = listed.credit;
    f.lines = listed.lines;
    return f;
}

QString AccountLedger::select() const
{
    return QStringLiteral(
        "SELECT t.TranNo, t.TranDate, t.TranType, t.D1 AS d1,"
        " tt.\"Name\" || ' No. ' || t.DocNo AS TranRefLong, tt.\"Short\" || ' ' || t.DocNo AS TranRefShort,"
        " s.AccCode, s.\"Desc\", s.Debit, s.Credit, s.Balance, s.\"Status\", s.Serial, t.FYID, t.\"Cancel\"");
}

// The listed lines' conditions, after the account's.
static const QString Listed =
    QStringLiteral(" AND COALESCE(t.\"Cancel\", 0) = 0"
                   " AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");

// The walk: the year's documents in date order, the account's lines on each. The account
// condition is kept off its index (unary +) so that the planner cannot turn it around.
static const QString Walk = QStringLiteral(" FROM Transactions t INDEXED BY ixTransactionsYearDate"
                                           " CROSS JOIN SubTransactions s ON s.TranNo = t.TranNo"
                                           " CROSS JOIN TranType tt ON tt.TranType = t.TranType"
                                           " WHERE t.FYID = ? AND +s.AccCode = ?");

void AccountLedger::withinPeriod(QString& sql, QVariantList& params, bool fromItsStart) const
{
    const Params& p = m_params;
    if (!p.period)
        return;
    if (fromItsStart) {
        sql += QStringLiteral(" AND t.TranDate >= ?");
        params << iso(p.from);
    }
    sql += QStringLiteral(" AND t.TranDate <= ?");
    params << iso(p.to);
}

QString AccountLedger::nextDate(const QString& after) const
{
    const Params& p = m_params;
    QString sql = QStringLiteral("SELECT t.TranDate") + Walk + Listed;
    QVariantList params{p.fyid, p.accCode};
    if (!after.isEmpty()) {
        sql += QStringLiteral(" AND t.TranDate > ?");
        params << after;
    }
    withinPeriod(sql, params, after.isEmpty());
    sql += QStringLiteral(" ORDER BY t.TranDate LIMIT 1");
    return m_db.scalar(sql, params).toString();
}

void AccountLedger::readDay(const QString& date) const
{
    const Params& p = m_params;
    const Recordset rs =
        m_db.query(select() + Walk + Listed + QStringLiteral(" AND t.TranDate = ? ORDER BY s.Serial"),
                   {p.fyid, p.accCode, date});
    m_day->date = date;
    m_day->rows.clear();
    m_day->rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        m_day->rows.append(rs.row(r));
}

QList<PagedRowsModel::Row> AccountLedger::pageByDate(const PagedRowsModel::Row* after, int limit) const
{
    QList<PagedRowsModel::Row> out;
    QString date;
    qint64 serial = 0;
    if (after) {
        date = after->value(TranDate).toString();
        serial = after->value(Serial).toLongLong();
        if (m_day->date != date)
            readDay(date);
    }
    while (out.size() < limit) {
        if (!date.isEmpty())
            for (const PagedRowsModel::Row& row : std::as_const(m_day->rows))
                if (row.value(Serial).toLongLong() > serial) {
                    out.append(row);
                    if (out.size() == limit)
                        return out;
                }
        date = nextDate(date);
        if (date.isEmpty())
            break;
        readDay(date);
        serial = std::numeric_limits<qint64>::min();
    }
    return out;
}

QList<PagedRowsModel::Row> AccountLedger::page(const PagedRowsModel::Row* after, int limit) const
{
    const Params& p = m_params;
    if (limit <= 0 || (p.period && p.from > p.to))
        return {};
    // A busy account walks the year's documents in date order and finds its lines on each, a
    // day at a time; a quiet one reads its own lines by account and orders them.
    if (m_walkByDate)
        return pageByDate(after, limit);
    QString sql = select() +
                  QStringLiteral(" FROM SubTransactions s INDEXED BY ixSubTransactionsAccCode"
                                 " CROSS JOIN Transactions t ON t.TranNo = s.TranNo"
                                 " CROSS JOIN TranType tt ON tt.TranType = t.TranType"
                                 " WHERE t.FYID = ? AND s.AccCode = ?") +
                  Listed;
    QVariantList params{p.fyid, p.accCode};
    // One lower bound on the date, the later of the period's start and the last row read, so
    // that each page's index range starts where the page before ended.
    if (after) {
        const QString date = after->value(TranDate).toString();
        sql += QStringLiteral(" AND t.TranDate >= ? AND (t.TranDate > ? OR s.Serial > ?)");
        params << date << date << after->value(Serial).toLongLong();
    }
    withinPeriod(sql, params, !after);
    sql += QStringLiteral(" ORDER BY t.TranDate, s.Serial LIMIT ?");
    params << limit;

    const Recordset rs = m_db.query(sql, params);
    QList<PagedRowsModel::Row> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.append(rs.row(r));
    return rows;
}

PagedRowsModel::Source AccountLedger::source(double opening) const
{
    PagedRowsModel::Source s;
    s.fields = fields();
    // The source outlives no window: it copies the ledger (the database is the context's).
    const AccountLedger ledger = *this;
    s.fetch = [ledger](const PagedRowsModel::Row* after, int limit) { return ledger.page(after, limit); };
    s.step = [](PagedRowsModel::Row& row, QVariant& carry) {
        const double balance = carry.toDouble() + row[Debit].toDouble() - row[Credit].toDouble();
        carry = balance;
        row[Balance] = std::abs(balance);
        row[Status] = side(balance);
    };
    s.carry = opening;
    return s;
}
