/*
 * Copies a book from a SQLite file to a PostgreSQL server and back, and checks that rows, keys and
 * balances survive the round trip. The fixture makes one fresh book on each side, and the document
 * helper fills them with small balanced documents. Whole books are compared as text through
 * contents, which leaves out the kept balances; those are checked through KeptBalances and the
 * flags of the copy's result. The second test shows that a copy which cannot be completed leaves
 * both books' rows as they were.
 */
#include "data/BookCopy.h"
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDate Today(2026, 9, 15);

// Every row of every table the copy moves, in one order, as text (NULL apart from '').
std::string contents(const Database& db)
{
    QStringList out;
    for (const SqlResource::TableColumns& t : SqlResource::schemaColumns()) {
        // Kept balances are made again on the target instead of being copied, and sqlite_ tables
        // are SQLite's own bookkeeping.
        if (KeptBalances::isKeptTable(t.table) || t.table.startsWith("sqlite_"))
            continue;
        QStringList cols, order;
        for (qsizetype i = 0; i < t.columns.size(); ++i) {
            cols << Database::quoted(t.columns[i]);
            // Sorting by every column position, as in ORDER BY 1,2,3 for three columns, makes the
            // text independent of the order in which rows were stored. Engines may sort text
            // differently, so compare only books on the same engine, as the tests here do.
            order << QString::number(i + 1);
        }
        const Recordset rs = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                          .arg(cols.join(','), Database::quoted(t.table), order.join(',')));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.columns().size(); ++c) {
                const QVariant v = rs.value(r, c);
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            out << t.table + ':' + values.join(u'|');
        }
    }
    return out.join('\n').toStdString();
}

// Writes a balanced document: a header, a debit and a credit of the same amount on two fixed
// accounts, and five pieces of one item into stock. A cancelled document gets the same lines, as
// only its header carries the mark. Returns the key the database gave the header.
qint64 document(const Database& db, int docNo, int cancel, double amount,
                const QVariant& desc = QStringLiteral(""))
{
    const qint64 tranNo =
        db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Desc", "Cancel"},
                  {docNo, "2026-09-15", 1, 1, desc, cancel});
    // The side that does not apply stays NULL.
    db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {tranNo, 11001001, amount});
    db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {tranNo, 41001001, amount});
    db.insert("StockFlow", {"TranNo", "ItemCode", "StockIn", "ItemValue", "LocationID"},
              {tranNo, QStringLiteral("a-1"), 5.0, amount, 1});
    return tranNo;
}

class BookCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(DataFileMaker::create(dir.filePath("a.sqlite"), Today, &error)) << error.toStdString();
        ASSERT_TRUE(file.open(dir.filePath("a.sqlite"), &error)) << error.toStdString();
        ASSERT_TRUE(ServerBooks::makeBook(Dialect::Engine::Postgres, Today, dir, server, onServer).isEmpty());
    }
    void TearDown() override
    {
        file.close();
        onServer.close();
    }
    qint64 count(const Database& db, const QString& table)
    {
        // A table name cannot be bound as a parameter, so it is quoted and joined into the
        // statement.
        return db.scalar("SELECT COUNT(*) FROM " + Database::quoted(table)).toLongLong();
    }

    // Members are destroyed from the last to the first, so the server connection goes before its
    // database, and the file's connection before the folder that holds it.
    QTemporaryDir dir;
    Database file;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database onServer;
};

