/*
 * Checks the benchmark's account-balance and open-invoice rows against counts made by separate SQL
 * on the same book. The operations are picked by name and timed, and their notes are keyed by
 * operation name. Two lambdas then count accounts and invoices through the book's own database,
 * and each note must equal the text built from its count.
 */
#include "devtools/BenchParties.h"
#include "devtools/Bench.h"
#include "devtools/BenchBook.h"
#include "devtools/SmallBook.h"

#include "shell/AppContext.h"

namespace {

class BenchPartiesTest : public SmallBook
{
};

// On a book of a few hundred documents the rows list what the lines and open-invoice rows say,
// counted here straight from them.
TEST_F(BenchPartiesTest, EachRowListsWhatTheLinesSay)
{
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations all(book);
    QList<BenchOperation> ours;
    for (const BenchOperation& op : all.list())
        if (op.name.endsWith("Balances") || op.name.startsWith("open Aging"))
            ours << op;
    ASSERT_EQ(ours.size(), 5);
    const Bench::Outcome outcome = Bench::time(ours, 1);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
    QHash<QString, QString> notes;
    for (const BenchTable::Row& row : outcome.rows)
        notes.insert(row.operation, row.note);

    const AppContext& bc = book.ctx();
    const QDate today = QDate::currentDate();
    // The balances run to today while today lies inside the book's year, otherwise to the year's
    // last day.
    const QString to = (today >= bc.FYStart && today <= bc.FYEnd ? today : bc.FYEnd).toString(Qt::ISODate);
    // The type list is pasted into the SQL because a placeholder binds one value, not a list. An
    // account debited 100 and credited 100 nets to 0.00 and is not counted.
    auto accounts = [&](const QString& types) {
        return book.db()
            .scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM (SELECT s.AccCode FROM SubTransactions s "
                        "JOIN Transactions t ON t.TranNo = s.TranNo "
                        "JOIN AccLevel3 a ON a.AccCode = s.AccCode "
                        "WHERE t.FYID = ? AND t.\"Cancel\" = 0 AND t.TranDate <= ? AND a.Level1ID IN (") +
                        types +
                        QStringLiteral(
                            ") GROUP BY s.AccCode "
                            "HAVING ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)), 2) <> 0)"),
                    {bc.FYID, to})
            .toInt();
    };
    // A row o counts while all rows g under its key sum above zero: 100 billed and 60 paid leaves
    // 40 and counts, 100 paid leaves 0 and does not. The key text must use the aliases o and g.
    auto open = [&](const QString& table, const QString& key, const QString& types) {
        return book.db()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM ") + table +
                    QStringLiteral(" o JOIN Transactions t ON t.TranNo = o.TranNo WHERE o.FYID = ? AND "
                                   "t.\"Cancel\" = 0 AND o.TranType IN (") +
                    types +
                    QStringLiteral(
                        ") AND (SELECT ROUND(SUM(COALESCE(g.TrAmount, 0) - COALESCE(g.TotPayment, 0)), 2) "
                        "FROM ") +
                    table +
                    QStringLiteral(" g JOIN Transactions gt ON gt.TranNo = g.TranNo WHERE gt.\"Cancel\" = 0 "
                                   "AND g.FYID = ? AND ") +
                    key + QStringLiteral(") > 0"),
                {bc.FYID, bc.FYID})
            .toInt();
    };
    const QString same =
        QStringLiteral("g.DocNo = o.DocNo AND g.TranDate = o.TranDate AND g.PartyCode = o.PartyCode");
    const int customers = accounts("120");
    const int receivables = open("AgingDr", same, "11, 31, 32");
    // COALESCE is needed because NULL = NULL is not true in SQL: a bill without a VendorInvNo
    // would not match even itself, and its NULL sum would leave it uncounted.
    const int payables = open(
        "AgingCr", same + QStringLiteral(" AND COALESCE(g.VendorInvNo, '') = COALESCE(o.VendorInvNo, '')"),
        "11, 21, 22");
    // Without these floors the notes could agree on a book that holds almost nothing.
    EXPECT_GT(customers, 5);
    EXPECT_GT(receivables, 5);
    EXPECT_GT(payables, 5);
    EXPECT_EQ(notes.value("open CustomerBalances"), QStringLiteral("%1 accounts").arg(customers));
    EXPECT_EQ(notes.value("open VendorBalances"), QStringLiteral("%1 accounts").arg(accounts("210")));
    EXPECT_EQ(notes.value("open CashBalances"), QStringLiteral("%1 accounts").arg(accounts("100, 110")));
    EXPECT_EQ(notes.value("open AgingDebtors"), QStringLiteral("%1 open invoices").arg(receivables));
    EXPECT_EQ(notes.value("open AgingCreditors"), QStringLiteral("%1 open invoices").arg(payables));
}

} // namespace
