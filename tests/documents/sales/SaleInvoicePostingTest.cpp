/*
 * Tests that a sale invoice turns into the right ledger legs and the right database rows. The
 * plain tests call TradePosting directly on invoices built in memory. The fixture tests go through
 * save(), which computes the totals, posts them and hands the result to DocumentStore, and then
 * read the tables back with SQL. Totals have to be computed before posting, because the posting
 * functions take them as input. reopen() loads a saved invoice so that a later save edits it
 * instead of adding another.
 */
#include "documents/invoicing/TradePosting.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "money/Amount.h"
#include "support/DbFixture.h"

namespace {

using L = SaleInvoiceLine;

SaleInvoiceLine item(const QString& code, double qty, double rate)
{
    SaleInvoiceLine line;
    line[L::ItemCode] = code;
    line[L::ItemName] = code + QStringLiteral(" name (Brand)");
    line[L::Crtn] = qty;
    line[L::Bonus] = 0.0;
    line[L::Unit] = QStringLiteral("Pcs");
    line[L::Rate] = rate;
    line[L::SchemeQty] = 10.0;
    line[L::FOC] = 1.0;
    line[L::Packing] = QStringLiteral("12 x 1");
    // Runs last because it works from the columns set above; a column changed afterwards would
    // leave the computed ones stale.
    SaleInvoiceMath::calcLine(line);
    return line;
}

// With a quantity of 1, the rate passed as lineNet is also the line's net amount, so a test can
// name the amount it wants posted. Carriage and received are texts, and carriage may carry a sign,
// as in "-50".
SaleInvoice invoice(const QString& party, double lineNet, const QString& carriage, const QString& received)
{
    SaleInvoice inv;
    inv.docNo = QStringLiteral("7");
    inv.date = QDate(2024, 7, 1);
    inv.incomeCode = QStringLiteral("40001001");
    inv.incomeName = QStringLiteral("Sales");
    inv.partyCode = party;
    inv.partyName = QStringLiteral("Ali Traders");
    inv.desc = QStringLiteral("urgent");
    inv.terms = QStringLiteral("30");
    inv.locationId = 1;
    inv.carriage = carriage;
    inv.received = received;
    inv.lines = {item(QStringLiteral("00010001"), 1, lineNet)};
    return inv;
}

// One expected ledger row. Legs are compared by position, so the order in a case's list matters as
// well as the amounts.
struct ExpectedLeg
{
    qint64 acc;
    double debit;  // 0: no debit
    double credit; // 0: no credit (the income leg is checked by its position)
};

TEST(SaleInvoicePostingTest, LegsBalanceForEveryWayOfPaying)
{
    const QString customer = QStringLiteral("12001002");
    struct Case
    {
        const char* name;
        SaleInvoice inv;
        QList<ExpectedLeg> legs;
    };
    // The partly paid invoice debits the customer with the full 1000 and credits back the 400
    // received, so both sides come to 1400. A trade offer of 50 raises the customer's debit to
    // 1050 and is credited to 60001001; one of -50 lowers it to 950 and is debited there. The
    // walk-in account 12001001 gets no leg: its 500 + 20 = 520 is debited to 10001001 although
    // received is 0.00. With zero amounts only the income leg remains.
    const Case cases[] = {
        {"unpaid", invoice(customer, 1000, "0.00", "0.00"), {{12001002, 1000, 0}, {40001001, 0, 1000}}},
        {"paid in full", invoice(customer, 1000, "0.00", "1000"), {{10001001, 1000, 0}, {40001001, 0, 1000}}},
        {"partly paid",
         invoice(customer, 1000, "0.00", "400"),
         {{10001001, 400, 0}, {12001002, 1000, 0}, {12001002, 0, 400}, {40001001, 0, 1000}}},
        {"walk-in with a trade offer",
         invoice("12001001", 500, "20", "0.00"),
         {{10001001, 520, 0}, {40001001, 0, 500}, {60001001, 0, 20}}},
        {"positive trade offer",
         invoice(customer, 1000, "50", "0.00"),
         {{12001002, 1050, 0}, {40001001, 0, 1000}, {60001001, 0, 50}}},
        {"negative trade offer",
         invoice(customer, 1000, "-50", "0.00"),
         {{12001002, 950, 0}, {40001001, 0, 1000}, {60001001, 50, 0}}},
        {"all zero", invoice(customer, 0, "0.00", "0.00"), {{40001001, 0, 0}}},
    };
    for (const Case& c : cases) {
        const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(c.inv, "Rupees");
        const QList<Leg> legs = TradePosting::saleInvoiceLegs(c.inv, t);
        // A wrong count has to stop the test here, because the loop indexes c.legs by the position
        // of the posted leg.
        ASSERT_EQ(legs.size(), c.legs.size()) << c.name;
        // Summed as whole cents, so the two sides compare exactly without floating-point residue.
        qint64 debit = 0, credit = 0;
        for (int i = 0; i < legs.size(); ++i) {
            EXPECT_EQ(legs[i].accCode, c.legs[i].acc) << c.name << " leg " << i;
            // Exactly one side is set; the other stays empty.
            EXPECT_NE(legs[i].debit.has_value(), legs[i].credit.has_value()) << c.name << " leg " << i;
            // An unset side reads as 0 here, so these two checks alone could not tell a credit of
            // 0 from no credit; the has_value check above does that for the zero invoice.
            EXPECT_DOUBLE_EQ(legs[i].debit.value_or(0), c.legs[i].debit) << c.name << " leg " << i;
            EXPECT_DOUBLE_EQ(legs[i].credit.value_or(0), c.legs[i].credit) << c.name << " leg " << i;
            debit += Amount::cents(legs[i].debit.value_or(0));
            credit += Amount::cents(legs[i].credit.value_or(0));
        }
        EXPECT_EQ(debit, credit) << c.name;
    }
    const SaleInvoice walkIn = invoice("12001001", 500, "0.00", "0.00");
    const QList<Leg> legs =
        TradePosting::saleInvoiceLegs(walkIn, SaleInvoiceMath::calcTotals(walkIn, "Rupees"));
    // The debit leg's text is built from the document number, the income leg's from the invoice's
    // desc.
    EXPECT_EQ(legs[0].desc, "Ali Traders - Invoice No 7");
    EXPECT_EQ(legs[1].desc, "Ali Traders - urgent");
    EXPECT_EQ(legs[1].accName, "Sales");
}

// The accepted range is 0 to 3650, both ends included. Surrounding spaces and a thousands
// separator are tolerated, while fractions, exponents and negative numbers give nullopt. An empty
// text gives nullopt too, so it stays distinct from zero days.
TEST(SaleInvoicePostingTest, CreditDaysAreWholeAndBounded)
{
    struct Case
    {
        const char* terms;
        std::optional<int> days;
    };
    const Case cases[] = {{"0", 0},
                          {"30", 30},
                          {" 3650 ", 3650},
                          {"3651", std::nullopt},
                          {"-1", std::nullopt},
                          {"2.5", std::nullopt},
                          {"1e9", std::nullopt},
                          {"", std::nullopt},
                          {"1,000", 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(TradePosting::creditDays(c.terms), c.days) << c.terms;
}

class SaleInvoiceStoreTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The customer account that newInvoice() posts to.
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {12001002, "Ali Traders", 120, 0});
    }

