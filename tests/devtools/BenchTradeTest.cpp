/*
 * Runs the sale report operations once on the small book and compares their notes with counts
 * taken directly from Transactions. The year's totals are checked first, then the same totals
 * narrowed to one customer, which the test finds for itself with its own query.
 */
#include "devtools/BenchTrade.h"
#include "devtools/Bench.h"
#include "devtools/BenchBook.h"
#include "devtools/SmallBook.h"

#include "shell/AppContext.h"

namespace {

class BenchTradeTest : public SmallBook
{
};

// On a small book every row runs through, and the year's totals count the documents the lines
// hold, counted here straight from them.
TEST_F(BenchTradeTest, EachRowRunsAndTheYearsTotalsCountTheDocuments)
{
    BenchBook book;
    QString error;
    ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
    const QList<BenchOperation> ours = BenchTrade::operations(book);
    // Pins the number of operations, so adding or removing one means updating this test.
    ASSERT_EQ(ours.size(), 5);
    const Bench::Outcome outcome = Bench::time(ours, 1);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
    QHash<QString, QString> notes;
    for (const BenchTable::Row& row : outcome.rows)
        notes.insert(row.operation, row.note);
    const int documents =
        book.db()
            .scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND TranType IN (32, 35)"
                    " AND \"Cancel\" = 0",
                    {book.ctx().FYID})
            .toInt();
    EXPECT_GT(documents, 5);
    EXPECT_EQ(notes.value("sale summary year totals"), QStringLiteral("%1 documents").arg(documents));
    // The first page holds at most 200 rows: 40 documents would give 40 rows, 300 would give 200.
    EXPECT_EQ(notes.value("sale summary year first page"),
              QStringLiteral("%1 rows").arg(std::min(documents, 200)));
    EXPECT_TRUE(notes.value("sale register a month").endsWith(" rows"));

    // The customer with the most invoices, and what its year's totals count, from the documents.
    const qint64 customer =
        book.db()
            .scalar("SELECT partycode2 FROM Transactions WHERE FYID = ? AND TranType = 32 AND \"Cancel\" = 0"
                    " AND partycode2 > 0 GROUP BY partycode2 ORDER BY COUNT(*) DESC, partycode2 LIMIT 1",
                    {book.ctx().FYID})
            .toLongLong();
    // The customer is chosen by its type 32 documents alone, but its total also takes in type 35,
    // as the year's count above does.
    const int itsDocuments = book.db()
                                 .scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND partycode2 = ?"
                                         " AND TranType IN (32, 35) AND \"Cancel\" = 0",
                                         {book.ctx().FYID, customer})
                                 .toInt();
    EXPECT_GT(itsDocuments, 0);
    // The customer's count must be smaller than the year's, or a row that ignored its customer
    // filter would show the same number and pass.
    EXPECT_LT(itsDocuments, documents);
    EXPECT_EQ(notes.value("sale summary year totals, the busiest customer"),
              QStringLiteral("customer %1: %2 documents").arg(customer).arg(itsDocuments));
}

} // namespace
