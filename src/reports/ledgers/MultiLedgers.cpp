#include "reports/ledgers/MultiLedgers.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "reports/ledgers/AccountLedger.h"

#include <QHash>

#include <cmath>
#include <memory>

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

QString side(double balance)
{
    return balance < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

const QStringList& columns()
{
    static const QStringList c = {"AccCode",  "AccountName", "OpBalance", "OpStatus",     "ClBalance",
                                  "ClStatus", "TranNo",      "TranDate",  "TranRefShort", "Desc",
                                  "Debit",    "Credit",      "Balance",   "Status",       "Serial",
                                  "FYID",     "Cancel"};
    return c;
}
constexpr int AccountColumns = 6;

// A ledger's own columns as the line columns above.
const QList<int>& lineFields()
{
    using F = AccountLedger::Field;
    static const QList<int> f = {F::TranNo,  F::TranDate, F::TranRefShort, F::Desc, F::Debit, F::Credit,
                                 F::Balance, F::Status,   F::Serial,       F::FYID, F::Cancel};
    return f;
}

struct Account
{
    qint64 code = 0;
    QVariantList head; // the account's columns
    qint64 lines = 0;  // at most printed
};

// Reads the accounts' lines in order, an account's page at a time. Each account gives exactly
// the rows counted before: where fewer lines print (lines without an amount, or a book changed
// meanwhile by another user) the account's heading-only row stands in for each missing one,
// and it prints nothing.
class LineReader
{
public:
    LineReader(const Database& db, int fyid, Period period, std::shared_ptr<const QList<Account>> accounts,
               int pageLines)
        : m_db(db), m_fyid(fyid), m_period(std::move(period)), m_accounts(std::move(accounts)),
          m_pageLines(pageLines)
    {
    }

    bool operator()(QVariantList& row)
    {
        while (m_account < m_accounts->size()) {
            const Account& a = (*m_accounts)[m_account];
            const qint64 rows = std::max<qint64>(a.lines, 1);
            if (m_given >= rows) {
                ++m_account;
                m_given = 0;
                m_page.clear();
                m_next = 0;
                m_pageEnded = false;
                continue;
            }
            ++m_given;
            row.clear();
            row.reserve(columns().size());
            row << a.head;
            if (a.lines > 0 && nextLine(a)) {
                const PagedRowsModel::Row& line = m_page[m_next++];
                for (const int f : lineFields())
                    row << line.value(f);
            } else {
                for (int i = AccountColumns; i < columns().size(); ++i)
                    row << QVariant();
            }
            return true;
        }
        return false;
    }

private:
    // Whether a line of the account stands in the page, reading its next page when due.
    bool nextLine(const Account& a)
    {
        if (m_next < m_page.size())
            return true;
        if (m_pageEnded)
            return false;
        const PagedRowsModel::Row after = m_page.isEmpty() ? PagedRowsModel::Row() : m_page.last();
        const AccountLedger ledger(m_db, {m_fyid, a.code, m_period.on, m_period.from, m_period.to});
        m_page = ledger.page(after.isEmpty() ? nullptr : &after, m_pageLines);
        m_next = 0;
        m_pageEnded = m_page.size() < m_pageLines;
        return !m_page.isEmpty();
    }

    const Database& m_db;
    int m_fyid;
    Period m_period;
    std::shared_ptr<const QList<Account>> m_accounts;
    int m_pageLines;
    qsizetype m_account = 0;
    qint64 m_given = 0; // rows of the account given so far
    QList<PagedRowsModel::Row> m_page;
    qsizetype m_next = 0;
    bool m_pageEnded = false;
};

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

    auto accounts = std::make_shared<QList<Account>>();
    accounts->reserve(chart.recordCount());
    qint64 rows = 0;
    for (int i = 0; i < chart.recordCount(); ++i) {
        const qint64 code = chart.value(i, 0).toLongLong();
        const double opening = cents(openings.value(code).balance());
        const KeptBalances::AccountTotals lines = printed.value(code);
        // Without a period the lines are the whole year: the opening is in them already.
        const double closing = cents((period.on ? opening : 0.0) + lines.balance());
        accounts->append(
            {code,
             {code, chart.value(i, 1), std::abs(opening), side(opening), std::abs(closing), side(closing)},
             lines.lines});
        rows += std::max<qint64>(lines.lines, 1);
    }
    std::shared_ptr<const QList<Account>> held = std::move(accounts);
    const Database* book = &db;
    return Print::ReportData(columns(), int(rows), [book, fyid, period, held, pageLines] {
        return Print::ReportData::Reader(LineReader(*book, fyid, period, held, pageLines));
    });
}

} // namespace MultiLedgers
