#include "reports/ledgers/RunningBalances.h"

#include "data/Database.h"
#include "data/SmallCache.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace RunningBalances {

namespace {

int onProgress(void* pulse)
{
    (*static_cast<const Pulse*>(pulse))();
    return 0;
}

// Installs the pulse on the connection for the life of one run.
class PulseGuard
{
public:
    PulseGuard(const Database& db, const Pulse& pulse, int steps)
    {
        if (!pulse)
            return;
        m_handle = db.sqliteHandle();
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

// An account's mark: a digest of what its balanced lines hold (date, serial, amounts and the
// stored balance and side), the same whatever order they are read in. Equal marks mean the
// lines and their stored values are as a rewrite left them, so the account's balances still
// stand. Accounts that are not plain numbers share the key of none.
using Account = std::optional<qint64>;
using Marks = std::map<Account, quint64>;

quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 digestOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return mix(quint64(sqlite3_value_int64(v)) ^ 1);
    case SQLITE_FLOAT: {
        double d = sqlite3_value_double(v);
        if (d == 0)
            d = 0; // -0 and 0 are one value
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return mix(bits ^ 2);
    }
    case SQLITE_NULL:
        return mix(3);
    default: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        quint64 h = 0xCBF29CE484222325ULL;
        for (int i = 0; i < n; ++i)
            h = (h ^ bytes[i]) * 0x100000001B3ULL;
        return mix(h ^ 4);
    }
    }
}

// The aggregate that marks the accounts of the lines it is given: the account first, then the
// values of the line.
void markStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* marks = static_cast<Marks*>(sqlite3_user_data(context));
    Account account;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        account = sqlite3_value_int64(argv[0]);
    quint64 line = 0;
    for (int i = 1; i < argc; ++i)
        line = mix(line ^ digestOf(argv[i]) ^ quint64(i));
    (*marks)[account] += line; // a sum: the order lines are read in does not count
}

void markFinal(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

const char* const MarkFunction = "running_balance_marks";

// The marks function on the connection while it is alive; it fills `marks`.
class MarkFunctionGuard
{
public:
    MarkFunctionGuard(const Database& db, Marks& marks) : m_handle(db.sqliteHandle())
    {
        if (!m_handle || sqlite3_create_function_v2(m_handle, MarkFunction, 7, SQLITE_UTF8, &marks, nullptr,
                                                    markStep, markFinal, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("The ledger lines could not be read."));
    }
    ~MarkFunctionGuard()
    {
        sqlite3_create_function_v2(m_handle, MarkFunction, 7, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    MarkFunctionGuard(const MarkFunctionGuard&) = delete;
    MarkFunctionGuard& operator=(const MarkFunctionGuard&) = delete;

private:
    sqlite3* m_handle;
};

// The marks of the last rewrite of each file and year, kept by the program while it runs. A mark
// stands for the lines' values themselves, so an account whose lines were changed by anyone, in
// this program or not, no longer matches it.
std::mutex keptLock;
std::map<std::tuple<QString, int>, Marks>& keptMarks()
{
    static std::map<std::tuple<QString, int>, Marks> marks;
    return marks;
}

// The year's lines that carry a balance; %1 what is read, %2 a narrowing to some accounts.
const QString Lines = QStringLiteral("SELECT %1 FROM Transactions t INDEXED BY ixTransactionsYearLines "
                                     "JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                     "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
                                     "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)%2");
const QString SomeAccounts = QStringLiteral(" AND s.AccCode IN (SELECT value FROM json_each(?))");

// The running value is rounded at the cent before its side is taken, so that a balance that
// nets to zero through binary fractions reads 0 "Debit", not a residue on the credit side. Only
// the lines whose stored values differ are written, in key order: on a large book that writes
// each page once, not once per account on it.
QString rewriteSql(bool someAccounts)
{
    return QStringLiteral("UPDATE SubTransactions SET Balance = r.Balance, \"Status\" = r.Side "
                          "FROM (SELECT Serial, Balance, Side "
                          "      FROM (SELECT Serial, OldBalance, OldSide, ABS(Run) AS Balance, "
                          "                   CASE WHEN Run < 0 THEN 'Credit' ELSE 'Debit' END AS Side "
                          "            FROM (") +
           Lines.arg(QStringLiteral("s.Serial AS Serial, s.Balance AS OldBalance, s.\"Status\" AS OldSide, "
                                    "ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) OVER ("
                                    "PARTITION BY s.AccCode ORDER BY t.TranDate, s.Serial "
                                    "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2) AS Run"),
                     someAccounts ? SomeAccounts : QString()) +
           QStringLiteral(")) "
                          "      WHERE OldBalance IS NOT Balance OR OldSide IS NOT Side "
                          "      ORDER BY Serial) r "
                          "WHERE SubTransactions.Serial = r.Serial "
                          "  AND (SubTransactions.Balance IS NOT r.Balance OR SubTransactions.\"Status\" IS "
                          "NOT r.Side)");
}

Marks marksOf(const Database& db, int fyid, const QString& accounts)
{
    Marks marks;
    const MarkFunctionGuard guard(db, marks);
    QVariantList params{fyid};
    if (!accounts.isNull())
        params << accounts;
    db.query(Lines.arg(QStringLiteral("%1(s.AccCode, t.TranDate, s.Serial, s.Debit, s.Credit, s.Balance, "
                                      "s.\"Status\")")
                           .arg(QLatin1String(MarkFunction)),
                       accounts.isNull() ? QString() : SomeAccounts),
             params);
    return marks;
}

} // namespace

int rewrite(const Database& db, int fyid, const Pulse& pulse, int pulseSteps)
{
    const auto key = std::make_tuple(db.path(), fyid);
    Marks last;
    {
        const std::lock_guard<std::mutex> lock(keptLock);
        const auto it = keptMarks().find(key);
        if (it != keptMarks().end())
            last = it->second;
    }

    Transaction tx(db);
    const PulseGuard guard(db, pulse, pulseSteps);
    // Without marks every account is to be rewritten: reading them first would find just that.
    const Marks now = last.empty() ? Marks{} : marksOf(db, fyid, QString());
    // The accounts whose lines may have moved since the last rewrite, gone ones included.
    QJsonArray changed;
    bool all = false;
    for (const auto& [account, mark] : now) {
        const auto it = last.find(account);
        if (it == last.end() || it->second != mark) {
            if (!account)
                all = true;
            else
                changed.append(*account);
        }
    }
    bool gone = false;
    for (const auto& entry : last)
        gone = gone || !now.count(entry.first);
    if (!last.empty() && changed.isEmpty() && !all && !gone)
        return 0;
    all = all || last.empty() || changed.size() == int(now.size());

    // Two sorts of the lines: by account and date for the running sums, then by line so that
    // each page is written once.
    const auto rewriteLines = [&db](bool someAccounts, const QVariantList& params) {
        const SmallCache cache(db);
        return db.exec(rewriteSql(someAccounts), params);
    };
    int written = 0;
    Marks after;
    if (all) {
        written = rewriteLines(false, {fyid});
        after = marksOf(db, fyid, QString());
    } else {
        const QString accounts = QString::fromUtf8(QJsonDocument(changed).toJson(QJsonDocument::Compact));
        written = changed.isEmpty() ? 0 : rewriteLines(true, {fyid, accounts});
        after = now;
        for (const auto& [account, mark] : marksOf(db, fyid, accounts))
            after[account] = mark;
    }
    tx.commit();
    const std::lock_guard<std::mutex> lock(keptLock);
    keptMarks()[key] = after;
    return written;
}

} // namespace RunningBalances
