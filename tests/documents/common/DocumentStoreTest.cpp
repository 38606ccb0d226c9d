/*
 * Runs DocumentStore against a test database through numbering, browsing, saving, deleting and its
 * refusals. Most tests build a small balanced document with the document and line helpers, save it
 * as type 32 in the context's year, and then read the tables directly to see what was written. A
 * second connection, opened when first needed, plays another user of the same data file, for
 * numbers taken and documents changed in the meantime. Where a save must be refused, row counts or
 * the full text of the rows are checked afterwards, so that a partial write would show.
 */
#include "documents/common/DocumentStore.h"

#include "support/DbFixture.h"

#include <cmath>
#include <limits>

namespace {

class DocumentStoreTest : public DbFixture
{
protected:
    // Writes a bare header past the store, for documents of other types or years and for numbers
    // in any order. A year of 0 means the context's own; the result is the new TranNo.
    qint64 header(int type, qint64 docNo, int fyid = 0)
    {
        return db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                         {docNo, type, fyid ? fyid : ctx.FYID, ctx.FYStart.toString(Qt::ISODate), 0});
    }

    // Rows of sale documents only: a new year already holds its opening documents.
    int invoiceRows(const QString& table)
    {
        // The join also works for Transactions, which then meets itself on TranNo. Rows whose
        // header is gone are not counted, so leftovers of a delete have to be looked for with
        // count instead.
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 x JOIN Transactions t ON t.TranNo = x.TranNo "
                                   "WHERE t.TranType = 32")
                        .arg(table))
            .toInt();
    }

    // Another user's connection to the same data file.
    Database& otherUser()
    {
        // The connection stays open for the rest of the test, so later calls act as the same other
        // user.
        if (!other.isOpen()) {
            QString error;
            EXPECT_TRUE(other.open(dataFile(), &error)) << error.toStdString();
        }
        return other;
    }
    void TearDown() override
    {
        // The second connection is closed first, because the base fixture then takes down the
        // database both of them use.
        other.close();
        DbFixture::TearDown();
    }

    // Every row the document has, for comparing before and after.
    std::string rowsOf(qint64 tranNo)
    {
        // Selecting every column means a change to any field shows, and the fixed order makes two
        // readings of unchanged rows equal.
        std::string all;
        for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr"})
            all +=
                joinedRows(
                    QStringLiteral("SELECT * FROM %1 WHERE TranNo = %2 ORDER BY 1").arg(table).arg(tranNo)) +
                "#";
        return all;
    }

    Database other;

    // Counts by TranNo alone, whatever the document's type, so it also finds rows that have lost
    // their header.
    int count(const QString& table, qint64 tranNo)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {tranNo})
            .toInt();
    }

    // An id of 0 asks for a new line; any other is the FlowId of a stored line to be kept.
    static DocumentLine line(qint64 id, const QString& code, double qty)
    {
        return DocumentLine{id, {{"ItemCode", code}, {"StockOut", qty}}};
    }

    // A small posting document: two lines, two legs, one open-invoice row.
    PostedDocument document(qint64 tranNo, qint64 docNo, QList<DocumentLine> lines)
    {
        PostedDocument doc;
        // A TranNo of 0 makes the save an add; any other makes it an edit of that document.
        doc.tranNo = tranNo;
        // Some tests reach into this list by position: 0 is DocNo and 5 is UserAdded. A new column
        // belongs at the end, or those tests change the wrong value.
        doc.header = {{"DocNo", docNo},
                      {"TranType", 32},
                      {"FYID", ctx.FYID},
                      {"TranDate", ctx.FYStart.toString(Qt::ISODate)},
                      {"text10", "set on add"},
                      {"UserAdded", 1},
                      {"UserEdited", ctx.AppUser},
                      {"tramount", 100.0}};
        // These two columns are written when the document is added and left as stored when it is
        // edited.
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
    // The next number is one above the highest, 7, and does not fill the gap at 3 to 6. The 50 of
    // another type and the 90 of another year play no part.
    EXPECT_EQ(store.nextDocNo(), 8);
    EXPECT_EQ(store.last(), seven);

    struct Case
    {
        qint64 docNo;
        // The TranNo of the document being edited, which may keep its own number; 0 while adding.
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
    // An older file, from before the data file refused a shared number.
    db.exec("DROP INDEX uxTransactionsNumber");
    // Saved out of number order, and two documents sharing number 5.
    const qint64 n9 = header(32, 9), n2 = header(32, 2), n5a = header(32, 5), n5b = header(32, 5);
    const qint64 other = header(41, 3);
    // The expected order is by number, and by TranNo where two share one, so n5a comes before n5b
    // although 9 was saved before both. Without the second key, browsing could stick at or skip
    // one of the two.
    const QList<qint64> order = {n2, n5a, n5b, n9};
    for (int i = 0; i < order.size(); ++i) {
        // At the ends the document itself comes back: for index 3 the next would be 4, which is
        // held at 3, and for index 0 the previous is held at 0.
        EXPECT_EQ(store.next(order[i]), order[std::min(i + 1, int(order.size()) - 1)]) << i;
        EXPECT_EQ(store.previous(order[i]), order[std::max(i - 1, 0)]) << i;
    }
    // A TranNo of another type has no place in this order, so there is no neighbour at all, not
    // even itself.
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
    // The ids returned by the save are in the order the lines were given, and loading returns the
    // lines in that same order with Serial counting from 1.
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
    // The line for B is simply not passed; a stored line whose id is missing from the document is
    // deleted by the save.
    PostedDocument edit = document(
        first.tranNo, 4, {line(first.lineIds[0], "A", 5), line(first.lineIds[2], "C", 6), line(0, "D", 7)});
    edit.header[5].value = 9; // UserAdded would change if it were written
    const SaveResult second = store.save(edit);
    EXPECT_EQ(second.tranNo, first.tranNo);
    ASSERT_EQ(second.lineIds.size(), 3);
    // A and C keep their FlowId, so anything that refers to a line by it still finds the same line
    // after an edit. Only D gets a new one.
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
    // Legs and open-invoice rows have no kept ids; after the edit there are as many as before, so
    // the old ones were replaced and not added to.
    EXPECT_EQ(count("SubTransactions", first.tranNo), 2);
    EXPECT_EQ(count("AgingDr", first.tranNo), 1);
    EXPECT_EQ(invoiceRows("Transactions"), 1);
}

TEST_F(DocumentStoreTest, UnbalancedLegsAreRefusedAndNothingIsWritten)
{
    DocumentStore store(db, 32, ctx.FYID);
    PostedDocument doc = document(0, 1, {line(0, "A", 1)});
    // Debit 100.00 against credit 99.99: a single cent is enough to refuse the document.
    doc.legs[1].credit = 99.99;
    EXPECT_THROW(store.save(doc), DocumentError);
    // Balanced at the cent although the doubles differ in their last bits.
    doc.legs = {Leg{1, "", "", 0.1 + 0.2, std::nullopt}, Leg{2, "", "", std::nullopt, 0.3}};
    // 0.1 + 0.2 is slightly more than 0.3 as a double, but both are 30 cents, and the comparison
    // is made on cents.
    EXPECT_NO_THROW(store.save(doc));
    // One header in total proves both halves: the refused save left none and the accepted one
    // added one.
    EXPECT_EQ(invoiceRows("Transactions"), 1);
    EXPECT_EQ(invoiceRows("StockFlow"), 1);
}

TEST_F(DocumentStoreTest, FailureHalfWayLeavesNothingAndRetryWritesOneHeader)
{
    DocumentStore store(db, 32, ctx.FYID);
    // The trigger makes the save fail at the open-invoice row. RAISE(ABORT) undoes only the
    // failing statement, so the rest can vanish only if the store itself runs the whole save in
    // one transaction.
    db.exec(
        "CREATE TEMP TRIGGER failAging BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const PostedDocument doc = document(0, 1, {line(0, "A", 1), line(0, "B", 2)});
    EXPECT_THROW(store.save(doc), DbError);
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr"})
        EXPECT_EQ(invoiceRows(table), 0) << table;

    db.exec("DROP TRIGGER failAging");
    // The very same document is saved again, still with TranNo 0. A failed try must leave neither
    // rows nor a taken number, or this would clash or make a second header.
    const SaveResult saved = store.save(doc);
    EXPECT_EQ(invoiceRows("Transactions"), 1);

    // A failing edit leaves the stored version whole.
    db.exec(
        "CREATE TEMP TRIGGER failAging BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // This edit would drop line B and turn A into Z. Both lines and the old item code have to be
    // there after the failure.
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
    // The TranNo exists but belongs to type 41, which for this store is the same as not existing.
    // Saving must not hang legs on it, and loading gives nothing.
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
    // The document itself writes only AgingDr, so this row stands for one that came from
    // elsewhere. The delete has to clear it too, going by TranNo and not by what the document
    // lists.
    db.insert("AgingCr", {"TranNo", "DocNo"}, {gone.tranNo, 1});
    const qint64 journal = header(41, 1);

    // The type is checked before anything is deleted, and false tells the caller that nothing was.
    EXPECT_FALSE(store.remove(journal)) << "not a document of this type";
    EXPECT_TRUE(store.exists(gone.tranNo));
    EXPECT_TRUE(store.remove(gone.tranNo));
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(count(table, gone.tranNo), 0) << table;
    // The second document has the same tables and accounts, so it would suffer if the delete
    // reached beyond its TranNo.
    EXPECT_EQ(count("StockFlow", kept.tranNo), 1);
    EXPECT_EQ(count("SubTransactions", kept.tranNo), 2);
    EXPECT_EQ(count("AgingDr", kept.tranNo), 1);
    EXPECT_EQ(count("Transactions", journal), 1);
}

TEST_F(DocumentStoreTest, OnlyDocumentTablesAndPlainNamesAreWritten)
{
    DocumentStore store(db, 32, ctx.FYID);
    PostedDocument doc = document(0, 1, {line(0, "A", 1)});
    // Table and column names cannot be bound as SQL parameters the way values can, so the store
    // checks them itself and refuses any that is not a known document table or a plain name.
    doc.agingTable = "users";
    EXPECT_THROW(store.save(doc), DocumentError);
    // The document is built anew so that the column name is the only thing wrong with it.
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
    // Blanks around the number and leading zeros are accepted, so " 0012 " is 12. A sign, a point,
    // a comma or a letter makes it no number at all, and no part of it is used.
    const Case cases[] = {
        {"12", 12},           {" 0012 ", 12},          {"", std::nullopt},   {"1.5", std::nullopt},
        {"-3", std::nullopt}, {"1,000", std::nullopt}, {"12a", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(DocumentStore::parseDocNo(c.text), c.docNo) << c.text;
}

TEST_F(DocumentStoreTest, AProposedNumberTakenMeanwhileGetsTheNextFreeOneATypedOneIsRefused)
{
    DocumentStore store(db, 32, ctx.FYID);
    store.save(document(0, 1, {line(0, "A", 1)}));
    const qint64 proposed = store.nextDocNo();
    ASSERT_EQ(proposed, 2);
    // From here the store knows that 2 was its own suggestion and not the user's choice, which
    // decides whether a clash is solved by renumbering or refused.
    store.setProposedDocNo(proposed);

    // Another user saves numbers 2 and 3 while this one types.
    DocumentStore theirs(otherUser(), 32, ctx.FYID);
    theirs.save(document(0, 2, {line(0, "T", 1)}));
    theirs.save(document(0, 3, {line(0, "T", 1)}));
    EXPECT_FALSE(store.isDuplicate(2, 0)) << "the proposal is renumbered at save, not refused";
    // 3 is taken as well but was not the proposal, so it counts as typed and is reported at once.
    EXPECT_TRUE(store.isDuplicate(3, 0));

    QList<qint64> asked;
    // The store asks for the whole document again under the new number, because the number also
    // stands outside the header, here in the open-invoice row.
    const DocumentStore::Renumber renumber = [this, &asked](qint64 docNo) {
        asked << docNo;
        return document(0, docNo, {line(0, "A", 1)});
    };
    const SaveResult saved = store.save(document(0, 2, {line(0, "A", 1)}), renumber);
    // Asked once, and with 4: by then 2 and 3 both belong to the other user.
    EXPECT_EQ(asked, QList<qint64>{4});
    // The lost number is handed back beside the new one, so a caller can tell the user about the
    // change.
    EXPECT_EQ(saved.takenDocNo, 2);
    EXPECT_EQ(saved.docNo, 4);
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT t.DocNo, a.DocNo FROM Transactions t JOIN AgingDr a "
                                        "ON a.TranNo = t.TranNo WHERE t.TranNo = %1")
                             .arg(saved.tranNo)),
              "4:4");

    // Refused whole: nothing is written.
    store.setProposedDocNo(5);
    // The other user takes 5 after it was proposed here, so the cases below meet a taken proposal
    // as well as a taken typed number.
    theirs.save(document(0, 5, {line(0, "T", 1)}));
    // Ignores the number it is offered and returns 5 again, which is still taken; the store must
    // refuse this and not write or go on asking.
    const auto keepsOldNumber = [this](qint64) { return document(0, 5, {line(0, "A", 1)}); };
    struct Case
    {
        const char* name;
        PostedDocument doc;
        DocumentStore::Renumber renumber;
    };
    // Renumbering needs both a clash on the proposal and a callback that changes the number. The
    // first and last cases have the callback, but 3 and 1 are not the proposal; the second has the
    // proposal but no callback.
    const Case cases[] = {
        {"a typed number another document has", document(0, 3, {line(0, "A", 1)}), renumber},
        {"the proposal, with no way to renumber", document(0, 5, {line(0, "A", 1)}), {}},
        {"a renumbering that keeps the number", document(0, 5, {line(0, "A", 1)}), keepsOldNumber},
        {"an edit to another document's number", document(saved.tranNo, 1, {line(0, "A", 1)}), renumber},
    };
    const int before = invoiceRows("Transactions");
    // The last case edits this document, so its rows are kept to show that a refused edit changed
    // none of them.
    const std::string edited = rowsOf(saved.tranNo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(store.save(c.doc, c.renumber), DuplicateDocNo);
        EXPECT_EQ(invoiceRows("Transactions"), before);
        EXPECT_EQ(rowsOf(saved.tranNo), edited);
    }

    // The file itself refuses a shared number, whoever writes it; documents without one are many.
    EXPECT_THROW(header(32, 1), DbError);
    // The same number in another year is no clash.
    EXPECT_NO_THROW(header(32, 1, ctx.FYID + 1));
    // A unique index lets any number of NULLs stand side by side, so documents without a number do
    // not block each other.
    for (int i = 0; i < 2; ++i)
        db.insert("Transactions", {"TranType", "FYID"}, {32, ctx.FYID});
}

TEST_F(DocumentStoreTest, ASaveOrDeleteOfADocumentAnotherUserChangedIsRefused)
{
    DocumentStore store(db, 32, ctx.FYID);
    const QString changed = "Serial No. 4 was changed by another user after you opened it. Open it again to "
                            "see the changes.";
    const QString gone = "This document no longer exists. It may have been deleted.";
    struct Case
    {
        const char* name;
        const char* theirs; // what the other user does with the document's TranNo
        QString message;    // empty: the save goes through
    };
    // The changes touch lines or header, by update, insert or delete, and each has to be noticed.
    // The last case only reads, to show that another user's presence alone refuses nothing.
    const Case cases[] = {
        {"a line changed", "UPDATE StockFlow SET StockOut = 9 WHERE TranNo = ? AND ItemCode = 'A'", changed},
        {"a line added", "INSERT INTO StockFlow (TranNo, ItemCode, Serial) VALUES (?, 'X', 3)", changed},
        {"a line removed", "DELETE FROM StockFlow WHERE TranNo = ? AND ItemCode = 'B'", changed},
        {"cancelled", "UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", changed},
        {"saved again by them", "UPDATE Transactions SET UserEdited = 2 WHERE TranNo = ?", changed},
        {"deleted", "DELETE FROM Transactions WHERE TranNo = ?", gone},
        {"only read", "SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveResult first = store.save(document(0, 4, {line(0, "A", 1), line(0, "B", 2)}));
        const std::optional<LoadedDocument> loaded = store.load(first.tranNo);
        ASSERT_TRUE(loaded);
        // This runs after the load, so the fingerprint taken there describes the document before
        // the change.
        otherUser().exec(c.theirs, {first.tranNo});

        PostedDocument edit = document(first.tranNo, 4, {line(first.lineIds[0], "A", 5)});
        // The edit carries what was seen on opening: the number, which the message names, and the
        // fingerprint, which the save compares with the stored rows. Other tests leave this out,
        // and their edits are saved without the comparison.
        edit.opened = OpenedDocument{4, loaded->fingerprint};
        if (c.message.isEmpty()) {
            EXPECT_NO_THROW(store.save(edit));
            // The edit passes one of the two lines, so a count of 1 shows that it really was
            // written.
            EXPECT_EQ(count("StockFlow", first.tranNo), 1);
        } else {
            // Read after the other user's change, so the comparison below shows that their version
            // stays, not the one first saved.
            const std::string theirs = rowsOf(first.tranNo);
            try {
                store.save(edit);
                // Reached only when the save did not throw. The exception is caught by hand
                // because its text is compared, which EXPECT_THROW alone cannot do.
                ADD_FAILURE() << "saved over the other user's change";
            } catch (const DocumentError& e) {
                EXPECT_EQ(e.text(), c.message);
            }
            EXPECT_EQ(rowsOf(first.tranNo), theirs) << "nothing written";
            // After the other user's delete there is nothing left to remove. In the other cases a
            // delete with the outdated fingerprint is refused like the save.
            if (store.exists(first.tranNo)) {
                EXPECT_THROW(store.remove(first.tranNo, edit.opened), DocumentError);
                EXPECT_EQ(rowsOf(first.tranNo), theirs);
            }
        }
        // Each case adds its own document as number 4, so the number has to be free again before
        // the next one.
        db.exec("DELETE FROM Transactions WHERE TranNo = ?", {first.tranNo});
    }
}

TEST_F(DocumentStoreTest, AmountsThatAreNotFiniteOrReachTheLimitAreRefused)
{
    DocumentStore store(db, 32, ctx.FYID);
    const double inf = std::numeric_limits<double>::infinity();
    // 1e13 is the limit itself and already refused. 9.3e16 would be 9.3e18 in cents, more than a
    // 64-bit integer holds, so it has to be stopped before it is converted.
    const double bad[] = {inf, -inf, std::nan(""), 1e13, -1e13, 9.3e16};
    enum Where { Legs, Line, OpenInvoice, Header };
    // The legs get the amount on both sides, so that only the amount itself is wrong.
    const auto with = [this](Where where, double amount) {
        PostedDocument doc = document(0, 1, {line(0, "A", 1)});
        switch (where) {
        case Legs:
            doc.legs = {Leg{12001002, "", "", amount, std::nullopt},
                        Leg{40001001, "", "", std::nullopt, amount}};
            break;
        case Line:
            doc.lines->rows[0].values << ColumnValue{"ItemValue", amount};
            break;
        case OpenInvoice:
            // Position 1 of the open-invoice row is TrAmount, after DocNo.
            doc.agingRows[0][1].value = amount;
            break;
        case Header:
            doc.header << ColumnValue{"Received", amount};
            break;
        }
        return doc;
    };
    // Each bad amount is tried in each place by itself, so a check missing for one of the four
    // cannot hide behind another.
    for (const Where where : {Legs, Line, OpenInvoice, Header})
        for (const double amount : bad) {
            SCOPED_TRACE(testing::Message() << "place " << where << " amount " << amount);
            EXPECT_THROW(store.save(with(where, amount)), DocumentError);
            EXPECT_EQ(invoiceRows("Transactions"), 0);
            EXPECT_EQ(invoiceRows("SubTransactions"), 0);
        }
    // The largest amount a document holds.
    for (const Where where : {Legs, Line, OpenInvoice, Header}) {
        // One cent below 1e13; at this size a double still tells single cents apart.
        PostedDocument doc = with(where, 9999999999999.99);
        // These documents are all stored, so each needs its own number: the places count from 0 to
        // 3, giving 10 to 13.
        doc.header[0].value = 10 + int(where);
        EXPECT_NO_THROW(store.save(doc)) << where;
    }
}

} // namespace
