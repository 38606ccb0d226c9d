/*
 * Checks that adjustments and transfers leave the right stock rows, ledger lines and balances in
 * the database when they are saved, edited, cancelled, deleted or refused. Each test builds a
 * document from the shared test items and passes it through one helper that posts it and hands it
 * to a document store; the results are read back with SQL or through the kept balances. The helper
 * takes a transaction number of 0 as a new document and any other as an edit, so a test keeps the
 * returned number to go on with the same document.
 */
#include "data/KeptBalances.h"
#include "documents/common/DocumentStore.h"
#include "documents/stock/StockDocumentPosting.h"
#include "documents/stock/StockTestData.h"
#include "stock/CostJob.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <QDateTime>

namespace {

using Mode = StockDocument::Mode;
using StockTestData::BackStore;
using StockTestData::line;
using StockTestData::MainStore;

// Stock documents saved and changed through the store as their windows save them.
class StockDocumentStoreTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        StockTestData::addMasters(db);
    }

    // For a transfer the store is told to show just the rows that have a StockOut, so a load
    // brings back one line for each pair of rows and not the stock-in copy as well.
    static DocumentStore::Lines linesOf(Mode mode)
    {
        DocumentStore::Lines lines = DocumentStore::Lines::stockFlow();
        if (mode == Mode::Transfer)
            lines.shownWhere = QStringLiteral("StockOut IS NOT NULL");
        return lines;
    }
    DocumentStore store(Mode mode) const
    {
        return DocumentStore(db, StockDocument::tranType(mode), ctx.FYID, linesOf(mode));
    }

    // Saves a new document or, with tranNo, the edited one; returns its TranNo.
    qint64 save(StockDocument d, qint64 tranNo = 0)
    {
        if (tranNo)
            d.stored = StockDocument::Stored{tranNo, d.docNo.toLongLong()};
        PostedDocument doc = StockDocumentPosting::post(d, d.totals(ctx.CurrencyName), ctx, tranNo == 0,
                                                        QDateTime(ctx.FYStart, QTime(10, 0)));
        doc.tranNo = tranNo;
        return store(d.mode).save(doc).tranNo;
    }
    StockDocument doc(Mode mode, const QVector<SaleInvoiceLine>& lines, const QString& docNo = "1")
    {
        StockDocument d = StockTestData::document(mode, ctx.FYStart, lines);
        d.docNo = docNo;
        return d;
    }
    // ASSERT cannot be used in a function that returns a value, so a failed load is recorded as a
    // failure and the caller goes on with an empty document.
    StockDocument reload(Mode mode, qint64 tranNo) const
    {
        const std::optional<LoadedDocument> loaded = store(mode).load(tranNo);
        EXPECT_TRUE(loaded);
        return loaded ? StockDocument::fromLoaded(mode, *loaded) : StockDocument();
    }

    double onHand(const QString& code, int location) const
    {
        return KeptBalances::item(db, ctx.FYID, code, location, {}, StockMoves::typesOf(ctx.InvMove))
            .balance();
    }
    double cost(const QString& code) const
    {
        return db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?", {code}).toDouble();
    }
    // Rows are parted by | and columns by a colon, and a null leaves its place empty: 1:0001::3:1
    // is serial 1, item 0001, no StockIn, StockOut 3, location 1. StockIn IS NOT NULL is 0 for
    // stock-out rows, so these sort first and a transfer's stock-in copies follow. A null Packing
    // reads none, which sets it apart from an empty text.
    std::string stockRows(qint64 tranNo) const
    {
        return joinedRows(
            QStringLiteral("SELECT Serial, ItemCode, StockIn, StockOut, LocationID, Rate, GrossAmt, "
                           "ItemValue, COALESCE(Packing, 'none') FROM StockFlow WHERE TranNo = %1 "
                           "ORDER BY StockIn IS NOT NULL, Serial")
                .arg(tranNo));
    }
    std::string legRows(qint64 tranNo) const
    {
        return joinedRows(QStringLiteral("SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE "
                                         "TranNo = %1 ORDER BY Serial")
                              .arg(tranNo));
    }
};

