/*
 * Tests how a stock document turns into ledger legs, header columns and stock lines, working on
 * documents in memory. Adjustments give one debit and one credit of the gross value, with the two
 * accounts swapped between adding and reducing. A transfer gives no legs; its stock-out lines are
 * copied as stock-in lines for the target location instead. Posted columns are looked up by name,
 * so their order is not part of what is tested.
 */
#include "documents/stock/StockDocumentPosting.h"

#include "documents/stock/StockTestData.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using Mode = StockDocument::Mode;
using L = SaleInvoiceLine;

// Returns the first column whose name matches in any letter case, or an invalid QVariant when
// there is none. An invalid QVariant converts to 0 or an empty string, so a test that must know
// whether the column exists has to ask isValid().
QVariant valueOf(const ColumnValues& values, const QString& column)
{
    for (const ColumnValue& cv : values)
        if (cv.column.compare(column, Qt::CaseInsensitive) == 0)
            return cv.value;
    return QVariant();
}

AppContext context()
{
    AppContext ctx;
    ctx.FYID = 3;
    ctx.AppUser = 2;
    ctx.CurrencyName = QStringLiteral("Rupees");
    return ctx;
}

// The mode alone picks the accounts; the sign of the gross value does not swap them. Reducing by
// -12.5 still debits 50001005 and credits 50001002, both with -12.5.
TEST(StockDocumentPostingTest, AdjustmentsPostTheirGrossValueBetweenPurchasesAndInventoryAdjusted)
{
    const struct
    {
        Mode mode;
        double gross;
        qint64 debitAcc, creditAcc;
    } cases[] = {
        {Mode::Add, 125.0, 50001002, 50001005},    {Mode::Reduce, 125.0, 50001005, 50001002},
        {Mode::Add, 0.0, 50001002, 50001005},      // an empty document still posts its two lines
        {Mode::Reduce, -12.5, 50001005, 50001002}, // a count corrected downwards
        {Mode::Add, 0.125, 50001002, 50001005},    // kept at the cent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.gross);
        const QList<Leg> legs = StockDocumentPosting::legs(c.mode, c.gross, QStringLiteral("Counted"));
        ASSERT_EQ(legs.size(), 2);
        EXPECT_EQ(legs[0].accCode, c.debitAcc);
        EXPECT_EQ(legs[1].accCode, c.creditAcc);
        // A leg fills one side and leaves the other unset. Zero counts as a set amount, which the
        // row with gross 0.0 depends on, and the dereferences below need both values to be
        // present.
        ASSERT_TRUE(legs[0].debit && legs[1].credit);
        EXPECT_FALSE(legs[0].credit || legs[1].debit);
        // 0.125 falls between two cents, so amounts are compared after Amount::cents rather than
        // as raw doubles.
        EXPECT_EQ(Amount::cents(*legs[0].debit), Amount::cents(c.gross));
        EXPECT_EQ(Amount::cents(*legs[0].debit), Amount::cents(*legs[1].credit)) << "balances";
        EXPECT_EQ(legs[0].desc, "Counted");
        EXPECT_EQ(legs[1].desc, "Counted");
    }
    EXPECT_EQ(StockDocumentPosting::legs(Mode::Add, 1, {})[0].accName, "Purchases");
    EXPECT_EQ(StockDocumentPosting::legs(Mode::Add, 1, {})[1].accName, "Cost of Inventory Adjusted");
    EXPECT_TRUE(StockDocumentPosting::legs(Mode::Transfer, 125, {}).isEmpty());
}

