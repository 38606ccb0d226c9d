#include "reports/ledgers/RunningBalances.h"

#include "data/Database.h"
#include "data/KeptRows.h"
#include "data/ProgressPulse.h"
#include "data/SmallCache.h"

namespace RunningBalances {

namespace {

// The year's lines that carry a balance, %1 standing for what is read of each: all of them in the
// documents' order, or the stale accounts' from the kept ledger lines, which hold an account's
// lines of the year together in date order (`k`, beside the line `s`).
QString lines(const Dialect& dialect, bool staleAccounts)
{
    const QString amounts = QStringLiteral(" AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");
    if (staleAccounts)
        return QStringLiteral("SELECT %1 FROM AccRunsStale r JOIN AccountLines k ON k.AccCode = r.AccCode "
                              "AND k.FYID = r.FYID JOIN SubTransactions s ON s.Serial = k.Serial "
                              "WHERE r.FYID = ?") +
               amounts;
    return QStringLiteral("SELECT %1 FROM Transactions t") +
           dialect.indexedBy(QStringLiteral("ixTransactionsYearLines")) +
           QStringLiteral(" JOIN SubTransactions s ON s.TranNo = t.TranNo "
                          "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
           amounts;
}

// The running value is rounded at the cent before its side is taken, so that a balance that
// nets to zero through binary fractions reads 0 "Debit", not a residue on the credit side. Only
// the lines whose stored values differ are written, in key order: on a large book that writes
// each page once, not once per account on it.
QString rewriteSql(const Dialect& dialect, bool staleAccounts)
{
    const QString run =
        QStringLiteral("s.Serial AS Serial, s.Balance AS OldBalance, s.\"Status\" AS OldSide, "
                       "ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) OVER ("
                       "PARTITION BY %1 ORDER BY %2, s.Serial "
                       "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run")
            .arg(staleAccounts ? QStringLiteral("k.AccCode") : QStringLiteral("s.AccCode"),
                 staleAccounts ? QStringLiteral("k.TranDate") : QStringLiteral("t.TranDate"));
    return QStringLiteral("UPDATE SubTransactions SET Balance = r.Balance, \"Status\" = r.Side "
                          "FROM (SELECT Serial, Balance, Side "
                          "      FROM (SELECT Serial, OldBalance, OldSide, ABS(Run) AS Balance, "
                          "                   CASE WHEN Run < 0 THEN 'Credit' ELSE 'Debit' END AS Side "
                          "            FROM (") +
           lines(dialect, staleAccounts).arg(run) +
           QStringLiteral(") n) b "
                          "      WHERE OldBalance IS DISTINCT FROM Balance OR OldSide IS DISTINCT FROM Side "
                          "      ORDER BY Serial) r "
                          "WHERE SubTransactions.Serial = r.Serial "
                          "  AND (SubTransactions.Balance IS DISTINCT FROM r.Balance "
                          "OR SubTransactions.\"Status\" IS DISTINCT FROM r.Side)");
}

// From this share of the chart's accounts on, one pass over all the year's lines costs less than
// reading the stale ones' lines account by account.
constexpr int AllAccountsShare = 4;

} // namespace

int rewrite(const Database& db, int fyid, const Pulse& pulse, int pulseSteps)
{
    // Decided inside the write: another process may have posted, or rewritten, meanwhile.
    Transaction tx(db);
    const ProgressPulse guard(db, pulse, pulseSteps);
    // A year never written (or whose marks were forgotten) has every balance to write.
    bool all = !KeptRows::writtenUnder(db, KeptRows::Runs::Ledger, fyid);
    if (!all) {
        const KeptRows::StaleRuns stale = KeptRows::staleRuns(db, KeptRows::Runs::Ledger, fyid);
        if (stale.codes == 0)
            return 0;
        const qint64 accounts = db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toLongLong();
        all = stale.withoutCode || stale.codes * AllAccountsShare >= accounts;
    }
    // The balances written here are not changes to mark.
    KeptRows::writing(db, KeptRows::Runs::Ledger, fyid);
    int written = 0;
    {
        // Two sorts of the lines: by account and date for the running sums, then by line so that
        // each page is written once.
        const SmallCache cache(db);
        if (!all)
            KeptRows::settleStaleFigures(db, KeptRows::Runs::Ledger, fyid);
        written = db.exec(rewriteSql(db.dialect(), !all), {fyid});
    }
    KeptRows::rewritten(db, KeptRows::Runs::Ledger, fyid);
    tx.commit();
    return written;
}

} // namespace RunningBalances
