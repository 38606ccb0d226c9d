/*
 * Follows a purchase bill from its fields to ledger legs and stored rows. The first two tests need
 * no database: they build a bill, take its totals and compare the legs that
 * PurchaseBillPosting::legs returns. The store tests go on through post and DocumentStore::save,
 * then read the header, stock lines, legs and open bill with SQL. Reopening turns the stored rows
 * back into a bill, so that saving again, cancelling and deleting can be tried on it.
 */
#include "documents/invoicing/PurchaseBillPosting.h"

#include "documents/common/DocumentStore.h"
#include "money/Amount.h"
#include "support/DbFixture.h"

namespace {

using L = PurchaseBillLine;

// A null discRate means the line has no discount. Columns such as scheme, packing and unit are
// filled too, so the line looks like one from the grid, though the amounts expected below follow
// from quantity, rate and discount.
PurchaseBillLine item(const QString& code, double qty, double rate, const QVariant& discRate = QVariant())
{
    PurchaseBillLine line;
    line[L::ItemCode] = code;
    line[L::ItemName] = code + QStringLiteral(" name (Brand)");
    line[L::Crtn] = qty;
    line[L::Bonus] = 0.0;
    line[L::Unit] = QStringLiteral("Pcs");
    line[L::Rate] = rate;
    line[L::DiscRate] = discRate;
    line[L::SchemeQty] = 10.0;
    line[L::FOC] = 1.0;
    line[L::Packing] = QStringLiteral("12 x 1");
    // Comes last, because the line's amounts are derived from the quantity, rate and discount set
    // above.
    SaleInvoiceMath::calcLine(line);
    return line;
}

// Discount, carriage and received are texts, as the bill holds them, while the line takes numbers.
// The one line has quantity 1, so lineGross is the gross of the whole bill.
PurchaseBill bill(double lineGross, const QVariant& lineDiscRate, const QString& discount,
                  const QString& carriage, const QString& received)
{
    PurchaseBill b;
    b.docNo = QStringLiteral("12");
    b.date = QDate(2024, 7, 1);
    b.d1 = QStringLiteral("A-771");
    b.incomeCode = QStringLiteral("50001002");
    b.incomeName = QStringLiteral("Purchases");
    b.partyCode = QStringLiteral("21001002");
    b.partyName = QStringLiteral("Alpha Traders");
    b.desc = QStringLiteral("March stock");
    b.terms = QStringLiteral("30");
    b.locationId = 1;
    b.discount = discount;
    b.carriage = carriage;
    b.received = received;
    b.lines = {item(QStringLiteral("A"), 1, lineGross, lineDiscRate)};
    return b;
}

struct ExpectedLeg
{
    qint64 acc;
    double debit;  // 0: no debit
    double credit; // 0: no credit
};

TEST(PurchaseBillPostingTest, LegsFollowTheBillAndAlwaysBalance)
{
    constexpr qint64 Vendor = 21001002, Expense = 50001002, Disc = 50001007, Carr = 50001004, Cash = 10001001;
    struct Case
    {
        const char* name;
        PurchaseBill bill;
        QList<ExpectedLeg> legs;
    };
    // Discounts add up in one leg: 10% of 1000 plus 10 gives 110. Rounding applies to the goods
    // and not to carriage, so 1012.34 keeps its cents. In the mixed case 1000.50 less 100.05 is
    // 900.45, rounded to 900; the 0.45 joins the discount as 100.50, and 5 of carriage makes 905.
    // A payment adds its own pair of legs and leaves the vendor's credit whole.
    const Case cases[] = {
        {"unpaid", bill(1000, {}, "0.00", "0.00", "0.00"), {{Expense, 1000, 0}, {Vendor, 0, 1000}}},
        {"paid in part",
         bill(1000, {}, "0.00", "0.00", "400"),
         {{Expense, 1000, 0}, {Vendor, 0, 1000}, {Vendor, 400, 0}, {Cash, 0, 400}}},
        {"line and bill discounts",
         bill(1000, 10, "10", "0.00", "0.00"),
         {{Expense, 1000, 0}, {Disc, 0, 110}, {Vendor, 0, 890}}},
        {"carriage charged",
         bill(1000, {}, "0.00", "12.34", "0.00"),
         {{Expense, 1000, 0}, {Carr, 12.34, 0}, {Vendor, 0, 1012.34}}},
        {"carriage deducted",
         bill(1000, {}, "0.00", "-50", "0.00"),
         {{Expense, 1000, 0}, {Carr, 0, 50}, {Vendor, 0, 950}}},
        {"fraction rounded down",
         bill(100.40, {}, "0.00", "0.00", "0.00"),
         {{Expense, 100.40, 0}, {Disc, 0, 0.40}, {Vendor, 0, 100}}},
        {"fraction rounded up",
         bill(100.60, {}, "0.00", "0.00", "0.00"),
         {{Expense, 100.60, 0}, {Disc, 0.40, 0}, {Vendor, 0, 101}}},
        {"fraction with discount and payment",
         bill(1000.50, 10, "0.00", "5", "100"),
         {{Expense, 1000.50, 0},
          {Disc, 0, 100.50},
          {Carr, 5, 0},
          {Vendor, 0, 905},
          {Vendor, 100, 0},
          {Cash, 0, 100}}},
        {"nothing at all", bill(0, {}, "0.00", "0.00", "0.00"), {{Expense, 0, 0}}},
    };
    for (const Case& c : cases) {
        const SaleInvoiceTotals t = c.bill.totals("Rupees");
        const QList<Leg> legs = PurchaseBillPosting::legs(c.bill, t);
        // Must be an ASSERT, since the loop below reads the expected legs by the index of the
        // actual ones.
        ASSERT_EQ(legs.size(), c.legs.size()) << c.name;
        // Sums are kept in whole cents, so the debit and credit totals can be compared exactly,
        // without the drift of adding fractions such as 12.34 as doubles.
        qint64 debit = 0, credit = 0;
        for (int i = 0; i < legs.size(); ++i) {
            EXPECT_EQ(legs[i].accCode, c.legs[i].acc) << c.name << " leg " << i;
            // An absent side and a stored 0 look the same here because of value_or; the has_value
            // check below tells them apart.
            EXPECT_DOUBLE_EQ(legs[i].debit.value_or(0), c.legs[i].debit) << c.name << " leg " << i;
            EXPECT_DOUBLE_EQ(legs[i].credit.value_or(0), c.legs[i].credit) << c.name << " leg " << i;
            // The expense leg is written even at 0; every other leg uses exactly one side.
            if (i > 0)
                EXPECT_NE(legs[i].debit.has_value(), legs[i].credit.has_value()) << c.name << " leg " << i;
            debit += Amount::cents(legs[i].debit.value_or(0));
            credit += Amount::cents(legs[i].credit.value_or(0));
        }
        EXPECT_EQ(debit, credit) << c.name;
    }
}

// Discount, carriage and payment are all present, so the bill gives its longest set of six legs:
// expense, discount, carriage, vendor, payment to the vendor, cash.
TEST(PurchaseBillPostingTest, LegDescriptionsAndNames)
{
    const PurchaseBill b = bill(1000, 10, "0.00", "5", "100");
    const QList<Leg> legs = PurchaseBillPosting::legs(b, b.totals("Rupees"));
    ASSERT_EQ(legs.size(), 6);
    // Listed in leg order. The expense leg puts the vendor's name before the bill's description,
    // the vendor's own leg has the description alone, and the others cite the bill as own number /
    // vendor's number.
    const QStringList descs = {
        "Alpha Traders - March stock",           "Alpha Traders - Invoice No 12/A-771",
        "Alpha Traders - Invoice No 12/A-771",   "March stock",
        "Amount Received - Invoice No 12/A-771", "Alpha Traders - Invoice No 12/A-771"};
    // The expense and vendor names are those on the bill. The other three are not on it, and legs
    // gets just the bill and its totals, so they come with the posting code.
    const QStringList names = {"Purchases",     "Discounts Received", "Carriage & Freight Inwards",
                               "Alpha Traders", "Alpha Traders",      "Cash in Hand"};
    for (int i = 0; i < legs.size(); ++i) {
        EXPECT_EQ(legs[i].desc, descs[i]) << i;
        EXPECT_EQ(legs[i].accName, names[i]) << i;
    }
}

// Works with real rows. The save and reopen helpers open a new DocumentStore per call, so what
// passes from one save to the next is the database and the bill itself.
class PurchaseBillStoreTest : public DbFixture
{
protected:
    PurchaseBill newBill()
    {
        PurchaseBill b = bill(0, {}, "0.00", "0.00", "100");
        // Moves the bill from its fixed 2024 date to the first day of the fixture's year, to which
        // the store is bound.
        b.date = ctx.FYStart;
        // Lines on grid rows 1, 2 and 5; the blank rows between are not saved.
        b.lines = {item("A", 2, 100),  item("B", 1, 50.25), PurchaseBillLine(),
                   PurchaseBillLine(), item("C", 3, 10),    PurchaseBillLine()};
        return b;
    }

