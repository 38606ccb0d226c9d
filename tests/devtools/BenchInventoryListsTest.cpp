#include "devtools/BenchInventoryLists.h"
#include "devtools/Bench.h"
#include "devtools/BenchBook.h"
#include "devtools/SmallBook.h"

#include "data/KeptBalances.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

#include <QRegularExpression>

namespace {

class BenchInventoryListsTest : public SmallBook
{
};

// On a book of a few hundred documents the rows run through, the rewrite writes every covered
// line, the print lays every item, and the kept sums still agree with the lines after them all.
TEST_F(BenchInventoryListsTest, EachRowRunsAndLeavesTheBookAsItWas)
{
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    BenchOperations all(book);
    QList<BenchOperation> ours;
    const QStringList names = {"items below re-order", "item-wise profit year", "print bins every item year",
                               "stock running-balance rewrite"};
    for (const BenchOperation& op : all.list())
        if (names.contains(op.name))
            ours << op;
    ASSERT_EQ(ours.size(), names.size());
    const Bench::Outcome outcome = Bench::time(ours, 1);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
    QHash<QString, QString> notes;
    for (const BenchTable::Row& row : outcome.rows)
        notes.insert(row.operation, row.note);

    const AppContext& bc = book.ctx();
    QVariantList params{bc.FYID};
    const QString covering = QStringLiteral("FROM StockFlow l JOIN Transactions t ON t.TranNo = l.TranNo "
                                            "WHERE t.FYID = ? AND t.\"Cancel\" = 0") +
                             StockMoves::bound(bc.InvMove, QStringLiteral("t.TranType"), params);
    const int covered = book.db().scalar(QStringLiteral("SELECT COUNT(*) ") + covering, params).toInt();
    EXPECT_GT(covered, 100);
    EXPECT_EQ(notes.value("stock running-balance rewrite"), QStringLiteral("%1 lines written").arg(covered));
    // A row per listed line, and one for an item without any.
    const int rows =
        book.db()
            .scalar(QStringLiteral("SELECT SUM(MAX(n, 1)) FROM (SELECT (SELECT COUNT(*) ") + covering +
                        QStringLiteral(
                            " AND l.ItemCode = s3.ItemCode AND l.LocationID IN (SELECT LocationID FROM "
                            "StockLocation)) AS n FROM StockLevel3 s3 "
                            "WHERE UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE')"),
                    params)
            .toInt();
    const QRegularExpressionMatch printed = QRegularExpression(R"(^(\d+) rows: (\d+) pages; peak [\d.]+ MB)")
                                                .match(notes.value("print bins every item year"));
    ASSERT_TRUE(printed.hasMatch()) << notes.value("print bins every item year").toStdString();
    EXPECT_EQ(printed.captured(1).toInt(), rows);
    EXPECT_GT(printed.captured(2).toInt(), 1);
    EXPECT_TRUE(notes.value("items below re-order").endsWith(" items"));
    EXPECT_TRUE(notes.value("item-wise profit year").endsWith(" items"));
    EXPECT_TRUE(KeptBalances::check(book.db()).isEmpty());
}

} // namespace
