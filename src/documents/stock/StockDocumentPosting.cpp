/*
 * Turns a checked stock document into the rows to be written. post() fills the header, names the
 * locations that must still exist, and builds the item lines; a transfer then gets stock-in copies
 * of them, while an adjustment gets two ledger legs from legs().
 */
#include "documents/stock/StockDocumentPosting.h"

#include "documents/common/MasterGuard.h"
#include "documents/common/PostingValues.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/stock/StockDocumentChecks.h"
#include "money/Amount.h"

namespace StockDocumentPosting {

namespace {

// An absent location stays null instead of turning into location 0.
QVariant id(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A stock-in copy of a stock-out line at the target: the same serial, item, quantities and
// amounts; no packing.
ColumnValues stockInCopy(const DocumentLine& out, const QVariant& target)
{
    // With target 7, a line of Serial 1, StockOut 5, LocationID 2 and Packing 12 becomes Serial 1,
    // StockIn 5, LocationID 7. Columns not named here pass through unchanged.
    ColumnValues in;
    for (const ColumnValue& cv : out.values) {
        if (cv.column == QLatin1String("Packing"))
            continue;
        if (cv.column == QLatin1String("StockOut"))
            in << ColumnValue{QStringLiteral("StockIn"), cv.value};
        else if (cv.column == QLatin1String("LocationID"))
            in << ColumnValue{cv.column, target};
        else
            in << cv;
    }
    return in;
}

} // namespace

QList<Leg> legs(StockDocument::Mode mode, double grossTotal, const QString& desc)
{
    if (mode == StockDocument::Mode::Transfer)
        return {};
    // Rounded once and used for both legs, so debit and credit are equal.
    const double amount = Amount::round2(grossTotal);
    Leg purchases{Purchases, QStringLiteral("Purchases"), desc, std::nullopt, std::nullopt};
    Leg adjusted{InventoryAdjusted, QStringLiteral("Cost of Inventory Adjusted"), desc, std::nullopt,
                 std::nullopt};
    const bool add = mode == StockDocument::Mode::Add;
    // The references only choose which leg gets which side. Adding stock worth 500 debits
    // purchases 500 and credits the adjustment account 500.
    Leg& debit = add ? purchases : adjusted;
    Leg& credit = add ? adjusted : purchases;
    debit.debit = amount;
    credit.credit = amount;
    return {debit, credit};
}

PostedDocument post(const StockDocument& d, const StockTotals& t, const AppContext& ctx, bool adding,
                    const QDateTime& now)
{
    const bool transfer = d.mode == StockDocument::Mode::Transfer;
    PostedDocument doc;
    // 0 stands for a document that has no number yet; adding takes precedence even if stored is
    // set.
    doc.tranNo = adding || !d.stored ? 0 : d.stored->tranNo;

    const QVariant from = id(d.location);
    // An adjustment writes its one location as both source and target.
    const QVariant to = transfer ? id(d.locationTo) : from;
    PostingValues::PlainHeader h;
    // Copies just the base part that both types share; the remaining fields are set one by one
    // below.
    static_cast<PostingValues::Header&>(h) = d;
    h.tranType = StockDocument::tranType(d.mode);
    // The tax fields carry sums of the lines here, not taxes: quantity, tCtn and tBonus.
    h.tax1 = t.tQty;
    h.tax2 = t.tCtn;
    h.additionalTax = t.tBonus;
    h.amount = Amount::round2(t.grTot);
    h.wordsAmt = t.wordsAmt;
    h.locationFrom = from;
    h.locationTo = to;
    PostingValues::plainHeader(doc, h, ctx, now);

    // The window read its location lists when it opened; one may have been deleted since.
    if (transfer) {
        doc.stillHolds << MasterGuard::location(from, StockDocumentChecks::FromMessage)
                       << MasterGuard::location(to, StockDocumentChecks::ToMessage);
    } else {
        doc.stillHolds << MasterGuard::location(from, StockDocumentChecks::LocationMessage);
    }

    doc.lines = TradePosting::itemLines(d.lines, StockDocument::moved(d.mode), from);
    if (transfer) {
        // Runs after doc.lines is filled, since each copy is made from a finished stock-out line.
        for (const DocumentLine& out : doc.lines->rows)
            doc.lineCopies << stockInCopy(out, to);
        doc.postsLegs = false;
    } else {
        doc.postsLegs = true;
        doc.legs = legs(d.mode, t.grTot, d.desc);
    }
    return doc;
}

} // namespace StockDocumentPosting
