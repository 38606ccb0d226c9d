/*
 * Computes the figures of an invoice from its grid lines and totals boxes, adding and subtracting
 * in whole cents so that sums do not pick up binary rounding. calcLine works out one row;
 * calcTotals adds up the cells of the rows without recomputing them, so a changed row must go
 * through calcLine first. From the net sum the flow is discount, rounding to whole units,
 * carriage, receipt and balance. Figures too large for exact cents are still carried along to be
 * shown, and they raise tooLarge, which the save checks refuse.
 */
#include "documents/invoicing/SaleInvoiceMath.h"

#include "documents/common/AmountInWords.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <cmath>

namespace SaleInvoiceMath {

namespace {

// A figure of the totals: exact in cents within the limit. Beyond it the figure is carried as a
// double only to be shown as it is; such an invoice cannot be saved.
struct Figure
{
    qint64 cents = 0;
    double beyond = 0;
    bool large = false;

    // An infinite or NaN input becomes 0 but is still marked large, so it blocks the save instead
    // of passing as a real zero.
    static Figure of(double v)
    {
        if (Amount::inRange(v))
            return fromCents(Amount::cents(v));
        return {0, std::isfinite(v) ? v : 0.0, true};
    }
    static Figure fromCents(qint64 c)
    {
        // Tested again after each operation, because two amounts in range can add up to one
        // outside it.
        if (Amount::inRange(Amount::fromCents(c)))
            return {c, 0, false};
        return {0, Amount::fromCents(c), true};
    }
    double value() const { return large ? beyond : Amount::fromCents(cents); }
    QString text() const { return Format::number(value(), Format::Entry); }
    // Whole units, halves to the even neighbour.
    Figure wholeHalfEven() const
    {
        if (!large)
            return fromCents(Amount::wholeHalfEvenCents(cents) * 100);
        return {0, std::nearbyint(beyond), true};
    }
    qint64 whole() const
    {
        const double v = std::trunc(value());
        // Converting a double outside the qint64 range is undefined, so such a figure gives 0
        // here; its text still shows the full value.
        return std::fabs(v) < 9e18 ? qint64(v) : 0;
    }
    Figure operator+(const Figure& o) const { return plus(o, 1); }
    Figure operator-(const Figure& o) const { return plus(o, -1); }
    Figure plus(const Figure& o, int sign) const
    {
        if (!large && !o.large)
            return fromCents(cents + sign * o.cents);
        // One large operand makes the result large even if the value falls back into range, so a
        // total cannot hide an oversized part.
        return {0, value() + sign * o.value(), true};
    }
};

} // namespace

double schemeBonus(double quantity, const QVariant& schemeQty, const QVariant& foc)
{
    const double scheme = Amount::value(schemeQty);
    if (scheme == 0)
        return 0.0;
    // With 12 as the scheme quantity and 1 free, 30 charged gives 30 / 12 * 1 = 2.5.
    return Amount::round2(quantity / scheme * Amount::value(foc));
}

void calcLine(SaleInvoiceLine& line)
{
    using L = SaleInvoiceLine;
    const double q = Amount::value(line[L::Crtn]);
    const double b = Amount::value(line[L::Bonus]);
    line[L::StockOut] = Amount::fromCents(Amount::cents(q) + Amount::cents(b));
    const double gross = Amount::round2(q * Amount::value(line[L::Rate]));
    line[L::GrossAmt] = gross;
    // Without a readable rate the discount cell is left as it is, so an amount already there
    // survives. For 10 at 12.50 and a rate of 10, gross is 125.00, discount 12.50 and net 112.50.
    if (const std::optional<double> rate = Amount::read(line[L::DiscRate]))
        line[L::DiscAmt] = Amount::round2(gross * *rate / 100.0);
    line[L::ItemValue] =
        Amount::fromCents(Amount::cents(gross) - Amount::cents(Amount::value(line[L::DiscAmt])));
}

bool isWalkIn(const QString& partyCode)
{
    const std::optional<double> code = Amount::read(partyCode);
    return code && *code == double(WalkInCustomer);
}

SaleInvoiceTotals calcTotals(const QVector<SaleInvoiceLine>& lines, const SaleInvoiceBoxes& boxes,
                             const QString& partyCode, const QString& currencyName)
{
    using L = SaleInvoiceLine;
    SaleInvoiceTotals t;
    // A box keeps what was typed when it is a number and shows "0.00" otherwise.
    auto typed = [&](const QString& text, QString& shown) {
        const std::optional<double> v = Amount::read(text);
        shown = v ? text : QStringLiteral("0.00");
        return Figure::of(v.value_or(0.0));
    };

    Figure crtn, bonus, qty, gross, disc, net;
    for (const SaleInvoiceLine& line : lines) {
        crtn = crtn + Figure::of(Amount::value(line[L::Crtn]));
        bonus = bonus + Figure::of(Amount::value(line[L::Bonus]));
        qty = qty + Figure::of(Amount::value(line[L::StockOut]));
        gross = gross + Figure::of(Amount::value(line[L::GrossAmt]));
        disc = disc + Figure::of(Amount::value(line[L::DiscAmt]));
        net = net + Figure::of(Amount::value(line[L::ItemValue]));
    }
    auto show = [](const Figure& f, double& value, QString& text) {
        value = f.value();
        text = f.text();
    };
    show(crtn, t.tCtn, t.tCtnText);
    show(bonus, t.tBonus, t.tBonusText);
    show(qty, t.tQty, t.tQtyText);
    show(gross, t.grTot, t.grTotText);
    show(disc, t.disc, t.discText);
    show(net, t.tExc, t.tExcText);

    // Invoice discount: a rate of the lines' net total, or an amount typed while no rate is given.
    const std::optional<double> rate = Amount::read(boxes.discRate);
    t.discRateText = rate ? boxes.discRate : QStringLiteral("0");
    t.discRate = rate.value_or(0.0);
    t.discountLocked = t.discRate != 0;
    Figure discount;
    if (t.discRate > 0) {
        // Reads t.tExc, which show has filled above, so the sums must be shown before this point.
        discount = Figure::of(t.discRate * t.tExc / 100.0);
        t.discountText = discount.text();
    } else {
        discount = typed(boxes.discount, t.discountText);
    }
    t.discount = discount.value();

    // Only the discounted net is rounded to whole units; carriage comes after it and keeps its
    // cents. Net 1000.75 less 50.25 is 950.50, rounded to 950, and carriage of 30.25 makes 980.25.
    const Figure gTotal = (net - discount).wholeHalfEven();
    t.gTotal = gTotal.whole();
    t.gTotalText = gTotal.text();

    const Figure carriage = typed(boxes.carriage, t.carriageText);
    t.carriage = carriage.value();

    const Figure netTotal = gTotal + carriage;
    t.netTotal = netTotal.value();
    t.netTotalText = netTotal.text();

    // Sixteen whole digits and more have no words: "#Error#".
    t.wordsAmt = amountInWords(t.netTotal) + QStringLiteral(" only.");
    t.amountWords = currencyName + QLatin1Char(' ') + t.wordsAmt;

    Figure received;
    if (isWalkIn(partyCode)) {
        // The receipt box is ignored and its text replaced, which leaves the balance at 0.
        received = netTotal;
        t.receivedText = t.netTotalText;
    } else {
        received = typed(boxes.received, t.receivedText);
    }
    t.received = received.value();
    const Figure balance = netTotal - received;
    t.balance = balance.value();
    t.balanceText = balance.text();
    // The rate is not a Figure, so its range is tested apart from the rest.
    t.tooLarge = !Amount::inRange(t.discRate);
    for (const Figure& f :
         {crtn, bonus, qty, gross, disc, net, discount, gTotal, carriage, netTotal, received, balance})
        t.tooLarge = t.tooLarge || f.large;
    return t;
}

} // namespace SaleInvoiceMath
