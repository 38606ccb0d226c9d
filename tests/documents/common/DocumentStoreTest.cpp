#include "documents/common/DocumentStore.h"

#include "support/DbFixture.h"

namespace {

class DocumentStoreTest : public DbFixture
{
protected:
    qint64 header(int type, qint64 docNo, int fyid = 0)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                         {docNo, type, fyid ? fyid : ctx.FYID, ctx.FYStart.toString(Qt::ISODate), 0});
    }

    // Rows of sale documents only: a new year already holds its opening documents.
    int invoiceRows(const QString& table)
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 x JOIN Transactions t ON t.TranNo = x.TranNo "
                                   "WHERE t.TranType = 32")
                        .arg(table))
            .toInt();
    }

    int count(const QString& table, qint64 tranNo)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {tranNo})
            .toInt();
    }

    static DocumentLine line(qint64 id, const QString& code, double qty)
    {
        return DocumentLine{id, {{"ItemCode", code}, {"StockOut", qty}}};
    }

    // A small posting document: two lines, two legs, one open-invoice row.
    PostedDocument document(qint64 tranNo, qint64 docNo, QList<DocumentLine> lines)
    {
        PostedDocument doc;
        doc.tranNo = tranNo;
        doc.header = {{"DocNo", docNo},
                      {"TranType", 32},
                      {"FYID", ctx.FYID},
                      {"TranDate", ctx.FYStart.toString(Qt::ISODate)},
                      {"text10", "set on add"},
                      {"UserAdded", 1},
                      {"UserEdited", ctx.AppUser},
                      {"tramount", 100.0}};
        doc.keptOnEdit = {"text10", "UserAdded"};
        doc.lines = LineTable{"StockFlow", "FlowId", "Serial", lines};
        doc.legs = {Leg{12001002, "Customer", "", 100.0, std::nullopt},
                    Leg{40001001, "Sales", "", std::nullopt, 100.0}};
        doc.agingTable = "AgingDr";
        doc.agingRows = {{{"DocNo", docNo}, {"TrAmount", 100.0}, {"FYID", ctx.FYID}}};
        return doc;
    }
};

TEST_F(DocumentStoreTest, NumbersRunPerTypeAndYear)
{
    DocumentStore store(db, 32, ctx.FYID);
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.nextDocNo(), 1);
    EXPECT_EQ(store.last(), std::nullopt);

    const qint64 one = header(32, 1), two = header(32, 2), seven = header(32, 7);
    header(41, 50);               // another type
    header(32, 90, ctx.FYID + 1); // another year
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(store.nextDocNo(), 8);
    EXPECT_EQ(store.last(), seven);

    struct Case
    {
        qint64 docNo;
        qint64 own;
        bool duplicate;
    };
    const Case cases[] = {
        {2, 0, true},    // adding: any invoice with the number
        {2, two, false}, // keeping one's own number
        {2, one, true},  // taking another's number
        {3, 0, false},   // a gap
        {50, 0, false},  // only another type has it
        {90, 0, false},  // only another year has it
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.isDuplicate(c.docNo, c.own), c.duplicate) << c.docNo << " own " << c.own;

    EXPECT_TRUE(store.exists(two));
    EXPECT_FALSE(store.exists(header(41, 3)));
}

TEST_F(DocumentStoreTest, NeighboursFollowTheNumbersAndStayAtTheEnds)
{
    DocumentStore store(db, 32, ctx.FYID);
    // Saved out of number order, and two documents sharing number 5.
    const qint64 n9 = header(32, 9), n2 = header(32, 2), n5a = header(32, 5), n5b = header(32, 5);
    const qint64 other = header(41, 3);
    const QList<qint64> order = {n2, n5a, n5b, n9};
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(store.next(order[i]), order[std::min(i + 1, int(order.size()) - 1)]) << i;
        EXPECT_EQ(store.previous(order[i]), order[std::max(i - 1, 0)]) << i;
    }
    EXPECT_EQ(store.next(other), std::nullopt);
    EXPECT_EQ(store.previous(other), std::nullopt);
}

