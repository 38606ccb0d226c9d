/*
 * Runs five inventory rows of the benchmark once on a small book and compares what they report
 * with counts made here straight from the book's tables. The rows are picked by name out of the
 * full list of operations, timed together, and their notes gathered by name. One piece of SQL,
 * covering, selects the year's stock lines and is reused for several of the expected counts. Last,
 * the kept sums are checked against the lines.
 */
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
                               "stock running-balance rewrite",
                               "stock running-balance rewrite, one item moved"};
    // The rows keep the order of the full list, not of names, and the size check catches a name
    // that no longer matches an operation.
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
    // The first value belongs to FYID = ?. The texts built around covering below add no
    // placeholder of their own, so the same params fit each of them; one added ahead of it would
    // shift the values.
    QVariantList params{bc.FYID};
    const QString covering = QStringLiteral("FROM StockFlow l JOIN Transactions t ON t.TranNo = l.TranNo "
                                            "WHERE t.FYID = ? AND t.\"Cancel\" = 0") +
                             StockMoves::bound(bc.InvMove, QStringLiteral("t.TranType"), params);
    const int covered = book.db().scalar(QStringLiteral("SELECT COUNT(*) ") + covering, params).toInt();
    EXPECT_GT(covered, 100);
    EXPECT_EQ(notes.value("stock running-balance rewrite"), QStringLiteral("%1 lines written").arg(covered));
    // After a run only the one line whose balance was taken is written again.
    EXPECT_EQ(notes.value("stock running-balance rewrite, one item moved"),
              QStringLiteral("1 lines written"));
    // COALESCE keeps an item without a category in the count; comparing NULL with 'SERVICE' would
    // drop it.
    const int items =
        book.db()
            .scalar("SELECT COUNT(*) FROM StockLevel3 WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'")
            .toInt();
    const QRegularExpressionMatch printed = QRegularExpression(R"(^(\d+) items: (\d+) pages; peak [\d.]+ MB)")
                                                .match(notes.value("print bins every item year"));
    ASSERT_TRUE(printed.hasMatch()) << notes.value("print bins every item year").toStdString();
    EXPECT_EQ(printed.captured(1).toInt(), items);
    // A detail line is 288 twips high and an A4 page holds less than 15,600 twips of them: at most
    // 54 lines a page, and every item's heading and totals besides.
    const int lines =
        book.db()
            .scalar(QStringLiteral("SELECT COUNT(*) ") + covering +
                        QStringLiteral(
                            " AND l.LocationID IN (SELECT LocationID FROM StockLocation) AND l.ItemCode IN "
                            "(SELECT ItemCode FROM StockLevel3 WHERE UPPER(COALESCE(CatID, '')) <> "
                            "'SERVICE')"),
                    params)
            .toInt();
    // The division rounds down, so this is a lower bound: 1,000 lines ask for at least 18 pages.
    EXPECT_GE(printed.captured(2).toInt(), lines / 54);
    // The lists against their rules counted straight from the lines.
    const int below =
        book.db()
            .scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM StockLevel3 s3 WHERE COALESCE(s3.\"Status\", 0) = 0 "
                        "AND UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE' AND s3.ReorderLevel IS NOT NULL "
                        "AND ROUND(COALESCE((SELECT SUM(COALESCE(l.StockIn, 0) - COALESCE(l.StockOut, 0)) ") +
                        covering +
                        QStringLiteral(" AND l.ItemCode = s3.ItemCode), 0), 2) <= ROUND(s3.ReorderLevel, 2)"),
                    params)
            .toInt();
    // An item without lines counts with a stock of 0, and a stock equal to its level counts as
    // below. Both sides are rounded to 2 places, so a residue such as 10.000000001 against 10 does
    // not decide.
    EXPECT_EQ(notes.value("items below re-order"), QStringLiteral("%1 items").arg(below));
    // Type 35 counts against the sales. An item with 2 sold and 2 returned at the same value comes
    // to 0 in both sums and is left out; returned at another value it stays in, as one sum is
    // enough.
    const int sold =
        book.db()
            .scalar(
                "SELECT COUNT(*) FROM (SELECT l.ItemCode FROM StockFlow l JOIN Transactions t ON t.TranNo = "
                "l.TranNo JOIN StockLevel3 s3 ON s3.ItemCode = l.ItemCode WHERE t.FYID = ? AND t.\"Cancel\" "
                "= 0 "
                "AND t.TranType IN (31, 32, 35) AND UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE' "
                "GROUP BY l.ItemCode HAVING "
                "ROUND(SUM(CASE WHEN t.TranType = 35 THEN -COALESCE(l.StockIn, 0) ELSE COALESCE(l.StockOut, "
                "0) "
                "END), 2) <> 0 OR ROUND(SUM(CASE WHEN t.TranType = 35 THEN -1 ELSE 1 END * "
                "COALESCE(l.ItemValue, 0)), 2) <> 0)",
                {bc.FYID})
            .toInt();
    EXPECT_GT(sold, 5);
    EXPECT_EQ(notes.value("item-wise profit year"), QStringLiteral("%1 items").arg(sold));
    EXPECT_TRUE(KeptBalances::check(book.db()).isEmpty());
}

} // namespace
