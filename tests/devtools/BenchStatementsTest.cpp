/*
 * Times the financial statement operations on the small book and checks both what their notes say
 * and that they leave no trace. The state is read into one string before and after, and the two
 * strings must be equal.
 */
#include "devtools/BenchStatements.h"

#include "devtools/Bench.h"
#include "devtools/BenchBook.h"
#include "devtools/SmallBook.h"

namespace {

class BenchStatementsTest : public SmallBook
{
};

// The rows run the reports as a user would and leave the book as it was: costs, the year-closing
// transaction and TempBS.
TEST_F(BenchStatementsTest, TheStatementRowsRunAndLeaveTheBookAsItWas)
{
    // A row planted here shows up as a difference if a report clears or refills TempBS without
    // putting it back.
    db.exec("INSERT INTO TempBS (TypeID, NatureID, \"Type\", Balance) VALUES (1, 2, 'kept', 3.5)");
    const std::string before =
        fingerprint() + joinedRows("SELECT * FROM TempBS") +
        joinedRows("SELECT ItemCode, ValuationCost2, valuationCost1 FROM StockLevel3 ORDER BY ItemCode") +
        joinedRows("SELECT t.TranDate, s.Debit, s.Credit FROM Transactions t JOIN SubTransactions s"
                   " ON s.TranNo = t.TranNo WHERE t.TranType = 51");
    {
        // The inner block destroys the book before the second snapshot, so anything done on its
        // closing is compared too.
        BenchBook book;
        QString error;
        ASSERT_TRUE(book.open(dataFile(), &error)) << error.toStdString();
        const Bench::Outcome outcome = Bench::time(BenchStatements::operations(book), 2);
        EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join('\n').toStdString();
        QHash<QString, QString> notes;
        for (const BenchTable::Row& row : outcome.rows)
            notes.insert(row.operation, row.note);
        // Notes are keyed by name, so two rows sharing a name would count as one and fail here.
        EXPECT_EQ(notes.size(), 9);
        EXPECT_TRUE(notes.value("trial balance 2 columns a month").contains(" accounts, debit "))
            << notes.value("trial balance 2 columns a month").toStdString();
        EXPECT_TRUE(notes.value("trial balance 6 columns").endsWith("closing 0.00  Debit"))
            << notes.value("trial balance 6 columns").toStdString();
        const QStringList sides = notes.value("balance sheet").split(", ");
        // A missing note splits into a single empty string, so this stops the test before sides[1]
        // is read.
        ASSERT_GE(sides.size(), 2);
        EXPECT_EQ(sides[0].section(' ', -1), sides[1].section(' ', -1)) << "the sides agree";
    }
    const std::string after =
        fingerprint() + joinedRows("SELECT * FROM TempBS") +
        joinedRows("SELECT ItemCode, ValuationCost2, valuationCost1 FROM StockLevel3 ORDER BY ItemCode") +
        joinedRows("SELECT t.TranDate, s.Debit, s.Credit FROM Transactions t JOIN SubTransactions s"
                   " ON s.TranNo = t.TranNo WHERE t.TranType = 51");
    EXPECT_EQ(after, before);
}

} // namespace