    // Serves new and reopened bills alike: adding() tells post which of the two it has. The time
    // is passed in, so tests can save at different moments without waiting.
    SaveResult save(const PurchaseBill& b, const QDateTime& now)
    {
        return DocumentStore(db, 22, ctx.FYID)
            .save(PurchaseBillPosting::post(b, b.totals(ctx.CurrencyName), ctx, b.adding(), now));
    }

    PurchaseBill reopen(qint64 tranNo)
    {
        const std::optional<LoadedDocument> doc = DocumentStore(db, 22, ctx.FYID).load(tranNo);
        EXPECT_TRUE(doc.has_value());
        // The loaded bill knows its stored row, so adding() is false and the next save updates
        // that row instead of adding one.
        PurchaseBill b = PurchaseBill::fromLoaded(*doc);
        b.incomeName = "Purchases"; // the window's look-up fills the name
        return b;
    }

    // The table name is placed into the text because SQL cannot bind a name as a parameter; the
    // key is bound.
    int rows(const char* table, qint64 tranNo)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {tranNo})
            .toInt();
    }
};

TEST_F(PurchaseBillStoreTest, NewBillWritesHeaderStockInLegsAndOpenBill)
{
    const QDateTime now(ctx.FYStart, QTime(9, 30, 0));
    const SaveResult saved = save(newBill(), now);

    const Recordset h = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {saved.tranNo});
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value(0, "TranType").toInt(), 22);
    // The header keeps the expense account in partycode and the vendor in partycode2.
    EXPECT_EQ(h.value(0, "partycode").toLongLong(), 50001002);
    EXPECT_EQ(h.value(0, "partycode2").toLongLong(), 21001002);
    EXPECT_EQ(h.value(0, "D1").toString(), "A-771");
    // 200 + 50.25 + 30 = 280.25, rounded to 280.
    EXPECT_DOUBLE_EQ(h.value(0, "tramount").toDouble(), 280.0);
    // The rounded 280 less the 100 paid.
    EXPECT_DOUBLE_EQ(h.value(0, "Balance").toDouble(), 180.0);
    // Equals the quantities of the three lines together: 2 + 1 + 3.
    EXPECT_DOUBLE_EQ(h.value(0, "Tax1").toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(h.value(0, "Numeric1").toDouble(), 0.0);
    EXPECT_EQ(h.value(0, "WordsAmt").toString(), "two hundred eighty and 00/100 only.");
    EXPECT_EQ(h.value(0, "DueDate").toString(), ctx.FYStart.addDays(30).toString(Qt::ISODate));

    const Recordset lines =
        db.query("SELECT Serial, ItemCode, StockIn, StockOut FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                 {saved.tranNo});
    ASSERT_EQ(lines.recordCount(), 3);
    const QStringList codes = {"A", "B", "C"};
    const double in[] = {2, 1, 3};
    // Serials run 1 to 3 without a gap although the third item stood on grid row 5. StockOut must
    // be NULL and not 0.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(lines.value(r, "Serial").toInt(), r + 1);
        EXPECT_EQ(lines.value(r, "ItemCode").toString(), codes[r]);
        EXPECT_DOUBLE_EQ(lines.value(r, "StockIn").toDouble(), in[r]);
        EXPECT_TRUE(lines.value(r, "StockOut").isNull());
    }
    // Expense, the rounding in Discounts Received, vendor, paid.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(saved.tranNo)),
        "50001002:280.25:|50001007::0.25|21001002::280|21001002:100:|10001001::100");

    // The open bill carries the rounded 280 and the 100 already paid, together with both invoice
    // numbers, the bill's 12 and the vendor's A-771.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT DocNo, DocNo2, VendorInvNo, TranDate, PartyCode, TranType, "
                                        "TrAmount, Payment, TotPayment FROM AgingCr WHERE TranNo = %1")
                             .arg(saved.tranNo)),
              QStringLiteral("12:12:A-771:%1:21001002:22:280:100:100")
                  .arg(ctx.FYStart.toString(Qt::ISODate))
                  .toStdString());
}