TEST_F(DocumentStoreTest, SaveWritesEverythingAndReSaveKeepsLineIds)
{
    DocumentStore store(db, 32, ctx.FYID);
    const SaveResult first = store.save(document(0, 4, {line(0, "A", 1), line(0, "B", 2), line(0, "C", 3)}));
    ASSERT_GT(first.tranNo, 0);
    ASSERT_EQ(first.lineIds.size(), 3);

    std::optional<LoadedDocument> loaded = store.load(first.tranNo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.value("DocNo").toLongLong(), 4);
    ASSERT_EQ(loaded->lines.recordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(loaded->lines.value(r, "Serial").toInt(), r + 1);
        EXPECT_EQ(loaded->lines.value(r, "FlowId").toLongLong(), first.lineIds[r]);
    }
    const Recordset legs =
        db.query("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial",
                 {first.tranNo});
    ASSERT_EQ(legs.recordCount(), 2);
    EXPECT_TRUE(legs.value(0, "Credit").isNull()) << "the unused side stays NULL";
    EXPECT_TRUE(legs.value(1, "Debit").isNull());

    // Edit: drop B, keep A and C, add D; the stored creator and text10 stay.
    db.exec("UPDATE Transactions SET text10 = 'stamped by a conversion' WHERE TranNo = ?", {first.tranNo});
    PostedDocument edit = document(
        first.tranNo, 4, {line(first.lineIds[0], "A", 5), line(first.lineIds[2], "C", 6), line(0, "D", 7)});
    edit.header[5].value = 9; // UserAdded would change if it were written
    const SaveResult second = store.save(edit);
    EXPECT_EQ(second.tranNo, first.tranNo);
    ASSERT_EQ(second.lineIds.size(), 3);
    EXPECT_EQ(second.lineIds[0], first.lineIds[0]);
    EXPECT_EQ(second.lineIds[1], first.lineIds[2]);
    EXPECT_FALSE(first.lineIds.contains(second.lineIds[2]));

    loaded = store.load(first.tranNo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.value("text10").toString(), "stamped by a conversion");
    EXPECT_EQ(loaded->header.value("UserAdded").toInt(), 1);
    ASSERT_EQ(loaded->lines.recordCount(), 3);
    const QStringList codes = {"A", "C", "D"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(loaded->lines.value(r, "ItemCode").toString(), codes[r]);
        EXPECT_EQ(loaded->lines.value(r, "Serial").toInt(), r + 1);
    }
    EXPECT_DOUBLE_EQ(loaded->lines.value(0, "StockOut").toDouble(), 5.0);
    EXPECT_EQ(count("SubTransactions", first.tranNo), 2);
    EXPECT_EQ(count("AgingDr", first.tranNo), 1);
    EXPECT_EQ(invoiceRows("Transactions"), 1);
}

TEST_F(DocumentStoreTest, UnbalancedLegsAreRefusedAndNothingIsWritten)
{
    DocumentStore store(db, 32, ctx.FYID);
    PostedDocument doc = document(0, 1, {line(0, "A", 1)});
    doc.legs[1].credit = 99.99;
    EXPECT_THROW(store.save(doc), DocumentError);
    // Balanced at the cent although the doubles differ in their last bits.
    doc.legs = {Leg{1, "", "", 0.1 + 0.2, std::nullopt}, Leg{2, "", "", std::nullopt, 0.3}};
    EXPECT_NO_THROW(store.save(doc));
    EXPECT_EQ(invoiceRows("Transactions"), 1);
    EXPECT_EQ(invoiceRows("StockFlow"), 1);
}

