#include "reports/ledgers/AccountLedger.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/common/LedgerPage.h"

#include <cmath>

namespace {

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

AccountLedger::AccountLedger(const Database& db, Params params) : m_db(db), m_params(std::move(params)) {}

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

QList<PagedRowsModel::Row> AccountLedger::page(const PagedRowsModel::Row* after, int limit) const
{
    const Params& p = m_params;
    if (limit <= 0 || (p.period && p.from > p.to))
        return {};
    // The kept ledger lines hold the account's lines in date and posting order: a page reads the
    // rows it shows, however many lines a day holds. CROSS JOIN keeps SQLite to that order; the
    // join terms stand in WHERE, as a server takes no ON after CROSS JOIN.
    QString sql = select() +
                  QStringLiteral(" FROM AccountLines a CROSS JOIN SubTransactions s"
                                 " CROSS JOIN Transactions t CROSS JOIN TranType tt"
                                 " WHERE s.Serial = a.Serial AND t.TranNo = s.TranNo"
                                 " AND tt.TranType = t.TranType AND a.AccCode = ? AND a.FYID = ?") +
                  Listed;
    QVariantList params{p.accCode, p.fyid};
    return LedgerPage::read(m_db, std::move(sql), std::move(params),
                            {QStringLiteral("a.TranDate"), QStringLiteral("a.Serial"), TranDate, Serial},
                            {p.period, p.from, p.to}, after, limit);
}

PagedRowsModel::Source AccountLedger::source(double opening) const
{
    return LedgerPage::source(
        *this,
        [](PagedRowsModel::Row& row, QVariant& carry) {
            const double balance = carry.toDouble() + row[Debit].toDouble() - row[Credit].toDouble();
            carry = balance;
            row[Balance] = std::abs(balance);
            row[Status] = side(balance);
        },
        opening);
}