TEST_F(PurchaseBillStoreTest, SaveReopenSaveIsIdempotent)
{
    const QDateTime added(ctx.FYStart, QTime(9, 0, 0));
    const SaveResult first = save(newBill(), added);
    // Joins the four tables into one text, with # between them. FlowId is included so that a save
    // which replaced the stock lines with new keys would show, and TimeAdded so that a later save
    // may not overwrite the first time.
    const auto snapshot = [&] {
        return joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit, \"Desc\" FROM SubTransactions WHERE "
                                         "TranNo = %1 ORDER BY Serial")
                              .arg(first.tranNo)) +
               "#" +
               joinedRows(
                   QStringLiteral("SELECT FlowId, Serial, ItemCode, Crtn, StockIn, Rate, ItemValue FROM "
                                  "StockFlow WHERE TranNo = %1 ORDER BY Serial")
                       .arg(first.tranNo)) +
               "#" +
               joinedRows(QStringLiteral("SELECT DocNo, VendorInvNo, TrAmount, TotPayment FROM AgingCr WHERE "
                                         "TranNo = %1")
                              .arg(first.tranNo)) +
               "#" +
               joinedRows(
                   QStringLiteral("SELECT DocNo, D1, tramount, Received, Balance, Tax1, Tax2, WordsAmt, "
                                  "TimeAdded FROM Transactions WHERE TranNo = %1")
                       .arg(first.tranNo));
    };
    const std::string before = snapshot();

    const PurchaseBill loaded = reopen(first.tranNo);
    EXPECT_FALSE(loaded.adding());
    EXPECT_EQ(loaded.received, "100.00");
    // Six grid rows were given, three of them blank, so three come back.
    ASSERT_EQ(loaded.lines.size(), 3);
    EXPECT_DOUBLE_EQ(loaded.lines[0][L::StockOut].toDouble(), 2.0) << "column 4 holds StockIn";
    // Saved an hour later, so an overwritten TimeAdded would differ from the snapshot. The next
    // save starts from a fresh load and checks that the second round is stable too.
    save(loaded, added.addSecs(3600));
    save(reopen(first.tranNo), added.addSecs(7200));

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rows("Transactions", first.tranNo), 1);
}

