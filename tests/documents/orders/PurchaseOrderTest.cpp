/*
 * Stores purchase orders in a test database and reads the tables back with plain SQL, so the
 * stored columns are tested apart from the code that loads them. An order takes one path:
 * OrderChallanPosting::chain judges it, post turns it into a PostedDocument, DocumentStore writes
 * that, and load with fromLoaded brings it back as an OrderChallan. The chain and post are
 * separate calls, so a test that posts an order itself asks the chain first. The tests share the
 * db and ctx of the fixture, and each begins by saving an order through savePurchaseOrder.
 */
#include "data/KeptBalances.h"
#include "documents/orders/OrderChallanTestData.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

using namespace OrderChallanTestData;

class PurchaseOrderTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it already work with db and ctx.
        DbFixture::SetUp();
        addMasters(db);
        ctx.SLocation = StockTestData::MainStore;
        // Ten days into the financial year, so the date passes both year checks unless a test
        // moves it.
        day = ctx.FYStart.addDays(10);
    }

    DocumentStore store() const { return DocumentStore(db, OrderChallan::PurchaseOrderType, ctx.FYID); }

    // A failed load is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then gets an empty order and fails on its own comparisons
    // instead of reading through an empty optional.
    OrderChallan loaded(qint64 tranNo) const
    {
        const std::optional<LoadedDocument> doc = store().load(tranNo);
        EXPECT_TRUE(doc);
        return doc ? OrderChallan::fromLoaded(*doc) : OrderChallan();
    }

    // Gives the first refusal of the save's checks, or nullopt when the order may be saved. The
    // store is a named local so that it outlives the chain that was given it.
    std::optional<Refusal> firstStop(const OrderChallan& d) const
    {
        const DocumentStore s = store();
        return OrderChallanPosting::chain(d, ctx, s).firstStop();
    }

    QDate day;
};

// An order is one header and its lines entering at the default location; nothing reaches the
// ledger, the open bills or the stock.
TEST_F(PurchaseOrderTest, SavedOrderIsItsHeaderAndLinesOnly)
{
    // Number 4 comes back as the first field of the expected header. In that row Tax1, Tax2 and
    // AdditionalTax are 15, 14 and 1, which match the lines: 11 + 4 units in, 10 + 4 ordered and 1
    // bonus. The due date is the order date plus 30 days of credit.
    const qint64 t = savePurchaseOrder(ctx, day, 4);
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, TranType, TranDate, DueDate, Nature, EmpID, D1, D1Date, "
                                  "partycode, partycode2, text1, text2, text3, text8, text9, Tax1, Tax2, "
                                  "AdditionalTax, Discount, tramount, Received, Balance, WordsAmt, "
                                  "LocationFrom, LocationTo, \"Cancel\" FROM Transactions WHERE TranNo = %1")
                       .arg(t)),
        QStringLiteral("4:92:%1:%2:30:3::next week:21001002:21001002:Hill Supplies:9 Hill Road:555-9:"
                       "Delivery at the back gate.::15:14:1:0:191.15:0:0:one hundred ninety-one and "
                       "15/100 only.:1:1:0")
            .arg(day.toString(Qt::ISODate), day.addDays(30).toString(Qt::ISODate))
            .toStdString());
    // StockIn is quantity plus bonus: 10 + 1 = 11 for the first line, 4 + 0 = 4 for the second.
    // COALESCE turns a NULL StockOut into 'none', so a stored 0 would fail the comparison.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Serial, ItemCode, Crtn, Bonus, StockIn, COALESCE(StockOut, "
                                  "'none'), LocationID FROM StockFlow WHERE TranNo = %1 ORDER BY Serial")
                       .arg(t)),
        "1:0001:10:1:11:none:1|2:0002:4:0:4:none:1");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {t}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingCr").toInt(), 0);
    // StockFlow now holds 11 units in for item 0001, yet its kept balance must stay 0 under the
    // transaction types of both conditions. An order's lines share the table with real movements
    // and must not be counted as stock.
    for (const int movement : {22, 23})
        EXPECT_EQ(KeptBalances::item(db, ctx.FYID, "0001", StockTestData::MainStore, {},
                                     StockMoves::typesOf(StockMoves::condition(movement)))
                      .balance(),
                  0);
    // Read back as the window shows it: the terms and the bill number in their own boxes.
    const OrderChallan back = loaded(t);
    EXPECT_TRUE(back.isPurchaseOrder());
    EXPECT_EQ(back.conditions, "Delivery at the back gate.");
    EXPECT_EQ(back.driver, "");
    EXPECT_EQ(back.lines.size(), 2);
    EXPECT_EQ(back.lines[0][SaleInvoiceLine::StockOut].toDouble(), 11.0); // the moved column: StockIn
}

