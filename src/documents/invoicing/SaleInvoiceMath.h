#pragma once

#include "documents/invoicing/SaleInvoice.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The walk-in (cash) customer: always paid in full, never left with a balance.
inline constexpr qint64 WalkInCustomer = 12001001;

// The figures of an invoice and the texts its boxes show after a recomputation.
struct SaleInvoiceTotals
{
    // Sums of the lines.
    double tCtn = 0, tBonus = 0, tQty = 0, grTot = 0, disc = 0, tExc = 0;
    // Invoice figures.
    double discRate = 0;
    double discount = 0;
    qint64 gTotal = 0; // whole units
    double carriage = 0;
    double netTotal = 0;
    double received = 0;
    double balance = 0;
    // A figure beyond Amount::Limit: nothing can be saved.
    bool tooLarge = false;
    // The discount amount follows the rate (the box is locked) while the rate is not 0.
    bool discountLocked = false;

    QString tCtnText, tBonusText, tQtyText, grTotText, discText, tExcText;
    QString discRateText, discountText, gTotalText, carriageText, netTotalText, receivedText, balanceText;
    QString amountWords; // the label: currency name, the words and " only."
    QString wordsAmt;    // stored: the words and " only."
};

// The boxes of the totals panel as typed.
struct SaleInvoiceBoxes
{
    QString discRate, discount, carriage, received;
};

namespace SaleInvoiceMath {

// The free quantity of a charged quantity under a scheme (proportional, two decimals);
// 0 when the scheme quantity is empty or 0.
double schemeBonus(double quantity, const QVariant& schemeQty, const QVariant& foc);
// Recomputes one line: total quantity, gross amount, discount (from its rate when given), net.
void calcLine(SaleInvoiceLine& line);
// Recomputes every total from the lines and the boxes.
SaleInvoiceTotals calcTotals(const QVector<SaleInvoiceLine>& lines, const SaleInvoiceBoxes& boxes,
                             const QString& partyCode, const QString& currencyName);
inline SaleInvoiceTotals calcTotals(const SaleInvoice& invoice, const QString& currencyName)
{
    return calcTotals(invoice.lines, {invoice.discRate, invoice.discount, invoice.carriage, invoice.received},
                      invoice.partyCode, currencyName);
}
bool isWalkIn(const QString& partyCode);

} // namespace SaleInvoiceMath
