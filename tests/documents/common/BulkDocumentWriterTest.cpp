/*
 * Checks on SQLite and on PostgreSQL that the bulk writer leaves the same rows as an ordinary
 * DocumentStore save. Two documents that differ only in their number are written, one by each way,
 * and rowsOf turns the rows of both into text without keys and numbers for comparing. A second
 * test drives BulkInserter directly, to see that it goes on working after the database has refused
 * a row.
 */
#include "documents/common/BulkDocumentWriter.h"

#include "data/BulkInserter.h"
#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A book made by the book maker on each engine.
class BulkWritingOnEachEngine : public BookOnEachEngineTest
{
protected:

    PostedDocument document(qint64 docNo) const
    {
        // The contents are chosen to show differences between the two ways of writing: a quote and
        // letters outside ASCII, a null string, a date, fractions, and lines that do not fill the
        // same columns.
        PostedDocument doc;
        doc.header = {{"DocNo", docNo},
                      {"TranType", 32},
                      {"FYID", fyid},
                      {"TranDate", QDate(2026, 8, 3)},
                      {"text10", "O'Brien «ü»"},
                      {"UserAdded", 1},
                      {"tramount", 100.25},
                      {"Desc", QString()}};
        // The first line has no Unit and the second no Rate, so the two lines need different
        // column sets. Id 0 marks each as new.
        doc.lines = LineTable{"StockFlow",
                              "FlowId",
                              "Serial",
                              {DocumentLine{0, {{"ItemCode", "A"}, {"StockOut", 2.5}, {"Rate", 40.1}}},
                               DocumentLine{0, {{"ItemCode", "B"}, {"StockOut", 1}, {"Unit", ""}}}}};
        doc.legs = {Leg{12001002, "Customer", "", 100.25, std::nullopt},
                    Leg{40001001, "Sales", "", std::nullopt, 100.25}};
        doc.agingTable = "AgingDr";
        doc.agingRows = {{{"DocNo", docNo}, {"TrAmount", 100.25}, {"FYID", fyid}}};
        return doc;
    }

    // The document's rows without their keys and number, values with whether they are absent.
    std::string rowsOf(qint64 tranNo) const
    {
        const struct
        {
            const char* table;
            const char* columns;
        } tables[] = {
            {"Transactions", "TranType, FYID, TranDate, text10, UserAdded, tramount, \"Desc\""},
            {"StockFlow", "Serial, ItemCode, StockOut, Rate, Unit"},
            {"SubTransactions", "AccCode, AccName, Debit, Credit"},
            {"AgingDr", "TrAmount, FYID"},
        };
        std::string all;
        for (const auto& t : tables) {
            // Without an order the engines may return rows in any sequence. The first two selected
            // columns settle it: Serial for the lines, the account code for the legs.
            const Recordset rs = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE TranNo = ? ORDER BY 1, 2")
                                              .arg(QLatin1String(t.columns), QLatin1String(t.table)),
                                          {tranNo});
            for (int r = 0; r < rs.recordCount(); ++r) {
                for (int c = 0; c < rs.columns().size(); ++c) {
                    const QVariant v = rs.value(r, c);
                    // NULL is spelled out so that it differs from an empty string; a customer leg
                    // reads "12001002:Customer:100.25:NULL:". The marks after each value, row and
                    // table keep neighbouring values from running together into a false match.
                    all += (v.isNull() ? QStringLiteral("NULL") : v.toString()).toStdString() + ':';
                }
                all += '|';
            }
            all += '#';
        }
        return all;
    }

};

// Each TEST_P below runs once for each engine listed here, with the engine's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, BulkWritingOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

TEST_P(BulkWritingOnEachEngine, WritesTheRowsASaveWrites)
{
    const SaveResult saved = DocumentStore(db, 32, fyid).save(document(1));
    SaveResult bulk;
    {
        BulkDocumentWriter writer(db);
        // The writer refuses to work without an open transaction, and the refusal does not spoil
        // it: the same writer and the same document number are used again once the transaction has
        // begun.
        EXPECT_THROW(writer.add(document(2)), DbError) << "outside a transaction";
        Transaction tx(db);
        bulk = writer.add(document(2));
        tx.commit();
    }
    EXPECT_GT(bulk.tranNo, saved.tranNo);
    EXPECT_EQ(rowsOf(bulk.tranNo), rowsOf(saved.tranNo));
    // Equal rows alone would also pass if both ways damaged the text alike, so the original text
    // is looked for as well.
    EXPECT_NE(rowsOf(bulk.tranNo).find("O'Brien «ü»"), std::string::npos);
    EXPECT_EQ(db.scalar("SELECT DocNo FROM Transactions WHERE TranNo = ?", {bulk.tranNo}).toLongLong(), 2);
    // The keys given back are the lines' own, in order.
    ASSERT_EQ(bulk.lineIds.size(), 2);
    EXPECT_EQ(db.scalar("SELECT ItemCode FROM StockFlow WHERE FlowId = ? AND TranNo = ?",
                        {bulk.lineIds[0], bulk.tranNo})
                  .toString(),
              "A");
    EXPECT_EQ(db.scalar("SELECT ItemCode FROM StockFlow WHERE FlowId = ? AND TranNo = ?",
                        {bulk.lineIds[1], bulk.tranNo})
                  .toString(),
              "B");
    // The kept balances' triggers ran for both alike.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE AccCode = 12001002").toInt(), 2);
}

TEST_P(BulkWritingOnEachEngine, AFailedRowThrowsAndTheNextIsWritten)
{
    BulkInserter inserter(db);
    const auto text = [](const char* t) { return BulkInserter::Value{BulkInserter::Value::Text, 0, 0, t}; };
    const auto number = [](qint64 n) { return BulkInserter::Value{BulkInserter::Value::Int, n, 0, {}}; };
    // The key names the table and then its columns; the values of each insert must come in the
    // same order.
    const QString key = QStringLiteral("Transactions:TranType,FYID,DocNo,TranDate");
    const qint64 first = inserter.insert(key, {number(32), number(fyid), number(7), text("2026-08-01")});
    // The same number again: the unique index refuses it.
    EXPECT_THROW(inserter.insert(key, {number(32), number(fyid), number(7), text("2026-08-02")}), DbError);
    // The value at the replaced place is written as given.
    const qint64 second =
        inserter.insert(key, {number(32), number(fyid), number(0), text("2026-08-03")}, 2, 8);
    // The new row goes through the same inserter and key as the refused one, so a failure must not
    // leave the inserter unusable.
    EXPECT_GT(second, first);
    // The last two arguments of that insert are a place and a value: place 2, counted from zero,
    // is DocNo, so the 0 passed there is written as 8.
    EXPECT_EQ(db.scalar("SELECT DocNo FROM Transactions WHERE TranNo = ?", {second}).toLongLong(), 8);
    EXPECT_EQ(db.scalar("SELECT TranDate FROM Transactions WHERE TranNo = ?", {second}).toString(),
              "2026-08-03");
    // Only the first row with number 7 is there; the refused one left nothing behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE DocNo = 7 AND TranType = 32").toInt(), 1);
}

} // namespace
