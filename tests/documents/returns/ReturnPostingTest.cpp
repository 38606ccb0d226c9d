/*
 * Checks the ledger legs and the aging row that a sale or purchase return is posted as, with no
 * database involved. A helper builds a one-line return for either side, its totals feed both
 * ReturnPosting::legs and ReturnPosting::agingRow, and the results are compared leg by leg and
 * column by column. Two smaller tests pin the wording of single legs and the parsing of the number
 * that a return refers to.
 */
#include "documents/returns/ReturnPosting.h"

#include "documents/stock/StockTestData.h"
#include "money/Amount.h"

#include <gtest/gtest.h>

namespace {

// One line worth `goods`, on the side's return, with the boxes as typed.
SaleInvoice returned(const ReturnSide& side, double goods, const QString& carriage, const QString& received)
{
    SaleInvoice d;
    d.docNo = QStringLiteral("7");
    d.date = QDate(2024, 8, 1);
    // The two sides keep the reference in different fields: a sale return names the invoice in d1,
    // while a purchase return names the bill in d2 and holds the vendor's own number in d1. Both
    // refer to 1203 of 15 July, so the aging checks can expect the same key for either side.
    if (side.sale) {
        d.d1 = QStringLiteral("1203");
        d.d1Date = QStringLiteral("15/07/2024");
        d.incomeCode = QStringLiteral("40001002");
        d.incomeName = QStringLiteral("Sale Returns");
        d.partyCode = QStringLiteral("12001002");
        d.partyName = QStringLiteral("Ali Traders");
    } else {
        d.d2 = QStringLiteral("1203");
        d.d2Date = QStringLiteral("15/07/2024");
        d.d1 = QStringLiteral("B-88");
        d.incomeCode = QStringLiteral("50001003");
        d.incomeName = QStringLiteral("Purchase Returns");
        d.partyCode = QStringLiteral("21001002");
        d.partyName = QStringLiteral("North Traders");
    }
    d.desc = QStringLiteral("damaged");
    d.terms = QStringLiteral("0");
    d.locationId = 1;
    d.carriage = carriage;
    d.received = received;
    d.lines = {StockTestData::line(QStringLiteral("0001"), 1, goods)};
    return d;
}

struct ExpectedLeg
{
    qint64 acc;
    double debit;  // 0: no debit
    double credit; // 0: no credit
};

TEST(ReturnPostingTest, LegsRunOppositeToTheInvoiceAndAlwaysBalance)
{
    constexpr qint64 Customer = 12001002, Income = 40001002, CarrOut = 60001001, Cash = 10001001;
    constexpr qint64 Vendor = 21001002, Expense = 50001003, CarrIn = 50001004;
    const ReturnSide& s = ReturnSide::saleReturn();
    const ReturnSide& p = ReturnSide::purchaseReturn();
    struct Case
    {
        const char* name;
        SaleInvoice doc;
        const ReturnSide* side;
        QList<ExpectedLeg> legs;
        // Return is the goods plus carriage, Payment is the cash with its sign turned, and
        // TotPayment is their sum, the part still to be settled: 1050 - 300 = 750.
        double aging[3]; // Return, Payment, TotPayment
    };
    // The goods are rounded to a whole amount before the carriage is added, and the carriage keeps
    // its cents: 101.50 becomes 102, and with 0.25 the customer gets 102.25. Part payment puts the
    // party on both sides, for the cash and for the full net. Payment in full drops the party's
    // legs altogether. A negative carriage moves its leg to the opposite side.
    const Case cases[] = {
        {"sale, nothing paid back",
         returned(s, 500, "0.00", "0.00"),
         &s,
         {{Income, 500, 0}, {Customer, 0, 500}},
         {500, 0, 500}},
        {"sale, part paid back in cash",
         returned(s, 500, "0.00", "200"),
         &s,
         {{Income, 500, 0}, {Customer, 200, 0}, {Cash, 0, 200}, {Customer, 0, 500}},
         {500, -200, 300}},
        {"sale, paid back in full",
         returned(s, 500, "0.00", "500"),
         &s,
         {{Income, 500, 0}, {Cash, 0, 500}},
         {500, -500, 0}},
        {"sale, carriage charged",
         returned(s, 500, "12.34", "0.00"),
         &s,
         {{Income, 500, 0}, {CarrOut, 12.34, 0}, {Customer, 0, 512.34}},
         {512.34, 0, 512.34}},
        {"sale, carriage deducted",
         returned(s, 500, "-50", "0.00"),
         &s,
         {{Income, 500, 0}, {CarrOut, 0, 50}, {Customer, 0, 450}},
         {450, 0, 450}},
        {"sale, a fraction rounded away",
         returned(s, 100.40, "0.00", "0.00"),
         &s,
         {{Income, 100, 0}, {Customer, 0, 100}},
         {100, 0, 100}},
        {"sale, half to even",
         returned(s, 101.50, "0.25", "0.00"),
         &s,
         {{Income, 102, 0}, {CarrOut, 0.25, 0}, {Customer, 0, 102.25}},
         {102.25, 0, 102.25}},
        {"purchase, nothing received",
         returned(p, 1000, "0.00", "0.00"),
         &p,
         {{Vendor, 1000, 0}, {Expense, 0, 1000}},
         {1000, 0, 1000}},
        {"purchase, part received, carriage charged",
         returned(p, 1000, "50", "300"),
         &p,
         {{Cash, 300, 0}, {Vendor, 1050, 0}, {Vendor, 0, 300}, {Expense, 0, 1000}, {CarrIn, 0, 50}},
         {1050, -300, 750}},
        {"purchase, carriage deducted",
         returned(p, 1000, "-15", "0.00"),
         &p,
         {{Vendor, 985, 0}, {Expense, 0, 1000}, {CarrIn, 15, 0}},
         {985, 0, 985}},
        {"purchase, a fraction rounded away",
         returned(p, 100.49, "0.00", "100"),
         &p,
         {{Cash, 100, 0}, {Expense, 0, 100}},
         {100, -100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleInvoiceTotals t = ReturnPosting::totals(c.doc, QStringLiteral("Rupees"));
        const QList<Leg> legs = ReturnPosting::legs(*c.side, c.doc, t);
        // The loop indexes both lists with the same i, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(legs.size(), c.legs.size());
        // The sums are kept in whole cents so that the balance check is exact; adding 500 and
        // 12.34 as doubles need not equal 512.34 bit for bit.
        qint64 debits = 0, credits = 0;
        for (int i = 0; i < legs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(legs[i].accCode, c.legs[i].acc);
            // Presence is tested apart from the amount, because a leg carrying an explicit 0 would
            // match in cents although that side should be empty.
            EXPECT_EQ(legs[i].debit.has_value(), c.legs[i].debit != 0);
            EXPECT_EQ(legs[i].credit.has_value(), c.legs[i].credit != 0);
            EXPECT_EQ(Amount::cents(legs[i].debit.value_or(0)), Amount::cents(c.legs[i].debit));
            EXPECT_EQ(Amount::cents(legs[i].credit.value_or(0)), Amount::cents(c.legs[i].credit));
            debits += Amount::cents(legs[i].debit.value_or(0));
            credits += Amount::cents(legs[i].credit.value_or(0));
        }
        EXPECT_EQ(debits, credits);

        const ColumnValues row = ReturnPosting::agingRow(*c.side, c.doc, t, 3);
        // The first entry with the given name wins. A column that is not in the row yields a null
        // QVariant, which reads as 0 or as an empty string.
        auto value = [&row](const char* column) {
            for (const ColumnValue& cv : row)
                if (cv.column == QLatin1String(column))
                    return cv.value;
            return QVariant();
        };
        // The row is keyed by the document being returned, 1203 of 15 July, while the return's own
        // number and date go to DocNo2 and TranDate2. The typed 15/07/2024 is stored in ISO form.
        EXPECT_EQ(value("DocNo").toLongLong(), 1203);
        EXPECT_EQ(value("DocNo2").toLongLong(), 7);
        EXPECT_EQ(value("TranDate").toString(), "2024-07-15");
        EXPECT_EQ(value("TranDate2").toString(), "2024-08-01");
        EXPECT_DOUBLE_EQ(value("TrAmount").toDouble(), 0);
        EXPECT_EQ(Amount::cents(value("Return").toDouble()), Amount::cents(c.aging[0]));
        EXPECT_EQ(Amount::cents(value("Payment").toDouble()), Amount::cents(c.aging[1]));
        EXPECT_EQ(Amount::cents(value("TotPayment").toDouble()), Amount::cents(c.aging[2]));
        EXPECT_EQ(value("VendorInvNo").toString(), c.side->sale ? QString() : QStringLiteral("B-88"));
    }
}

TEST(ReturnPostingTest, CashLegNamesTheReturnAndWhatItReturns)
{
    const ReturnSide& p = ReturnSide::purchaseReturn();
    SaleInvoice d = returned(p, 1000, "50", "300");
    const QList<Leg> legs = ReturnPosting::legs(p, d, ReturnPosting::totals(d, QString()));
    // A part-paid purchase return with carriage has five legs: cash, vendor debit, vendor credit,
    // expense, carriage. Index 0 is therefore the cash leg and index 3 the expense leg, which
    // carries the remarks instead of the numbers.
    EXPECT_EQ(legs[0].desc, "North Traders - Invoice No 7/1203/B-88");
    EXPECT_EQ(legs[3].desc, "North Traders - damaged");

    const ReturnSide& s = ReturnSide::saleReturn();
    d = returned(s, 500, "0.00", "200");
    // On the sale side the cash leg comes third, after the income and customer debits. Its text
    // has no vendor number, so it ends at 7/1203.
    EXPECT_EQ(ReturnPosting::legs(s, d, ReturnPosting::totals(d, QString()))[2].desc,
              "Ali Traders - Invoice No 7/1203");
}

TEST(ReturnPostingTest, TheReferenceIsAPositiveWholeNumber)
{
    const ReturnSide& s = ReturnSide::saleReturn();
    // Blanks around the number and leading zeros are accepted. "1e3" and "12.5" would pass as
    // floating-point text, so they show that only whole digits count.
    const struct
    {
        const char* typed;
        std::optional<qint64> number;
    } cases[] = {{"12", 12},          {" 0012 ", 12},     {"12.5", std::nullopt}, {"-3", std::nullopt},
                 {"0", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt}};
    for (const auto& c : cases) {
        SaleInvoice d;
        d.d1 = QString::fromLatin1(c.typed);
        EXPECT_EQ(ReturnPosting::reference(s, d), c.number) << c.typed;
    }
}

} // namespace