TEST_F(DocumentStoreTest, FailureHalfWayLeavesNothingAndRetryWritesOneHeader)
{
    DocumentStore store(db, 32, ctx.FYID);
    db.exec(
        "CREATE TEMP TRIGGER failAging BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const PostedDocument doc = document(0, 1, {line(0, "A", 1), line(0, "B", 2)});
    EXPECT_THROW(store.save(doc), DbError);
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr"})
        EXPECT_EQ(invoiceRows(table), 0) << table;

    db.exec("DROP TRIGGER failAging");
    const SaveResult saved = store.save(doc);
    EXPECT_EQ(invoiceRows("Transactions"), 1);

    // A failing edit leaves the stored version whole.
    db.exec(
        "CREATE TEMP TRIGGER failAging BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(store.save(document(saved.tranNo, 1, {line(saved.lineIds[0], "Z", 9)})), DbError);
    EXPECT_EQ(count("StockFlow", saved.tranNo), 2);
    EXPECT_EQ(count("SubTransactions", saved.tranNo), 2);
    EXPECT_EQ(count("AgingDr", saved.tranNo), 1);
    EXPECT_EQ(db.scalar("SELECT ItemCode FROM StockFlow WHERE FlowId = ?", {saved.lineIds[0]}).toString(),
              "A");
}

TEST_F(DocumentStoreTest, EditOfAGoneDocumentIsRefused)
{
    DocumentStore store(db, 32, ctx.FYID);
    const qint64 journal = header(41, 1);
    EXPECT_THROW(store.save(document(journal, 1, {})), DocumentError) << "another type's document";
    EXPECT_EQ(count("SubTransactions", journal), 0);
    EXPECT_FALSE(store.load(journal));
}

TEST_F(DocumentStoreTest, RemoveTakesEveryRowOfTheTranNoAndNothingElse)
{
    // Not relying on the cascade being switched on.
    db.exec("PRAGMA foreign_keys = OFF");
    DocumentStore store(db, 32, ctx.FYID);
    const SaveResult gone = store.save(document(0, 1, {line(0, "A", 1)}));
    const SaveResult kept = store.save(document(0, 2, {line(0, "B", 1)}));
    db.insert("AgingCr", {"TranNo", "DocNo"}, {gone.tranNo, 1});
    const qint64 journal = header(41, 1);

    EXPECT_FALSE(store.remove(journal)) << "not a document of this type";
    EXPECT_TRUE(store.exists(gone.tranNo));
    EXPECT_TRUE(store.remove(gone.tranNo));
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(count(table, gone.tranNo), 0) << table;
    EXPECT_EQ(count("StockFlow", kept.tranNo), 1);
    EXPECT_EQ(count("SubTransactions", kept.tranNo), 2);
    EXPECT_EQ(count("AgingDr", kept.tranNo), 1);
    EXPECT_EQ(count("Transactions", journal), 1);
}

TEST_F(DocumentStoreTest, OnlyDocumentTablesAndPlainNamesAreWritten)
{
    DocumentStore store(db, 32, ctx.FYID);
    PostedDocument doc = document(0, 1, {line(0, "A", 1)});
    doc.agingTable = "users";
    EXPECT_THROW(store.save(doc), DocumentError);
    doc = document(0, 1, {line(0, "A", 1)});
    doc.header << ColumnValue{"Desc\" = 1; --", 1};
    EXPECT_THROW(store.save(doc), DocumentError);
    EXPECT_EQ(invoiceRows("Transactions"), 0);
}

TEST_F(DocumentStoreTest, SerialNumbersAreDigitsOnly)
{
    struct Case
    {
        const char* text;
        std::optional<qint64> docNo;
    };
    const Case cases[] = {
        {"12", 12},           {" 0012 ", 12},          {"", std::nullopt},   {"1.5", std::nullopt},
        {"-3", std::nullopt}, {"1,000", std::nullopt}, {"12a", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(DocumentStore::parseDocNo(c.text), c.docNo) << c.text;
}

} // namespace