    // The lines come to 2 x 100 + 1 x 50 + 3 x 10 = 280; with 100 received, 180 stays open. The
    // amount given to invoice() is 0 because its single line is replaced below.
    SaleInvoice newInvoice()
    {
        SaleInvoice inv = invoice("12001002", 0, "0.00", "100");
        inv.date = ctx.FYStart;
        // Lines on grid rows 1, 2 and 5; the blank rows between are not saved.
        inv.lines = {item("A", 2, 100), item("B", 1, 50), SaleInvoiceLine(),
                     SaleInvoiceLine(), item("C", 3, 10), SaleInvoiceLine()};
        return inv;
    }

    // Takes the time as a parameter so that tests can check the stored time stamps exactly.
    // inv.adding() tells the posting whether this is a new invoice or an edit.
    SaveResult save(const SaleInvoice& inv, const QDateTime& now)
    {
        const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName);
        return DocumentStore(db, 32, ctx.FYID)
            .save(TradePosting::postSaleInvoice(inv, t, ctx, inv.adding(), now));
    }

    SaleInvoice reopen(qint64 tranNo)
    {
        const std::optional<LoadedDocument> doc = DocumentStore(db, 32, ctx.FYID).load(tranNo);
        EXPECT_TRUE(doc.has_value());
        SaleInvoice inv = SaleInvoice::fromLoaded(*doc);
        inv.incomeName = "Sales"; // the window's look-up fills the names
        return inv;
    }

    // The table name is put into the SQL text because a placeholder can bind only values; the
    // number is bound.
    int rows(const char* table, qint64 tranNo)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {tranNo})
            .toInt();
    }
};