// Cancelling keeps the order whole; saving again keeps the converted bill's number and the line
// keys; deleting takes the header and lines and nothing else.
TEST_F(PurchaseOrderTest, CancelResaveAndDelete)
{
    const qint64 t = savePurchaseOrder(ctx, day, 1);
    // Writes a bill number straight into the header, so the test needs no conversion. Loading
    // shows it as dcNo, and the save below has to carry it back into text9.
    db.exec("UPDATE Transactions SET text9 = '8' WHERE TranNo = ?", {t});
    const std::string flowIds =
        joinedRows(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = %1").arg(t));

    OrderChallan d = loaded(t);
    EXPECT_EQ(d.dcNo, "8");
    d.cancelled = true;
    d.conditions = QStringLiteral("Cash on delivery.");
    // The order keeps number 1, which is already stored, so this also shows that the duplicate
    // check does not stop a document on its own row.
    ASSERT_EQ(firstStop(d), std::nullopt);
    PostedDocument again = OrderChallanPosting::post(d, ctx, false, QDateTime(day, QTime(10, 0)));
    // The fingerprint is read just before the save, after the direct UPDATE above, so it describes
    // the header as it now stands.
    again.opened = OpenedDocument{1, store().load(t)->fingerprint};
    store().save(again);
    EXPECT_EQ(
        joinedRows(
            QStringLiteral("SELECT \"Cancel\", text8, text9 FROM Transactions WHERE TranNo = %1").arg(t)),
        "1:Cash on delivery.:8");
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = %1").arg(t)), flowIds);

    // A second order is stored before the delete, so that its two remaining lines prove the delete
    // was limited to one TranNo.
    const qint64 other = savePurchaseOrder(ctx, day, 2);
    ASSERT_TRUE(store().remove(t));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {t}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {t}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {other}).toInt(), 2);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

// The save's checks in their order: case k carries its own fault and every later one.
TEST_F(PurchaseOrderTest, ChecksStopInTheirOrder)
{
    // Takes number 5, which the first fault below then tries to use again. The valid order has
    // number 6.
    savePurchaseOrder(ctx, day, 5);
    OrderChallan valid;
    valid.tranType = OrderChallan::PurchaseOrderType;
    fillHeader(valid, day, 6);
    valid.partyCode = QString::number(Vendor);
    valid.partyName = QStringLiteral("Hill Supplies");
    const QDate start = ctx.FYStart, end = ctx.FYEnd;
    const struct
    {
        const char* message;
        std::function<void(OrderChallan&)> fault;
    } faults[] = {
        {"This Serial No. already exists. Saving this would create duplicate values.",
         [](OrderChallan& d) { d.docNo = "5"; }},
        {"Transaction date cannot be before starting date of financial year.",
         [start](OrderChallan& d) { d.date = start.addDays(-1); }},
        {"Transaction date cannot be after ending date of financial year.",
         [end](OrderChallan& d) { d.date = end.addDays(1); }},
        {"Serial number must be a numeric figure.", [](OrderChallan& d) { d.docNo = ""; }},
        {"Select a correct vendor.", [](OrderChallan& d) { d.partyName.clear(); }},
        {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
         [](OrderChallan& d) { d.empId.reset(); }},
        {"Credit days must be a numeric figure.", [](OrderChallan& d) { d.terms.clear(); }},
    };
    ASSERT_EQ(firstStop(valid), std::nullopt) << "the starting order passes, with no reference";
    const int n = int(std::size(faults));
    // Faults are applied from the last back to k, so fault k is written last and wins where two
    // share a field. For k = 0 the number is first emptied by fault 3 and then set to "5" by fault
    // 0, which gives the duplicate message. For k = 3 it stays empty and gives the numeric one.
    for (int k = 0; k < n; ++k) {
        OrderChallan d = valid;
        for (int j = n - 1; j >= k; --j)
            faults[j].fault(d);
        const std::optional<Refusal> stop = firstStop(d);
        ASSERT_TRUE(stop) << k;
        EXPECT_EQ(stop->message.toStdString(), faults[k].message) << k;
    }
    // Credit days are whole days from 0 to 3650; 0 is due on the day.
    for (const char* days : {"2.5", "3651", "-1"}) {
        // These three texts are numbers, so they pass the numeric check and reach the range check,
        // which has its own message.
        OrderChallan d = valid;
        d.terms = QLatin1String(days);
        ASSERT_TRUE(firstStop(d)) << days;
        EXPECT_EQ(firstStop(d)->message, "Credit days must be a whole number from 0 to 3650.") << days;
    }
    valid.terms = QStringLiteral("0");
    EXPECT_EQ(firstStop(valid), std::nullopt);
    const qint64 t =
        store().save(OrderChallanPosting::post(valid, ctx, true, QDateTime(day, QTime(9, 0)))).tranNo;
    // With 0 credit days the due date is the order date itself, stored as an ISO date.
    EXPECT_EQ(db.scalar("SELECT DueDate FROM Transactions WHERE TranNo = ?", {t}).toString(),
              day.toString(Qt::ISODate));
}

// The default terms are the business's one row; orders already stored keep their own.
TEST_F(PurchaseOrderTest, DefaultTermsAreStoredForNewOrders)
{
    // Saved before a default exists, so the check further down can show that changing the default
    // leaves this order's terms alone.
    const qint64 t = savePurchaseOrder(ctx, day, 1);
    EXPECT_EQ(OrderChallanPosting::defaultTerms(db), "");
    // The apostrophe shows that the text reaches the database and comes back intact, quote
    // included.
    OrderChallanPosting::setDefaultTerms(db, QStringLiteral("Payment in 15 days; it's firm."));
    EXPECT_EQ(OrderChallanPosting::defaultTerms(db), "Payment in 15 days; it's firm.");
    EXPECT_EQ(loaded(t).conditions, "Delivery at the back gate.");
    // A null string clears the default, and reading it gives empty text again, as before the first
    // one was set.
    OrderChallanPosting::setDefaultTerms(db, QString());
    EXPECT_EQ(OrderChallanPosting::defaultTerms(db), "");
}

} // namespace
