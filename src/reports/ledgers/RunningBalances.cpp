#include "reports/ledgers/RunningBalances.h"

#include "data/Database.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>

namespace RunningBalances {

namespace {

int onProgress(void* pulse)
{
    (*static_cast<const Pulse*>(pulse))();
    return 0;
}

// Installs the pulse on the connection for the life of one statement.
class PulseGuard
{
public:
    PulseGuard(const Database& db, const Pulse& pulse, int steps)
    {
        if (!pulse)
            return;
        const QVariant h = db.handle().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3* const*>(h.constData());
        if (m_handle)
            sqlite3_progress_handler(m_handle, std::max(1, steps), onProgress, const_cast<Pulse*>(&pulse));
    }
    ~PulseGuard()
    {
        if (m_handle)
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    PulseGuard(const PulseGuard&) = delete;
    PulseGuard& operator=(const PulseGuard&) = delete;

private:
    sqlite3* m_handle = nullptr;
};

// The running value is rounded at the cent before its side is taken, so that a balance that
// nets to zero through binary fractions reads 0 "Debit", not a residue on the credit side. The
// lines are written in key order: on a large book that writes each page once, not once per
// account on it.
const QString RewriteSql = QStringLiteral(
    "UPDATE SubTransactions SET Balance = r.Balance, \"Status\" = r.Side "
    "FROM (SELECT Serial, ABS(Run) AS Balance, "
    "             CASE WHEN Run < 0 THEN 'Credit' ELSE 'Debit' END AS Side "
    "      FROM (SELECT s.Serial AS Serial, "
    "                   ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) OVER ("
    "                       PARTITION BY s.AccCode ORDER BY t.TranDate, s.Serial "
    "                       ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run "
    "            FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
    "            WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
    "              AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)) w "
    "      ORDER BY Serial) r "
    "WHERE SubTransactions.Serial = r.Serial "
    "  AND (SubTransactions.Balance IS NOT r.Balance OR SubTransactions.\"Status\" IS NOT r.Side)");

} // namespace

int rewrite(const Database& db, int fyid, const Pulse& pulse, int pulseSteps)
{
    Transaction tx(db);
    int written = 0;
    {
        const PulseGuard guard(db, pulse, pulseSteps);
        written = db.exec(RewriteSql, {fyid});
    }
    tx.commit();
    return written;
}

} // namespace RunningBalances