// The empty line in the middle is skipped and takes no serial, so the nails get 2. The ledger
// amount is 10 x 5 + 4 x 2.5 = 60, debited to Purchases and credited to the adjustment account.
TEST_F(StockDocumentStoreTest, AdjustmentsWriteTheirLinesAndTwoBalancedLedgerLines)
{
    const qint64 add = save(doc(Mode::Add, {line("0001", 10, 5), SaleInvoiceLine(), line("0002", 4, 2.5)}));
    EXPECT_EQ(stockRows(add), "1:0001:10::1:5:50:50:Box|2:0002:4::1:2.5:10:10:Box");
    EXPECT_EQ(legRows(add), "50001002:Purchases:60:|50001005:Cost of Inventory Adjusted::60");

    // A reduction fills StockOut instead of StockIn and swaps the two ledger sides, here for 3 x 5
    // = 15.
    const qint64 reduce = save(doc(Mode::Reduce, {line("0001", 3, 5)}));
    EXPECT_EQ(stockRows(reduce), "1:0001::3:1:5:15:15:Box");
    EXPECT_EQ(legRows(reduce), "50001005:Cost of Inventory Adjusted:15:|50001002:Purchases::15");
    // The stored words leave out the currency name, though the totals are made with it. Tax1 comes
    // out as 3, the quantity of the line.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT tramount, Tax1, WordsAmt FROM Transactions WHERE TranNo = %1")
                             .arg(reduce)),
              "15:3:fifteen and 00/100 only.");
}

TEST_F(StockDocumentStoreTest, ATransferWritesStockOutAndStockInPairsAndLeavesTheAverageCost)
{
    save(doc(Mode::Add, {line("0001", 10, 5)}));
    CostJob::recompute(db, ctx.FYID, ctx.FYEnd, ctx.InvMove);
    ASSERT_DOUBLE_EQ(cost("0001"), 5);

    // Moved at the purchase price, which is not the cost.
    const qint64 tranNo = save(doc(Mode::Transfer, {line("0001", 4, 8), line("0002", 1, 3)}));
    // Both rows of a pair share serial, rate and value; the copy stands at location 2 and has no
    // packing.
    EXPECT_EQ(stockRows(tranNo), "1:0001::4:1:8:32:32:Box|2:0002::1:1:3:3:3:Box|"
                                 "1:0001:4::2:8:32:32:none|2:0002:1::2:3:3:3:none");
    EXPECT_EQ(legRows(tranNo), "");
    // Were the transfer counted as a purchase, the hammer's average would become (10 x 5 + 4 x 8)
    // / 14, about 5.86, and the nail's cost would go from 2 to 3.
    CostJob::recompute(db, ctx.FYID, ctx.FYEnd, ctx.InvMove);
    EXPECT_DOUBLE_EQ(cost("0001"), 5) << "a transfer buys nothing";
    EXPECT_DOUBLE_EQ(cost("0002"), 2) << "an item only ever transferred keeps its cost";

    // Only the stock-out lines are the document's lines.
    const StockDocument loaded = reload(Mode::Transfer, tranNo);
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.location, MainStore);
    EXPECT_EQ(loaded.locationTo, BackStore);

    // The first line removed: one pair is left, numbered 1.
    StockDocument edited = loaded;
    edited.lines.removeFirst();
    save(edited, tranNo);
    EXPECT_EQ(stockRows(tranNo), "1:0002::1:1:3:3:3:Box|1:0002:1::2:3:3:3:none");
}

// The steps form one history: each starts from the stock the one before left, so moving or
// dropping a step changes the figures expected after it.
TEST_F(StockDocumentStoreTest, StockOnHandPerLocationFollowsEachDocument)
{
    qint64 transfer = 0, reduce = 0;
    const struct
    {
        const char* step;
        std::function<void()> run;
        double main, back;
    } steps[] = {
        {"add 10 at the main store", [&] { save(doc(Mode::Add, {line("0001", 10, 5)})); }, 10, 0},
        {"reduce 3 there", [&] { reduce = save(doc(Mode::Reduce, {line("0001", 3, 5)})); }, 7, 0},
        {"transfer 4 to the back store", [&] { transfer = save(doc(Mode::Transfer, {line("0001", 4, 8)})); },
         3, 4},
        {"cancel the transfer",
         [&] {
             // The lines must survive the cancel, since the next step loads them again and expects
             // the 4 to return to the back store.
             StockDocument d = reload(Mode::Transfer, transfer);
             d.cancelled = true;
             save(d, transfer);
         },
         7, 0},
        {"take the cancel back",
         [&] {
             StockDocument d = reload(Mode::Transfer, transfer);
             d.cancelled = false;
             save(d, transfer);
         },
         3, 4},
        {"move the transfer's source to the back store and target to the main one",
         [&] {
             // The old direction is undone and the new one counted: 3 + 4 + 4 = 11 at the main
             // store and 4 - 4 - 4 = -4 at the back store, so stock may go below zero. Deleting
             // the reduce then gives 11 + 3 = 14, and deleting the transfer 14 - 4 = 10 and -4 + 4
             // = 0.
             StockDocument d = reload(Mode::Transfer, transfer);
             d.location = BackStore;
             d.locationTo = MainStore;
             save(d, transfer);
         },
         11, -4},
        {"delete the reduce", [&] { ASSERT_TRUE(store(Mode::Reduce).remove(reduce)); }, 14, -4},
        {"delete the transfer", [&] { ASSERT_TRUE(store(Mode::Transfer).remove(transfer)); }, 10, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        EXPECT_DOUBLE_EQ(onHand("0001", MainStore), s.main);
        EXPECT_DOUBLE_EQ(onHand("0001", BackStore), s.back);
        // Checked after each step and not just at the end, so a slip that a later step would
        // cancel out still shows.
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {transfer}).toInt(), 0);
}