// The tax columns carry quantities here: Tax1 is quantity plus bonus, Tax2 the quantity and
// AdditionalTax the bonus. The discounted line gives 10 + 2 = 12, 10 and 2, and its tramount stays
// 10 x 12.5 = 125 despite the 10 percent discount. The two-line case sums 3 x 5 + 1.5 x 2.1 =
// 18.15 with a quantity of 4.5, and -4 x 2.5 shows that a negative total keeps its sign.
TEST(StockDocumentPostingTest, HeaderCarriesTheLineSumsAndTheWordsOfTheGrossTotal)
{
    const AppContext ctx = context();
    SaleInvoiceLine discounted = StockTestData::line("0001", 10, 12.5);
    discounted[L::Bonus] = 2.0;
    discounted[L::DiscRate] = 10.0;
    // Must follow the assignments above, so that the line's derived amounts take in the bonus and
    // the discount.
    SaleInvoiceMath::calcLine(discounted);
    const struct
    {
        Mode mode;
        QVector<SaleInvoiceLine> lines;
        double tramount, tax1, tax2, bonus;
        const char* words;
    } cases[] = {
        // The gross amount before the line's discount.
        {Mode::Add, {discounted}, 125, 12, 10, 2, "one hundred twenty-five and 00/100 only."},
        {Mode::Reduce,
         {StockTestData::line("0001", 3, 5), StockTestData::line("0002", 1.5, 2.1)},
         18.15,
         4.5,
         4.5,
         0,
         "eighteen and 15/100 only."},
        {Mode::Add, {StockTestData::line("0001", -4, 2.5)}, -10, -4, -4, 0, "minus ten and 00/100 only."},
        {Mode::Transfer, {}, 0, 0, 0, 0, "zero and 00/100 only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const StockDocument d = StockTestData::document(c.mode, QDate(2026, 2, 3), c.lines);
        const StockTotals t = d.totals(ctx.CurrencyName);
        EXPECT_EQ(t.amountWords, QStringLiteral("Rupees ") + QLatin1String(c.words));
        const PostedDocument doc =
            StockDocumentPosting::post(d, t, ctx, true, QDateTime(QDate(2026, 2, 3), {}));
        EXPECT_EQ(valueOf(doc.header, "TranType").toInt(), StockDocument::tranType(c.mode));
        EXPECT_DOUBLE_EQ(valueOf(doc.header, "tramount").toDouble(), c.tramount);
        EXPECT_DOUBLE_EQ(valueOf(doc.header, "Tax1").toDouble(), c.tax1);
        EXPECT_DOUBLE_EQ(valueOf(doc.header, "Tax2").toDouble(), c.tax2);
        EXPECT_DOUBLE_EQ(valueOf(doc.header, "AdditionalTax").toDouble(), c.bonus);
        // The header holds the words without the currency name that amountWords has in front.
        EXPECT_EQ(valueOf(doc.header, "WordsAmt").toString(), QLatin1String(c.words));
        EXPECT_EQ(valueOf(doc.header, "DueDate").toString(), "2026-02-03");
        EXPECT_EQ(valueOf(doc.header, "EmpID").toInt(), 0);
        EXPECT_EQ(valueOf(doc.header, "partycode2").toInt(), 0);
        EXPECT_EQ(valueOf(doc.header, "LocationFrom").toInt(), StockTestData::MainStore);
        // An adjustment has one location and writes it to both columns; a transfer writes its
        // target here.
        EXPECT_EQ(valueOf(doc.header, "LocationTo").toInt(),
                  c.mode == Mode::Transfer ? StockTestData::BackStore : StockTestData::MainStore);
        for (const char* empty : {"Nature", "D1", "D1Date", "text1", "text12"}) {
            // These columns must be written even though they are blank. Comparing with "" would
            // also succeed for an absent column, hence the separate isValid() check.
            EXPECT_TRUE(valueOf(doc.header, empty).isValid()) << empty;
            EXPECT_EQ(valueOf(doc.header, empty).toString(), "") << empty;
        }
    }
}

// The default-constructed line in the middle is the blank one. Dropping it leaves two rows and two
// copies paired by index, so row 1 and copy 1 both belong to item 0002.
TEST(StockDocumentPostingTest, ATransferCopiesEachStockOutLineIntoTheTargetAndPostsNoLedgerLines)
{
    const AppContext ctx = context();
    StockDocument d = StockTestData::document(
        Mode::Transfer, QDate(2026, 2, 3),
        {StockTestData::line("0001", 4, 8), SaleInvoiceLine(), StockTestData::line("0002", 2, 3)});
    const PostedDocument doc = StockDocumentPosting::post(d, d.totals("Rupees"), ctx, true, QDateTime());
    EXPECT_FALSE(doc.postsLegs);
    EXPECT_TRUE(doc.legs.isEmpty());
    ASSERT_TRUE(doc.lines);
    ASSERT_EQ(doc.lines->rows.size(), 2) << "the blank line is dropped";
    ASSERT_EQ(doc.lineCopies.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const ColumnValues& out = doc.lines->rows[i].values;
        const ColumnValues& in = doc.lineCopies[i];
        EXPECT_EQ(valueOf(out, "LocationID").toInt(), StockTestData::MainStore);
        EXPECT_EQ(valueOf(in, "LocationID").toInt(), StockTestData::BackStore);
        // The quantity leaving MainStore has to equal the one entering BackStore. The side that
        // does not apply is left out of the columns rather than written as 0, as the next two
        // checks show.
        EXPECT_EQ(valueOf(in, "StockIn"), valueOf(out, "StockOut"));
        EXPECT_FALSE(valueOf(in, "StockOut").isValid());
        EXPECT_FALSE(valueOf(out, "StockIn").isValid());
        EXPECT_FALSE(valueOf(in, "Packing").isValid()) << "a copy has no packing";
        for (const char* same : {"ItemCode", "ItemName", "Crtn", "Bonus", "Rate", "GrossAmt", "ItemValue"})
            EXPECT_EQ(valueOf(in, same), valueOf(out, same)) << same;
    }
}

} // namespace