TEST_F(BookCopyTest, ThereAndBackKeepsEveryRowKeyAndTheTrialBalance)
{
    document(file, 1, 0, 125.5, QStringLiteral("O'Brien — café 50%"));
    document(file, 2, 1, 999.99); // cancelled: out of the trial balance
    // This document and number 4 are both deleted again, so the keys last and last + 1 are used up
    // with no row left to show it.
    const qint64 last = document(file, 3, 0, 0.1);
    file.exec("DELETE FROM Transactions WHERE TranNo = ?", {last}); // its key is never given again
    document(file, 4, 0, 0.2);
    file.insert("Brands", {"BrandName"}, {QStringLiteral("Ünïcode & Co")});
    file.exec("DELETE FROM Transactions WHERE TranNo = (SELECT MAX(TranNo) FROM Transactions)");
    // SQLite keeps the highest key handed out here even after its row is deleted, so this is last
    // + 1, above every TranNo still in the table.
    const qint64 handedOut =
        file.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'Transactions'").toLongLong();

    const BookCopy::Result there = BookCopy::copy(file, onServer);
    ASSERT_TRUE(there.ok) << there.message.toStdString();
    EXPECT_TRUE(there.sourceKeptChecked);
    // The two accounts of the documents not cancelled and the two of the year's closing stock.
    EXPECT_EQ(there.trialBalanceRows, 4);
    // Only document 1 counts: 125.50 is 12550 cents, while the 999.99 is cancelled and the other
    // two documents are deleted.
    EXPECT_EQ(there.debitCents, 12550);
    for (const BookCopy::TableCount& c : there.counts)
        EXPECT_EQ(c.source, c.target) << c.table.toStdString();
    EXPECT_EQ(count(onServer, "Transactions"), 4) << "the year's two and the two documents left";
    // Two lines for each of the two documents left make four, and the year's own entries bring the
    // other two. The lines of the deleted documents are gone with them.
    EXPECT_EQ(count(onServer, "SubTransactions"), 6);
    EXPECT_EQ(count(onServer, "users"), count(file, "users"));

    // Back into a new data file, which must be the first one again, row for row.
    Database back;
    QString error;
    // Made for another date than the first file, so equal contents cannot come from the two files
    // merely having been made alike.
    ASSERT_TRUE(DataFileMaker::create(dir.filePath("b.sqlite"), QDate(2027, 3, 1), &error))
        << error.toStdString();
    ASSERT_TRUE(back.open(dir.filePath("b.sqlite"), &error)) << error.toStdString();
    const BookCopy::Result again = BookCopy::copy(onServer, back);
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    EXPECT_TRUE(again.targetKeptChecked);
    EXPECT_EQ(again.debitCents, 12550);
    EXPECT_EQ(contents(back), contents(file));
    EXPECT_TRUE(KeptBalances::check(back).isEmpty());
    EXPECT_EQ(KeptBalances::account(back, 1, 11001001).debit, 125.5);

    // Both number new documents after every key the first book had handed out.
    for (const Database* db : {&onServer, &back}) {
        // Numbering from the highest TranNo present would give a key used before; the next one has
        // to be last + 2 on both books.
        const qint64 next = db->insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Desc"},
                                       {9, "2026-09-16", 1, 1, QStringLiteral("")});
        EXPECT_EQ(next, handedOut + 1) << db->bookName().toStdString();
    }
    back.close();
}

TEST_F(BookCopyTest, ARefusedOrFailedCopyLeavesTheTargetAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        const char* told;
    };
    // The cases share one source and one target, and each starts from what the one before left, so
    // their order matters.
    const QList<Case> cases = {
        {"the target already holds a document", [&] { document(onServer, 1, 0, 10); },
         "already holds documents or opening balances"},
        // SQLite keeps a text in a whole-number column; the server refuses it half-way through.
        {"the server refuses a value",
         [&] {
             // Clears the document of the case before, which would otherwise have the copy refused
             // for that reason first.
             onServer.exec("DELETE FROM Transactions WHERE TranType = 1");
             document(file, 1, 0, 10);
             file.exec("UPDATE Transactions SET DocNo = 'x12'");
         },
         "could not be copied"},
        // The kept rows are made again on the target, so the source's must agree with its lines.
        {"the source's kept balances disagree with its lines",
         [&] {
             // Puts a valid number back in place of 'x12', so that the altered balance is the only
             // thing wrong with the source.
             file.exec("UPDATE Transactions SET DocNo = 1");
             file.exec("UPDATE AccBalances SET Debit = Debit + 1 WHERE AccCode = 11001001");
         },
         "disagree with its lines (AccBalances"},
        {"the source's kept balances are not made", [&] { KeptBalances::suspend(file); }, "are not made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Both snapshots are taken after arrange, which changes the books itself; only what the
        // copy does may show as a difference.
        const std::string before = contents(onServer);
        const std::string source = contents(file);
        const BookCopy::Result r = BookCopy::copy(file, onServer);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.told)) << r.message.toStdString();
        EXPECT_TRUE(r.message.endsWith("Nothing was changed.")) << r.message.toStdString();
        EXPECT_EQ(contents(onServer), before);
        EXPECT_EQ(contents(file), source);
    }
}

} // namespace
