/*
 * Checks, without a database, how a receipt or payment is turned into ledger legs, descriptions, a
 * header and aging rows. with() builds a document from rows made by inv() or bill(),
 * ReceiptPaymentTotals::of() sums it up, and both go into legs() or post(). The two modes mirror
 * each other: a receipt debits cash or bank and credits the customer, a payment debits the vendor
 * and credits cash or bank. The money that moves is the settled total less tax, advance adjusted
 * and discount, plus any new advance.
 */
#include "documents/cash/ReceiptPaymentPosting.h"

#include "documents/cash/CashTestData.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <gtest/gtest.h>

using namespace CashTestData;

namespace {

using Mode = ReceiptPayment::Mode;
const QDate Day(2024, 8, 1);

// One expected leg. The marker -1 keeps an absent side apart from an amount of 0: a wholly
// adjusted receipt still posts a cash debit of 0.
struct ExpectedLeg
{
    qint64 acc;
    double debit;  // -1: no debit
    double credit; // -1: no credit
};

// Sets rows and advance itself, so a case that names no advance posts its rows alone. The bank
// argument decides whether the document is in cash or by cheque.
ReceiptPayment with(Mode mode, qint64 bank, const QVector<SettlementRow>& rows,
                    const QString& advance = "0.00")
{
    ReceiptPayment d = document(mode, "7", Day, bank);
    d.rows = rows;
    d.advance = advance;
    return d;
}

// Each row made here is for invoice 105, so two of them in one document repeat the number.
SettlementRow inv(double total, double whTax = 0, double advAdj = 0, double discount = 0)
{
    return row(qint64(105), Day, Customer, total, whTax, advAdj, discount);
}

// A bill has two numbers: B-7 is the vendor's text, 3 is the number that tells the bill apart from
// others.
SettlementRow bill(double total, double whTax = 0, double advAdj = 0, double discount = 0)
{
    return row(QStringLiteral("B-7"), Day, Vendor, total, whTax, advAdj, discount, qint64(3));
}

} // namespace