TEST_F(PurchaseBillStoreTest, CancelDropsOnlyTheOpenBillAndDeleteRemovesEverything)
{
    const QDateTime now(ctx.FYStart, QTime(9, 0, 0));
    const SaveResult saved = save(newBill(), now);
    // Reopened before the change, because the bill from newBill would still count as new and be
    // added a second time.
    PurchaseBill b = reopen(saved.tranNo);
    b.cancelled = true;
    save(b, now);
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo = ?", {saved.tranNo}).toInt(), 1);
    // Cancelling leaves the three stock lines and five legs in place under the marked header; the
    // open bill alone goes, so nothing is left to pay against.
    EXPECT_EQ(rows("StockFlow", saved.tranNo), 3);
    EXPECT_EQ(rows("SubTransactions", saved.tranNo), 5);
    EXPECT_EQ(rows("AgingCr", saved.tranNo), 0);

    b = reopen(saved.tranNo);
    EXPECT_TRUE(b.cancelled);
    b.cancelled = false;
    save(b, now);
    // Lifting the cancellation writes the open bill again from the bill's own figures, since its
    // row had been removed.
    EXPECT_EQ(rows("AgingCr", saved.tranNo), 1);

    ASSERT_TRUE(DocumentStore(db, 22, ctx.FYID).remove(saved.tranNo));
    // The delete must clear the four tables for this key, including the open bill that was just
    // restored.
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingCr"})
        EXPECT_EQ(rows(table, saved.tranNo), 0) << table;
}

} // namespace
