#include "reports/ledgers/MultiLedgers.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/common/LedgerStream.h"
#include "reports/ledgers/AccountLedger.h"

#include <QHash>

#include <cmath>

namespace MultiLedgers {

namespace {

// The accounts of the selection, as a condition on AccLevel3 under the alias c.
QString chosen(const Selection& s, QVariantList& params)
{
    switch (s.kind) {
    case Selection::Kind::All:
        return QStringLiteral("1 = 1");
    case Selection::Kind::MainType:
        if (!s.subType.isNull()) {
            params << s.subType;
            return QStringLiteral("c.Level2ID = ?");
        }
        params << s.mainType;
        return QStringLiteral("c.Level1ID = ?");
    case Selection::Kind::Range:
        params << s.codeFrom << s.codeTo;
        return QStringLiteral("c.AccCode >= ? AND c.AccCode <= ?");
    }
    return QStringLiteral("0 = 1");
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

const QStringList& columns()
{
    static const QStringList c = {"AccCode",  "AccountName", "OpBalance", "OpStatus",     "ClBalance",
                                  "ClStatus", "TranNo",      "TranDate",  "TranRefShort", "Desc",
                                  "Debit",    "Credit",      "Balance",   "Status",       "Serial",
                                  "FYID",     "Cancel"};
    return c;
}

// A ledger's own columns as the line columns above.
const QList<int>& lineFields()
{
    using F = AccountLedger::Field;
    static const QList<int> f = {F::TranNo,  F::TranDate, F::TranRefShort, F::Desc, F::Debit, F::Credit,
                                 F::Balance, F::Status,   F::Serial,       F::FYID, F::Cancel};
    return f;
}

} // namespace

Print::ReportData data(const Database& db, int fyid, const Selection& selection, const Period& period,
                       int pageLines)
{
    QVariantList accountParams;
    const QString accountWhere = chosen(selection, accountParams);
    const Recordset chart = db.query(QStringLiteral("SELECT c.AccCode, c.AccName FROM AccLevel3 c WHERE ") +
                                         accountWhere + QStringLiteral(" ORDER BY c.AccCode"),
                                     accountParams);

    // The opening of every account from the kept balances: the lines dated before the from-date.
    const QHash<qint64, KeptBalances::AccountTotals> openings =
        KeptBalances::accounts(db, fyid, {QDate(), period.from.addDays(-1)});

    // What the printed lines move each account by, and how many they are at most (the kept
    // count takes in lines without an amount, which are not printed), of the listed types.
    QHash<qint64, KeptBalances::AccountTotals> printed;
    if (!period.on || period.from <= period.to) {
        QList<int> listed;
        const Recordset types = db.query(QStringLiteral("SELECT TranType FROM TranType"));
        for (int r = 0; r < types.recordCount(); ++r)
            listed << types.value(r, 0).toInt();
        const KeptBalances::Span span =
            period.on ? KeptBalances::Span{period.from, period.to} : KeptBalances::Span{};
        printed = KeptBalances::accounts(db, fyid, span, listed);
    }

    QList<LedgerStream::Code> accounts;
    accounts.reserve(chart.recordCount());
    for (int i = 0; i < chart.recordCount(); ++i) {
        const qint64 code = chart.value(i, 0).toLongLong();
        const double opening = cents(openings.value(code).balance());
        const KeptBalances::AccountTotals lines = printed.value(code);
        // Without a period the lines are the whole year: the opening is in them already.
        const double closing = cents((period.on ? opening : 0.0) + lines.balance());
        accounts.append({code,
                         {code, chart.value(i, 1), std::abs(opening), AccountLedger::side(opening),
                          std::abs(closing), AccountLedger::side(closing)},
                         lines.lines});
    }
    // The kept count takes in lines without an amount, which are not printed: their rows print
    // nothing.
    const Database* book = &db;
    return LedgerStream::data(
        columns(), std::move(accounts),
        [book, fyid, period](const QVariant& account, const QVariantList* after, int limit) {
            const AccountLedger ledger(*book,
                                       {fyid, account.toLongLong(), period.on, period.from, period.to});
            return ledger.page(after, limit);
        },
        lineFields(), pageLines);
}

} // namespace MultiLedgers
