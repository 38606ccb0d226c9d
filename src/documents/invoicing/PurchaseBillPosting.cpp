/*
 * Turns a checked purchase bill into its ledger legs and hands them, with the settings particular
 * to purchases, to the posting shared with other trade documents. Amounts are worked out in whole
 * cents, so sums and comparisons are exact, and become money values again only inside a leg. In a
 * leg the debit comes before the credit, and the unused one is left empty.
 */
#include "documents/invoicing/PurchaseBillPosting.h"

#include "documents/invoicing/TradePosting.h"
#include "money/Amount.h"

namespace PurchaseBillPosting {

QList<Leg> legs(const PurchaseBill& bill, const SaleInvoiceTotals& t)
{
    const QString reference =
        bill.partyName + QStringLiteral(" - Invoice No ") + bill.docNo.trimmed() + QLatin1Char('/') + bill.d1;
    const auto expense = qint64(Amount::read(bill.incomeCode).value_or(0));
    const auto vendor = qint64(Amount::read(bill.partyCode).value_or(0));
    const qint64 gross = Amount::cents(t.grTot);
    // The discounts plus what rounding to whole units took away (or added): the line gross
    // less the rounded gross total. Without a fraction this is the discounts alone.
    const qint64 discounts = gross - t.gTotal * 100;
    const qint64 carriage = Amount::cents(t.carriage);
    const qint64 net = Amount::cents(t.netTotal);
    const qint64 paid = Amount::cents(t.received);

    QList<Leg> out;
    out << Leg{expense, bill.incomeName, bill.partyName + QStringLiteral(" - ") + bill.desc,
               Amount::fromCents(gross), std::nullopt};
    const QString discountsName = QStringLiteral("Discounts Received");
    if (discounts > 0)
        out << Leg{DiscountsReceived, discountsName, reference, std::nullopt, Amount::fromCents(discounts)};
    // Rounding up can outweigh the discounts: 100.60 without discount becomes 101, which gives -40
    // and a debit of 0.40.
    if (discounts < 0)
        out << Leg{DiscountsReceived, discountsName, reference, Amount::fromCents(-discounts), std::nullopt};
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    if (carriage > 0)
        out << Leg{CarriageInwards, carriageName, reference, Amount::fromCents(carriage), std::nullopt};
    if (carriage < 0)
        out << Leg{CarriageInwards, carriageName, reference, std::nullopt, Amount::fromCents(-carriage)};
    if (net > 0)
        out << Leg{vendor, bill.partyName, bill.desc, std::nullopt, Amount::fromCents(net)};
    // Vendor and cash are posted as a pair, so a payment keeps the ledger balanced. Paid in full,
    // the vendor's two legs cancel out.
    if (paid > 0) {
        out << Leg{vendor, bill.partyName,
                   QStringLiteral("Amount Received - Invoice No ") + bill.docNo.trimmed() + QLatin1Char('/') +
                       bill.d1,
                   Amount::fromCents(paid), std::nullopt};
        out << Leg{CashInHand, QStringLiteral("Cash in Hand"), reference, std::nullopt,
                   Amount::fromCents(paid)};
    }
    return out;
}

PostedDocument post(const PurchaseBill& typed, const SaleInvoiceTotals& t, const AppContext& ctx, bool adding,
                    const QDateTime& now)
{
    // One form of the vendor's number wherever it keys the bill: its returns and payments trim it.
    PurchaseBill bill = typed;
    // Trimmed before legs() is called, so the leg texts carry the same number as the stored bill.
    bill.d1 = bill.d1.trimmed();
    TradePosting::Kind kind;
    kind.tranType = PurchaseBill::TranType;
    kind.moved = PurchaseBill::moved();
    kind.agingTable = QStringLiteral("AgingCr");
    kind.vendorInvNo = true;
    kind.discRate = false;
    // Saving an edited bill leaves these two columns as they were first written.
    kind.keptOnEdit = {QStringLiteral("UserAdded"), QStringLiteral("TimeAdded")};
    return TradePosting::postAs(kind, bill, t, ctx, adding, now, legs(bill, t));
}

} // namespace PurchaseBillPosting