TEST_F(SaleInvoiceStoreTest, NewInvoiceWritesHeaderLinesLegsAndOpenInvoice)
{
    const QDateTime now(ctx.FYStart, QTime(9, 30, 0));
    const SaveResult saved = save(newInvoice(), now);

    const Recordset h = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {saved.tranNo});
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value(0, "DocNo").toLongLong(), 7);
    EXPECT_EQ(h.value(0, "TranType").toInt(), 32);
    // Terms of "30" put the due date 30 days after the invoice date.
    EXPECT_EQ(h.value(0, "DueDate").toString(), ctx.FYStart.addDays(30).toString(Qt::ISODate));
    // The income account goes into partycode and the customer into partycode2.
    EXPECT_EQ(h.value(0, "partycode").toLongLong(), 40001001);
    EXPECT_EQ(h.value(0, "partycode2").toLongLong(), 12001002);
    EXPECT_DOUBLE_EQ(h.value(0, "tramount").toDouble(), 280.0);
    EXPECT_DOUBLE_EQ(h.value(0, "Balance").toDouble(), 180.0);
    // The quantities 2 + 1 + 3 add up to this 6.
    EXPECT_DOUBLE_EQ(h.value(0, "Tax1").toDouble(), 6.0);
    EXPECT_EQ(h.value(0, "WordsAmt").toString(), "two hundred eighty and 00/100 only.");
    EXPECT_EQ(h.value(0, "TimeAdded").toString(), now.toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(h.value(0, "text4").isNull()) << "unused text columns hold an empty text";
    EXPECT_EQ(h.value(0, "Cancel").toInt(), 0);

    const Recordset lines = db.query(
        "SELECT Serial, ItemCode, LocationID, StockIn FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
        {saved.tranNo});
    ASSERT_EQ(lines.recordCount(), 3);
    const QStringList codes = {"A", "B", "C"};
    // Serials run 1 to 3 without a gap, although item C stood on grid row 5.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(lines.value(r, "Serial").toInt(), r + 1);
        EXPECT_EQ(lines.value(r, "ItemCode").toString(), codes[r]);
        EXPECT_EQ(lines.value(r, "LocationID").toInt(), 1);
        EXPECT_TRUE(lines.value(r, "StockIn").isNull());
    }
    // Debits of 100 and 280, credits of 100 and 280.
    EXPECT_EQ(rows("SubTransactions", saved.tranNo), 4); // partly paid
    const Recordset aging = db.query("SELECT * FROM AgingDr WHERE TranNo = ?", {saved.tranNo});
    ASSERT_EQ(aging.recordCount(), 1);
    EXPECT_EQ(aging.value(0, "PartyCode").toLongLong(), 12001002);
    EXPECT_DOUBLE_EQ(aging.value(0, "TrAmount").toDouble(), 280.0);
    EXPECT_DOUBLE_EQ(aging.value(0, "TotPayment").toDouble(), 100.0);
    EXPECT_EQ(aging.value(0, "DocNo2").toLongLong(), 7);
}

// Saves the same invoice three times: new, edited, then unchanged. Lines that survive an edit must
// keep their ids, while the row counts must not grow with the number of saves.
TEST_F(SaleInvoiceStoreTest, SaveReopenSaveKeepsOneSetOfLegsAndTheLineIds)
{
    const QDateTime added(ctx.FYStart, QTime(9, 0, 0));
    const SaveResult first = save(newInvoice(), added);

    SaleInvoice inv = reopen(first.tranNo);
    ASSERT_EQ(inv.lines.size(), 3);
    EXPECT_EQ(inv.received, "100.00");
    EXPECT_EQ(inv.lines[1].flowId, first.lineIds[1]);
    // Delete line 2 and type a new item into the first blank row.
    inv.lines.removeAt(1);
    inv.lines << item("D", 1, 1) << SaleInvoiceLine();
    inv.desc = "edited";
    const SaveResult second = save(inv, added.addSecs(3600));
    ASSERT_EQ(second.lineIds.size(), 3);
    // Ids follow the line, not its position: C moves from third to second place and brings its id
    // along.
    EXPECT_EQ(second.lineIds[0], first.lineIds[0]);
    EXPECT_EQ(second.lineIds[1], first.lineIds[2]);

    // And once more without a change.
    const SaveResult third = save(reopen(first.tranNo), added.addSecs(7200));
    EXPECT_EQ(third.lineIds, second.lineIds);

    EXPECT_EQ(rows("Transactions", first.tranNo), 1);
    // Appending instead of replacing would leave 9 stock rows after three saves of three lines.
    // The edited total is 200 + 30 + 1 = 231 against 100 received, so the invoice is still partly
    // paid and keeps four legs.
    EXPECT_EQ(rows("StockFlow", first.tranNo), 3);
    EXPECT_EQ(rows("SubTransactions", first.tranNo), 4);
    EXPECT_EQ(rows("AgingDr", first.tranNo), 1);
    const Recordset h = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {first.tranNo});
    // The first save's time survives both edits, while TimeEdited moves on to the latest one.
    EXPECT_EQ(h.value(0, "TimeAdded").toString(), added.toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(h.value(0, "TimeEdited").toString(), added.addSecs(7200).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(h.value(0, "Desc").toString(), "edited");
}

// Cancelling is reversible: stock lines and legs stay in place, only the AgingDr row goes, and
// clearing the flag followed by another save brings that row back.
TEST_F(SaleInvoiceStoreTest, CancelKeepsLinesAndLegsAndDropsTheOpenInvoice)
{
    const QDateTime now(ctx.FYStart, QTime(9, 0, 0));
    const SaveResult saved = save(newInvoice(), now);
    SaleInvoice inv = reopen(saved.tranNo);
    inv.cancelled = true;
    save(inv, now);
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo = ?", {saved.tranNo}).toInt(), 1);
    EXPECT_EQ(rows("StockFlow", saved.tranNo), 3);
    EXPECT_EQ(rows("SubTransactions", saved.tranNo), 4);
    EXPECT_EQ(rows("AgingDr", saved.tranNo), 0);

    inv = reopen(saved.tranNo);
    EXPECT_TRUE(inv.cancelled);
    inv.cancelled = false;
    save(inv, now);
    EXPECT_EQ(rows("AgingDr", saved.tranNo), 1);
}

} // namespace