TEST_F(StockDocumentStoreTest, SavingAReopenedDocumentAgainChangesNothing)
{
    for (const Mode mode : {Mode::Add, Mode::Reduce, Mode::Transfer}) {
        SCOPED_TRACE(int(mode));
        const qint64 tranNo = save(doc(mode, {line("0001", 6, 5), line("0002", 2.5, 1.25)}));
        // FlowId is read for the stock-out rows alone: these must keep their ids through an edit,
        // while new ids on a transfer's stock-in copies would pass.
        auto snapshot = [&] {
            return joinedRows(
                       QStringLiteral("SELECT DocNo, TranDate, Desc, tramount, Tax1, Tax2, WordsAmt, "
                                      "LocationFrom, LocationTo, \"Cancel\", UserAdded, TimeAdded FROM "
                                      "Transactions WHERE TranNo = %1")
                           .arg(tranNo)) +
                   "#" +
                   joinedRows(
                       QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = %1 AND StockOut IS NOT "
                                      "NULL ORDER BY Serial")
                           .arg(tranNo)) +
                   "#" + stockRows(tranNo) + "#" + legRows(tranNo);
        };
        const std::string first = snapshot();
        save(reload(mode, tranNo), tranNo);
        EXPECT_EQ(snapshot(), first);
    }
}

// The locations are confirmed inside the save: the window's lists were read when it opened and
// another user may have deleted a location since; a location that never was (9999) is refused too.
// A refused edit leaves the stored document as it was.
TEST_F(StockDocumentStoreTest, ASaveRefusesALocationThatIsNotThere)
{
    const int gone = 3;
    const struct
    {
        const char* name;
        Mode mode;
        int from, to;
        const char* message;
    } cases[] = {
        {"an adjustment to a location never made", Mode::Add, 9999, 9999,
         "Select a correct location of inventory."},
        {"an adjustment from a deleted location", Mode::Reduce, gone, gone,
         "Select a correct location of inventory."},
        {"a transfer to a location never made", Mode::Transfer, MainStore, 9999,
         "Select a correct location of inventory to transfer to."},
        {"a transfer from a deleted location", Mode::Transfer, gone, BackStore,
         "Select a correct location of inventory to transfer from."},
    };
    auto rows = [this] {
        return joinedRows("SELECT TranNo, LocationFrom, LocationTo FROM Transactions") + "#" +
               joinedRows("SELECT TranNo, LocationID FROM StockFlow");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(editing ? "edited" : "new");
            db.exec("DELETE FROM Transactions");
            // Puts back the location that the pass before deleted, so the delete further down
            // removes a real row.
            db.exec("INSERT OR IGNORE INTO StockLocation (LocationID, LocationName) VALUES (3, 'Yard')");
            StockDocument d = doc(c.mode, {line("0001", 2, 5)});
            // The edited document is first stored with its good locations; the bad ones go into
            // the copy in memory afterwards.
            const qint64 tranNo = editing ? save(d) : 0;
            d.location = c.from;
            if (c.mode == Mode::Transfer)
                d.locationTo = c.to;
            const std::string before = rows();
            db.exec("DELETE FROM StockLocation WHERE LocationID = ?", {gone});
            try {
                save(d, tranNo);
                // Reached when the save raises nothing, because the message check in the catch
                // block is then skipped.
                ADD_FAILURE() << "saved";
            } catch (const DocumentError& e) {
                EXPECT_EQ(e.text(), c.message);
            }
            EXPECT_EQ(rows(), before);
        }
    }
}

} // namespace
