/*
 * Works out a sale invoice's figures in two stages: calcLine fills one line's derived columns, and
 * calcTotals sums lines that have already been through it, then applies the invoice discount,
 * carriage and receipt. Sums run in whole cents, so long invoices gather no floating-point drift.
 * A value outside the allowed range does not stop the calculation; it sets tooLarge on the result,
 * which has to be looked at before the figures are used.
 */
#include "documents/sales/SaleInvoiceMath.h"

#include "documents/common/Amount.h"
#include "documents/common/AmountInWords.h"
#include "print/Format.h"

namespace SaleInvoiceMath {

namespace {

QString boxText(qint64 cents)
{
    return Format::number(Amount::fromCents(cents), Format::Entry);
}

} // namespace

double schemeBonus(double quantity, const QVariant& schemeQty, const QVariant& foc)
{
    // A scheme of zero means no free goods and would otherwise divide by zero. The result may be
    // fractional: 25 sold at 1 free per 10 gives 2.5.
    const double scheme = Amount::value(schemeQty);
    if (scheme == 0)
        return 0.0;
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
    // Without a readable rate the DiscAmt already on the line stays and is still deducted below.
    // With 10 at 12.50 and a rate of 10, gross is 125.00, the discount 12.50 and the item value
    // 112.50.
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
    bool tooLarge = false;
    auto centsOf = [&](double v) {
        // An out-of-range value counts as zero, so it never reaches the conversion to cents.
        if (!Amount::inRange(v)) {
            tooLarge = true;
            return qint64(0);
        }
        return Amount::cents(v);
    };
    // A box keeps what was typed when it is a number and shows "0.00" otherwise.
    auto typed = [&](const QString& text, QString& shown) {
        const std::optional<double> v = Amount::read(text);
        shown = v ? text : QStringLiteral("0.00");
        return centsOf(v.value_or(0.0));
    };

    qint64 crtn = 0, bonus = 0, qty = 0, gross = 0, disc = 0, net = 0;
    for (const SaleInvoiceLine& line : lines) {
        crtn += centsOf(Amount::value(line[L::Crtn]));
        bonus += centsOf(Amount::value(line[L::Bonus]));
        qty += centsOf(Amount::value(line[L::StockOut]));
        gross += centsOf(Amount::value(line[L::GrossAmt]));
        disc += centsOf(Amount::value(line[L::DiscAmt]));
        net += centsOf(Amount::value(line[L::ItemValue]));
    }
    t.tCtn = Amount::fromCents(crtn);
    t.tBonus = Amount::fromCents(bonus);
    t.tQty = Amount::fromCents(qty);
    t.grTot = Amount::fromCents(gross);
    t.disc = Amount::fromCents(disc);
    t.tExc = Amount::fromCents(net);
    t.tCtnText = boxText(crtn);
    t.tBonusText = boxText(bonus);
    t.tQtyText = boxText(qty);
    t.grTotText = boxText(gross);
    t.discText = boxText(disc);
    t.tExcText = boxText(net);

    // Invoice discount: a rate of the lines' net total, or an amount typed while no rate is given.
    const std::optional<double> rate = Amount::read(boxes.discRate);
    t.discRateText = rate ? boxes.discRate : QStringLiteral("0");
    t.discRate = rate.value_or(0.0);
    if (!Amount::inRange(t.discRate))
        tooLarge = true;
    t.discountLocked = t.discRate != 0;
    qint64 discount = 0;
    if (t.discRate > 0) {
        discount = centsOf(t.discRate * t.tExc / 100.0);
        t.discountText = boxText(discount);
    } else {
        discount = typed(boxes.discount, t.discountText);
    }
    t.discount = Amount::fromCents(discount);

    // The total after discount is rounded to whole units, so it is multiplied by 100 to get back
    // to cents: 112.50 less 12.20 is 100.30 and becomes 100. Carriage joins after this rounding,
    // so the net total can still have cents.
    t.gTotal = Amount::wholeHalfEvenCents(net - discount);
    t.gTotalText = boxText(t.gTotal * 100);

    const qint64 carriageCents = typed(boxes.carriage, t.carriageText);
    t.carriage = Amount::fromCents(carriageCents);

    const qint64 netTotal = t.gTotal * 100 + carriageCents;
    t.netTotal = Amount::fromCents(netTotal);
    t.netTotalText = boxText(netTotal);
    if (!Amount::inRange(t.netTotal))
        tooLarge = true;

    t.wordsAmt = amountInWords(t.netTotal) + QStringLiteral(" only.");
    t.amountWords = currencyName + QLatin1Char(' ') + t.wordsAmt;

    qint64 received = 0;
    // A walk-in customer pays in full: the typed receipt is ignored and the balance comes out as
    // zero.
    if (isWalkIn(partyCode)) {
        received = netTotal;
        t.receivedText = t.netTotalText;
    } else {
        received = typed(boxes.received, t.receivedText);
    }
    t.received = Amount::fromCents(received);
    t.balance = Amount::fromCents(netTotal - received);
    t.balanceText = boxText(netTotal - received);
    t.tooLarge = tooLarge;
    return t;
}

} // namespace SaleInvoiceMath