// The two main legs come first, debit before credit, then tax, advance adjusted and discount, with
// no leg for a deduction of 0. A negative deduction moves to the other side as a positive amount:
// a receipt of 100 with a discount of -5 debits cash with 105 and credits 100 and 5.
TEST(ReceiptPaymentPostingTest, LegsBalanceForCashAndChequeWithEveryDeductionOfEitherSign)
{
    // Receipts and payments post tax and discount to different accounts, hence the pairs.
    constexpr qint64 WhtR = 14001001, WhtP = 22001001, DiscR = 60001002, DiscP = 40001003;
    struct Case
    {
        const char* name;
        ReceiptPayment doc;
        QList<ExpectedLeg> legs;
    };
    // Rows are summed before posting, so a document has one tax leg and one discount leg however
    // many rows it has. With two invoices and an advance, cash gets (500 - 20) + (300 - 6) + 1000
    // = 1774, while the customer is credited 500 + 300 + 1000 = 1800. In the case of cents, the
    // deductions use up the whole 0.30, so the bank leg is just the advance of 0.05.
    const Case cases[] = {
        {"receipt in cash", with(Mode::Receipt, Cash, {inv(500)}), {{Cash, 500, -1}, {Customer, -1, 500}}},
        {"receipt by cheque with tax",
         with(Mode::Receipt, Bank, {inv(535, 35)}),
         {{Bank, 500, -1}, {Customer, -1, 535}, {WhtR, 35, -1}}},
        {"receipt with tax, advance adjusted and discount",
         with(Mode::Receipt, Bank, {inv(250, 5, 45, 10)}),
         {{Bank, 190, -1}, {Customer, -1, 250}, {WhtR, 5, -1}, {Customer, 45, -1}, {DiscR, 10, -1}}},
        {"receipt with a negative discount",
         with(Mode::Receipt, Cash, {inv(100, 0, 0, -5)}),
         {{Cash, 105, -1}, {Customer, -1, 100}, {DiscR, -1, 5}}},
        {"receipt of an advance alone",
         with(Mode::Receipt, Cash, {}, "200.00"),
         {{Cash, 200, -1}, {Customer, -1, 200}}},
        {"receipt wholly adjusted: cash leg of 0",
         with(Mode::Receipt, Cash, {inv(100, 0, 100)}),
         {{Cash, 0, -1}, {Customer, -1, 100}, {Customer, 100, -1}}},
        {"receipt with a negative tax goes against the bank",
         with(Mode::Receipt, Bank, {inv(100, -3)}),
         {{Bank, 103, -1}, {Customer, -1, 100}, {WhtR, -1, 3}}},
        {"receipt of two invoices and an advance",
         with(Mode::Receipt, Cash, {inv(500, 0, 0, 20), inv(300, 6)}, "1000"),
         {{Cash, 1774, -1}, {Customer, -1, 1800}, {WhtR, 6, -1}, {DiscR, 20, -1}}},
        {"payment by cheque with tax",
         with(Mode::Payment, Bank, {bill(1000, 12)}),
         {{Vendor, 1000, -1}, {Bank, -1, 988}, {WhtP, -1, 12}}},
        {"payment in cash with advance adjusted and discount",
         with(Mode::Payment, Cash, {bill(400, 0, 50, 10)}),
         {{Vendor, 400, -1}, {Cash, -1, 340}, {Vendor, -1, 50}, {DiscP, -1, 10}}},
        {"payment with a negative discount",
         with(Mode::Payment, Cash, {bill(400, 0, 0, -10)}),
         {{Vendor, 400, -1}, {Cash, -1, 410}, {DiscP, 10, -1}}},
        {"payment with a negative advance adjusted",
         with(Mode::Payment, Bank, {bill(400, 0, -20)}),
         {{Vendor, 400, -1}, {Bank, -1, 420}, {Vendor, 20, -1}}},
        {"payment of cents",
         with(Mode::Payment, Bank, {bill(0.3, 0.1, 0.1, 0.1)}, "0.05"),
         {{Vendor, 0.35, -1}, {Bank, -1, 0.05}, {WhtP, -1, 0.1}, {Vendor, -1, 0.1}, {DiscP, -1, 0.1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Leg> legs = ReceiptPaymentPosting::legs(c.doc, ReceiptPaymentTotals::of(c.doc, "Rupees"));
        // An ASSERT, since with more real legs than expected ones the loop below would read past
        // the end of c.legs.
        ASSERT_EQ(legs.size(), c.legs.size());
        qint64 debit = 0, credit = 0;
        for (int i = 0; i < legs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(legs[i].accCode, c.legs[i].acc);
            EXPECT_EQ(legs[i].debit.has_value(), c.legs[i].debit >= 0);
            EXPECT_EQ(legs[i].credit.has_value(), c.legs[i].credit >= 0);
            // Compared in whole cents, because sums such as 0.3 + 0.05 are not exact as doubles.
            // An absent side becomes -1 here and so matches the marker.
            EXPECT_EQ(Amount::cents(legs[i].debit.value_or(-1)), Amount::cents(c.legs[i].debit));
            EXPECT_EQ(Amount::cents(legs[i].credit.value_or(-1)), Amount::cents(c.legs[i].credit));
            // Here an absent side counts as 0, unlike in the comparison above, so that the sums
            // hold posted money alone.
            debit += Amount::cents(legs[i].debit.value_or(0));
            credit += Amount::cents(legs[i].credit.value_or(0));
        }
        EXPECT_EQ(debit, credit);
    }
}

// A description is a lead text, the list of settled numbers and a note of the amounts. The party's
// own main leg leads with "Cheque Rcvd" or "Cheque Paid", in cash too, while the cash or bank leg
// leads with the party's name. A deduction of 0 is left out of the note, and a negative one stands
// in brackets, as in "Rs. (5.00)".
TEST(ReceiptPaymentPostingTest, DescriptionsCarryTheSettledListAndTheAmountNote)
{
    ReceiptPayment twoInvoices = with(Mode::Receipt, Cash, {});
    // The rows settle 300 + 235 = 535; less 35 of tax, the note says 500.00 received. The blank
    // row adds nothing to the list.
    twoInvoices.rows = {row(qint64(105), Day, Customer, 300), row(qint64(112), Day, Customer, 235, 35),
                        SettlementRow()};
    // The discount of -5 raises the payment: 100 + 50 + 5 = 155.
    ReceiptPayment sameVendorNumber = with(Mode::Payment, Bank, {bill(100), bill(50, 0, 0, -5)});
    // Makes the second row a different bill under the same vendor number, so B-7 has to be listed
    // twice.
    sameVendorNumber.rows[1][SettlementRow::DocNo] = qint64(4);
    // With no vendor number to show, the list falls back to the bill's own number, 9.
    ReceiptPayment noVendorNumber =
        with(Mode::Payment, Bank, {row(QString(), Day, Vendor, 80, 0, 0, 0, qint64(9))});

    struct Case
    {
        const char* name;
        ReceiptPayment doc;
        // A comma and a space follow the last number too, so the amount note can be joined on
        // directly.
        QString list;
        QStringList descs;
    };
    const Case cases[] = {
        {"two invoices and a blank row",
         twoInvoices,
         "105, 112, ",
         {"Alpha Traders - Invoices 105, 112, Chq Rec Rs.500.00, WHT Rs.35.00",
          "Cheque Rcvd - Invoices 105, 112, Chq Rec Rs.500.00, WHT Rs.35.00",
          "Alpha Traders - Invoices 105, 112, Chq Rec Rs.500.00, WHT Rs.35.00"}},
        {"an advance alone",
         with(Mode::Receipt, Cash, {}, "200"),
         "",
         {"Alpha Traders - Invoices Chq Rec Rs.200.00", "Cheque Rcvd - Invoices Chq Rec Rs.200.00"}},
        {"every deduction",
         with(Mode::Receipt, Cash, {inv(250, 5, 45, 10)}),
         "105, ",
         {"Alpha Traders - Invoices 105, Chq Rec Rs.190.00, WHT Rs.5.00, Adv. Adj. Rs.45.00, Disc. Rs.10.00",
          "Cheque Rcvd - Invoices 105, Chq Rec Rs.190.00, WHT Rs.5.00, Adv. Adj. Rs.45.00, Disc. Rs.10.00",
          "Alpha Traders - Invoices 105, Chq Rec Rs.190.00, WHT Rs.5.00, Adv. Adj. Rs.45.00, Disc. Rs.10.00",
          "Advance Adjusted - Invoices 105, Chq Rec Rs.190.00, WHT Rs.5.00, Adv. Adj. Rs.45.00, Disc. "
          "Rs.10.00",
          "Alpha Traders - Invoices 105, Chq Rec Rs.190.00, WHT Rs.5.00, Adv. Adj. Rs.45.00, Disc. "
          "Rs.10.00"}},
        {"two bills of one vendor number",
         sameVendorNumber,
         "B-7, B-7, ",
         {"Cheque Paid - Invoices B-7, B-7, Chq Paid Rs.155.00, Disc. Rs. (5.00)",
          "Alpha Traders - Invoices B-7, B-7, Chq Paid Rs.155.00, Disc. Rs. (5.00)",
          "Alpha Traders - Invoices B-7, B-7, Chq Paid Rs.155.00, Disc. Rs. (5.00)"}},
        {"a bill without a vendor number",
         noVendorNumber,
         "9, ",
         {"Cheque Paid - Invoices 9, Chq Paid Rs.80.00", "Alpha Traders - Invoices 9, Chq Paid Rs.80.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReceiptPaymentPosting::settledList(c.doc), c.list);
        const QList<Leg> legs = ReceiptPaymentPosting::legs(c.doc, ReceiptPaymentTotals::of(c.doc, "Rupees"));
        QStringList descs;
        for (const Leg& l : legs)
            descs << l.desc;
        // Comparing the whole lists also checks the number and order of the legs.
        EXPECT_EQ(descs, c.descs);
    }
}

// The tax is total * rate / 100 as a whole number, and an exact half goes to the even neighbour.
TEST(ReceiptPaymentPostingTest, WithholdingTaxFromTheRateRoundsHalvesToEven)
{
    struct Case
    {
        double total, rate, tax;
    };
    // 5 at 50% is 2.5 and gives 2, where rounding halves up would give 3; 7 at 50% is 3.5 and
    // gives 4. 333 at 1.5% is 4.995, which is no half and goes to 5. Negative totals work alike:
    // -3.5 gives -4.
    const Case cases[] = {{5, 50, 2},    {7, 50, 4},    {250, 2, 5}, {12.5, 20, 2},
                          {1.5, 100, 2}, {333, 1.5, 5}, {-7, 50, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " at " << c.rate);
        EXPECT_EQ(SettlementRow::whTaxFromRate(c.total, c.rate), c.tax);
    }
}

TEST(ReceiptPaymentPostingTest, HeaderAndRowsOfAReceiptAndAPayment)
{
    AppContext ctx;
    ctx.FYID = 3;
    ctx.AppUser = 2;
    // One day after the document's date, so the expected DueDate of 2024-08-01 shows that it comes
    // from the document and not from the clock.
    const QDateTime now(QDate(2024, 8, 2), QTime(10, 30));

    // The advance is text with a thousands comma and has to be read as 1000. That makes tramount
    // 500 + 1000 = 1500, and the discount of 20 brings Received down to 1480. The amount in words
    // spells out the 1500.
    ReceiptPayment receipt = with(Mode::Receipt, Cash, {inv(500, 0, 0, 20), SettlementRow()}, "1,000.00");
    receipt.chqBank = "Metro Bank";
    receipt.chqNo = "55";
    ReceiptPayment payment = with(Mode::Payment, Bank, {bill(100, 2)});
    // A bank name set on a payment must not reach the header, so text4 is expected empty; the
    // receipt keeps its own even in cash.
    payment.chqBank = "ignored";
    payment.cancelled = true;

    struct Case
    {
        const char* name;
        ReceiptPayment doc;
        // Holds just the columns under test; others in the posted header are not looked at.
        QMap<QString, QVariant> header;
        QString agingTable;
        int rows;
    };
    const Case cases[] = {
        {"receipt in cash with an advance",
         receipt,
         {{"TranType", 38},
          {"Nature", "Customer Receipt"},
          {"text3", "Cash"},
          {"text4", "Metro Bank"},
          {"text8", "105, "},
          {"D1", "55"},
          {"tramount", 1500.0},
          {"Received", 1480.0},
          {"Balance", 1000.0},
          {"Discount", 20.0},
          {"carriage", 0.0},
          {"WordsAmt", "one thousand, five hundred and 00/100 only."},
          {"DueDate", "2024-08-01"},
          {"partycode", Customer},
          {"partycode2", Cash},
          {"Cancel", 0}},
         "AgingDr",
         1},
        {"cancelled payment by cheque",
         payment,
         {{"TranType", 28},
          {"Nature", "Vendor Payment"},
          {"text3", "Cheque"},
          {"text4", ""},
          {"text8", "B-7, "},
          {"tramount", 100.0},
          {"Received", 98.0},
          {"carriage", 2.0},
          {"partycode", Vendor},
          {"Cancel", 1}},
         "AgingCr",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PostedDocument p =
            ReceiptPaymentPosting::post(c.doc, ReceiptPaymentTotals::of(c.doc, "Rupees"), ctx, now);
        QMap<QString, QVariant> header;
        for (const ColumnValue& cv : p.header)
            header[cv.column] = cv.value;
        // Compared as text, so that numbers held in different variant types, such as an int and a
        // qint64, count as the same value.
        for (auto it = c.header.begin(); it != c.header.end(); ++it)
            EXPECT_EQ(header.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // Stops here when there are no lines, since the next checks dereference them.
        ASSERT_TRUE(p.lines);
        EXPECT_EQ(p.lines->table, c.agingTable);
        EXPECT_EQ(p.lines->rows.size(), c.rows); // the blank row is dropped
        // The aging rows travel as the document's lines, to AgingDr for a receipt and AgingCr for
        // a payment, so this separate table name stays empty.
        EXPECT_TRUE(p.agingTable.isEmpty());
        // An edit must leave this column as the first save wrote it.
        EXPECT_TRUE(p.keptOnEdit.contains("UserAdded"));
    }
}
