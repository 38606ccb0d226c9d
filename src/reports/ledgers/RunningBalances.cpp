#include "reports/ledgers/RunningBalances.h"

#include "data/Database.h"
#include "data/ProgressPulse.h"
#include "data/SmallCache.h"
#include "reports/common/LineMarks.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace RunningBalances {

namespace {

// The year's lines that carry a balance; %1 what is read, then a narrowing to the accounts listed
// in the bound JSON array, if `someAccounts`.
QString lines(const Dialect& dialect, bool someAccounts)
{
    QString out = QStringLiteral("SELECT %1 FROM Transactions t") +
                  dialect.indexedBy(QStringLiteral("ixTransactionsYearLines")) +
                  QStringLiteral(" JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                 "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
                                 "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");
    if (someAccounts)
        out += QStringLiteral(" AND s.AccCode IN (") + dialect.integersOf(QStringLiteral("?")) + u')';
    return out;
}

// The running value is rounded at the cent before its side is taken, so that a balance that
// nets to zero through binary fractions reads 0 "Debit", not a residue on the credit side. Only
// the lines whose stored values differ are written, in key order: on a large book that writes
// each page once, not once per account on it.
QString rewriteSql(const Dialect& dialect, bool someAccounts)
{
    return QStringLiteral("UPDATE SubTransactions SET Balance = r.Balance, \"Status\" = r.Side "
                          "FROM (SELECT Serial, Balance, Side "
                          "      FROM (SELECT Serial, OldBalance, OldSide, ABS(Run) AS Balance, "
                          "                   CASE WHEN Run < 0 THEN 'Credit' ELSE 'Debit' END AS Side "
                          "            FROM (") +
           lines(dialect, someAccounts)
               .arg(QStringLiteral("s.Serial AS Serial, s.Balance AS OldBalance, s.\"Status\" AS OldSide, "
                                   "ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) OVER ("
                                   "PARTITION BY s.AccCode ORDER BY t.TranDate, s.Serial "
                                   "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run")) +
           QStringLiteral(") n) b "
                          "      WHERE OldBalance IS DISTINCT FROM Balance OR OldSide IS DISTINCT FROM Side "
                          "      ORDER BY Serial) r "
                          "WHERE SubTransactions.Serial = r.Serial "
                          "  AND (SubTransactions.Balance IS DISTINCT FROM r.Balance "
                          "OR SubTransactions.\"Status\" IS DISTINCT FROM r.Side)");
}

// The marks of the accounts' balanced lines (all, or those of the accounts listed).
LineMarks::Marks marksOf(const Database& db, int fyid, const QString& accounts)
{
    QVariantList params{fyid};
    if (!accounts.isNull())
        params << accounts;
    return LineMarks::read(db, lines(db.dialect(), !accounts.isNull()), QStringLiteral("s.AccCode"),
                           {QStringLiteral("t.TranDate"), QStringLiteral("s.Serial"),
                            QStringLiteral("s.Debit"), QStringLiteral("s.Credit"),
                            QStringLiteral("s.Balance"), QStringLiteral("s.\"Status\"")},
                           params, LineMarks::Codes::Numbers);
}

const QString Kind = QStringLiteral("ledger");

} // namespace

int rewrite(const Database& db, int fyid, const Pulse& pulse, int pulseSteps)
{
    const LineMarks::Marks last = LineMarks::kept(db, fyid, Kind);
    Transaction tx(db);
    const ProgressPulse guard(db, pulse, pulseSteps);
    // Without marks every account is to be rewritten: reading them first would find just that.
    const LineMarks::Marks now = last.empty() ? LineMarks::Marks{} : marksOf(db, fyid, QString());
    // The accounts whose lines may have moved since the last rewrite, gone ones included.
    const LineMarks::Changed changed = LineMarks::changed(last, now);
    if (!last.empty() && !changed.any())
        return 0;
    const bool all = changed.none || last.empty() || changed.codes.size() >= qsizetype(now.size());

    // Two sorts of the lines: by account and date for the running sums, then by line so that
    // each page is written once.
    const auto rewriteLines = [&db](bool someAccounts, const QVariantList& params) {
        const SmallCache cache(db);
        return db.exec(rewriteSql(db.dialect(), someAccounts), params);
    };
    int written = 0;
    LineMarks::Marks after;
    if (all) {
        written = rewriteLines(false, {fyid});
        after = marksOf(db, fyid, QString());
    } else {
        QJsonArray list;
        for (const QString& code : changed.codes)
            list.append(code.toLongLong());
        const QString accounts = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        written = rewriteLines(true, {fyid, accounts});
        after = now;
        for (const auto& [account, mark] : marksOf(db, fyid, accounts))
            after[account] = mark;
    }
    tx.commit();
    LineMarks::keep(db, fyid, Kind, after);
    return written;
}

} // namespace RunningBalances
