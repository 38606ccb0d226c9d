/*
 * Gives stock adjustments and transfers their type number, their totals and their form after a
 * load, borrowing the sale invoice's line sums and loader. moved() names the quantity column, and
 * fromLoaded passes that name to the invoice loader so that it reads the right side of the stock
 * flow.
 */
#include "documents/stock/StockDocument.h"

#include "data/Recordset.h"
#include "documents/common/AmountInWords.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/SaleInvoiceMath.h"

int StockDocument::tranType(Mode mode)
{
    switch (mode) {
    case Mode::Add:
        return 45;
    case Mode::Reduce:
        return 47;
    case Mode::Transfer:
        break;
    }
    return 43;
}

QString StockDocument::moved(Mode mode)
{
    return mode == Mode::Add ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
}

StockTotals StockDocument::totals(const QString& currencyName) const
{
    // The line sums are the invoice's; the document's amount is the gross total, in numbers.
    const SaleInvoiceTotals sums = SaleInvoiceMath::calcTotals(lines, {}, QString(), currencyName);
    StockTotals t;
    t.tCtn = sums.tCtn;
    t.tBonus = sums.tBonus;
    t.tQty = sums.tQty;
    t.grTot = sums.grTot;
    t.tCtnText = sums.tCtnText;
    t.tBonusText = sums.tBonusText;
    t.tQtyText = sums.tQtyText;
    t.grTotText = sums.grTotText;
    t.tooLarge = sums.tooLarge;
    t.wordsAmt = amountInWords(t.grTot) + QStringLiteral(" only.");
    // Built from the stored words, so the label and the saved text cannot differ.
    t.amountWords = currencyName + QLatin1Char(' ') + t.wordsAmt;
    return t;
}

StockDocument StockDocument::fromLoaded(Mode mode, const LoadedDocument& doc)
{
    const SaleInvoice inv = SaleInvoice::fromLoaded(doc, moved(mode));
    StockDocument d;
    d.mode = mode;
    // A loaded document has stored set, even if the invoice part brought no number; docNo is then
    // 0.
    d.stored = Stored{doc.tranNo, inv.stored ? inv.stored->docNo : 0};
    d.docNo = inv.docNo;
    d.date = inv.date;
    d.empId = inv.empId;
    d.desc = inv.desc;
    d.cancelled = inv.cancelled;
    d.lines = inv.lines;
    if (mode == Mode::Transfer) {
        // A null source becomes nullopt. Plain toInt() would give 0, which the checks would accept
        // as a chosen location.
        const QVariant from = doc.header.value(QStringLiteral("LocationFrom"));
        d.location = from.isNull() ? std::nullopt : std::optional<int>(from.toInt());
        d.locationTo = inv.locationId;
    } else {
        d.location = inv.locationId;
    }
    return d;
}
