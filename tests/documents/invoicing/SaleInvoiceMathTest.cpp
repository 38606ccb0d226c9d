/*
 * Checks the arithmetic of a sale invoice, from the bonus of one line up to the totals under the
 * grid. Tables of cases run in loops. A raw line goes through calcLine, which writes the stock,
 * gross, discount and net cells into that same line; the finished lines then go to calcTotals with
 * the typed boxes and the party code. Lines are therefore calculated before they are totalled.
 */
#include "documents/invoicing/SaleInvoiceMath.h"

#include <gtest/gtest.h>

namespace {

using L = SaleInvoiceLine;

// Sets only what a user can type; the computed cells stay unset until calcLine runs. Leaving out
// discAmt gives a null cell, which is not the same as a typed 0.
SaleInvoiceLine itemLine(const QVariant& qty, const QVariant& bonus, const QVariant& rate,
                         const QVariant& discRate, const QVariant& discAmt = {})
{
    SaleInvoiceLine line;
    line[L::ItemCode] = QStringLiteral("00010001");
    line[L::Crtn] = qty;
    line[L::Bonus] = bonus;
    line[L::Rate] = rate;
    line[L::DiscRate] = discRate;
    line[L::DiscAmt] = discAmt;
    return line;
}

// A line whose net amount is already computed, for the totals.
SaleInvoiceLine netLine(double net)
{
    // One piece without bonus or discount makes the net equal the rate: 600 goes in as the rate
    // and comes out as the net.
    SaleInvoiceLine line = itemLine(1.0, 0.0, net, {});
    SaleInvoiceMath::calcLine(line);
    return line;
}

TEST(SaleInvoiceMathTest, SchemeBonusIsProportionalAndZeroWithoutAScheme)
{
    struct Case
    {
        double qty;
        QVariant schemeQty, foc;
        double bonus;
    };
    // The bonus is qty * foc / schemeQty at two decimals: 7 * 1 / 3 = 2.333 gives 2.33. A scheme
    // quantity of zero, null or empty text must give 0 and not a division by zero.
    const Case cases[] = {
        {15, 10.0, 1.0, 1.5}, {25, 10.0, 1.0, 2.5},     {7, 3.0, 1.0, 2.33},     {-10, 10.0, 1.0, -1},
        {15, 0.0, 1.0, 0},    {15, QVariant(), 1.0, 0}, {15, QString(), 1.0, 0}, {15, 10.0, QVariant(), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SaleInvoiceMath::schemeBonus(c.qty, c.schemeQty, c.foc), c.bonus)
            << c.qty << " / " << c.schemeQty.toString().toStdString();
}

TEST(SaleInvoiceMathTest, CalcLine)
{
    struct Case
    {
        const char* name;
        SaleInvoiceLine line;
        double stockOut, gross, disc, net;
    };
    // Stock out is quantity plus bonus (10 + 2 = 12), but the gross leaves the bonus out (10 *
    // 12.5 = 125). A null or empty rate lets the typed discount stand, while a rate of 0 overrides
    // it. The double nearest 2.675 lies just below it, so rounding the binary value would give
    // 2.67 and not 2.68. Half of 0.25 is 0.125, which becomes 0.13 and leaves 0.12.
    const Case cases[] = {
        {"rate gives the discount", itemLine(10.0, 2.0, 12.5, 10.0), 12, 125, 12.5, 112.5},
        {"typed discount without a rate", itemLine(10.0, 2.0, 12.5, QVariant(), 5.0), 12, 125, 5, 120},
        {"a rate of 0 clears a typed discount", itemLine(10.0, 2.0, 12.5, 0.0, 5.0), 12, 125, 0, 125},
        {"cells as text", itemLine("1,000", "0", "2.5", "", "100"), 1000, 2500, 100, 2400},
        {"gross rounds on the decimal value", itemLine(1.0, 0.0, 2.675, QVariant()), 1, 2.68, 0, 2.68},
        {"discount rounds half away from zero", itemLine(1.0, 0.0, 0.25, 50.0), 1, 0.25, 0.13, 0.12},
        {"a quantity that is no number counts 0", itemLine("abc", 2.0, 5.0, QVariant()), 2, 0, 0, 0},
        {"negative quantities pass", itemLine(-2.0, 0.0, 10.0, 10.0), -2, -20, -2, -18},
    };
    // Taken by value, because calcLine writes into the line and the table is const.
    for (Case c : cases) {
        SaleInvoiceMath::calcLine(c.line);
        EXPECT_DOUBLE_EQ(c.line[L::StockOut].toDouble(), c.stockOut) << c.name;
        EXPECT_DOUBLE_EQ(c.line[L::GrossAmt].toDouble(), c.gross) << c.name;
        EXPECT_DOUBLE_EQ(c.line[L::DiscAmt].toDouble(), c.disc) << c.name;
        EXPECT_DOUBLE_EQ(c.line[L::ItemValue].toDouble(), c.net) << c.name;
    }
}

TEST(SaleInvoiceMathTest, CalcTotals)
{
    struct Case
    {
        const char* name;
        QVector<double> nets;
        const char* boxes; // rate|discount|trade offer|received as typed
        const char* party;
        const char* shown; // rate|discount|gross|trade offer|net|received|balance
        bool locked;
    };
    // The gross total is the sum of the nets less the discount, rounded to a whole number with
    // halves going to the even one. The trade offer is then added with its sign (950 - 20 = 930),
    // and the balance is net less received. A rate computes the discount and locks its box: 5% of
    // 1000 is 50. For party 12001001 received follows the net, 310, whatever was typed. Negative
    // amounts show in brackets after a space.
    const Case cases[] = {
        {"new", {}, "0|0.00|0.00|0.00", "", "0|0.00|0.00|0.00|0.00|0.00|0.00", false},
        {"rate", {600, 400}, "5|0.00|0.00|0.00", "", "5|50.00|950.00|0.00|950.00|0.00|950.00", true},
        {"even, down", {1234.5}, "0|0.00|0.00|0.00", "", "0|0.00|1234.00|0.00|1234.00|0.00|1234.00", false},
        {"even, up", {1235.5}, "0|0.00|0.00|0.00", "", "0|0.00|1236.00|0.00|1236.00|0.00|1236.00", false},
        // A typed discount stays as typed; 974.50 is even-rounded to 974.
        {"typed discount", {1000}, "0|25.5|0.00|100", "", "0|25.5|974.00|0.00|974.00|100|874.00", false},
        {"negative offer", {950}, "0|0.00|-20|0.00", "", "0|0.00|950.00|-20|930.00|0.00|930.00", false},
        {"walk-in", {300}, "0|0.00|10|5", "12001001", "0|0.00|300.00|10|310.00|310.00|0.00", false},
        {"over-received", {100}, "0|0.00|0.00|150", "", "0|0.00|100.00|0.00|100.00|150| (50.00)", false},
        {"not numbers", {100}, "abc|x|5-5|", "", "0|0.00|100.00|0.00|100.00|0.00|100.00", false},
        {"over-discount", {100}, "0|150|0.00|0.00", "", "0|150| (50.00)|0.00| (50.00)|0.00| (50.00)", false},
    };
    for (const Case& c : cases) {
        QVector<SaleInvoiceLine> lines;
        for (double n : c.nets)
            lines << netLine(n);
        lines << SaleInvoiceLine() << SaleInvoiceLine(); // blank rows add nothing
        // split keeps empty parts, so "abc|x|5-5|" still yields four entries and b[3] is valid.
        const QStringList b = QString(c.boxes).split('|');
        const SaleInvoiceTotals t =
            SaleInvoiceMath::calcTotals(lines, {b[0], b[1], b[2], b[3]}, c.party, "Rupees");
        const QStringList shown = {t.discRateText, t.discountText, t.gTotalText, t.carriageText,
                                   t.netTotalText, t.receivedText, t.balanceText};
        EXPECT_EQ(shown.join('|').toStdString(), c.shown) << c.name;
        EXPECT_EQ(t.discountLocked, c.locked) << c.name;
        EXPECT_FALSE(t.tooLarge) << c.name;
    }
}

TEST(SaleInvoiceMathTest, LineSumsWordsAndLimits)
{
    // The nets are 112.50 and 3 * 0.1 = 0.30, together 112.80, which the gross total rounds to
    // 113. The null bonus and the blank line add nothing.
    QVector<SaleInvoiceLine> lines = {itemLine(10.0, 2.0, 12.5, 10.0),
                                      itemLine(3.0, QVariant(), 0.1, QVariant()), SaleInvoiceLine()};
    for (SaleInvoiceLine& line : lines)
        SaleInvoiceMath::calcLine(line);
    const SaleInvoiceTotals t =
        SaleInvoiceMath::calcTotals(lines, {"0", "0.00", "0.00", "0.00"}, "", "Rupees");
    EXPECT_EQ(t.tCtnText, "13.00");
    EXPECT_EQ(t.tBonusText, "2.00");
    EXPECT_EQ(t.tQtyText, "15.00");
    EXPECT_EQ(t.grTotText, "125.30");
    EXPECT_EQ(t.discText, "12.50");
    EXPECT_EQ(t.tExcText, "112.80");
    EXPECT_EQ(t.gTotal, 113);
    EXPECT_EQ(t.amountWords, "Rupees one hundred thirteen and 00/100 only.");
    EXPECT_EQ(t.wordsAmt, "one hundred thirteen and 00/100 only.");

    // Beyond 32 bits the gross total still adds up; beyond the limit nothing can be saved.
    lines = {itemLine(99999999.0, 0.0, 99.0, QVariant())};
    SaleInvoiceMath::calcLine(lines[0]);
    SaleInvoiceTotals big = SaleInvoiceMath::calcTotals(lines, {"0", "0.00", "0.00", "0.00"}, "", "Rupees");
    // 99999999 * 99, more than an unsigned 32-bit integer can hold.
    EXPECT_EQ(big.gTotal, 9899999901);
    EXPECT_FALSE(big.tooLarge);
    // About 1e16, which must raise tooLarge.
    lines = {itemLine(99999999.0, 0.0, 99999999.0, QVariant())};
    SaleInvoiceMath::calcLine(lines[0]);
    big = SaleInvoiceMath::calcTotals(lines, {"0", "0.00", "0.00", "0.00"}, "", "Rupees");
    EXPECT_TRUE(big.tooLarge);
}

} // namespace
