#include "documents/stock/StockDocumentPosting.h"

#include "documents/common/Amount.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/sales/SaleInvoicePosting.h"

namespace StockDocumentPosting {

namespace {

using PostingValues::isoDate;
using PostingValues::text;

QVariant id(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A stock-in copy of a stock-out line at the target: the same serial, item, quantities and
// amounts; no packing.
ColumnValues stockInCopy(const DocumentLine& out, const QVariant& target)
{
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
    const double amount = Amount::round2(grossTotal);
    Leg purchases{Purchases, QStringLiteral("Purchases"), desc, std::nullopt, std::nullopt};
    Leg adjusted{InventoryAdjusted, QStringLiteral("Cost of Inventory Adjusted"), desc, std::nullopt,
                 std::nullopt};
    const bool add = mode == StockDocument::Mode::Add;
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
    doc.tranNo = adding || !d.stored ? 0 : d.stored->tranNo;

    const std::optional<qint64> number = DocumentStore::parseDocNo(d.docNo);
    const QVariant from = id(d.location);
    const QVariant to = transfer ? id(d.locationTo) : from;
    auto c = [&doc](const char* column, const QVariant& value) {
        doc.header << ColumnValue{QString::fromLatin1(column), value};
    };
    c("DocNo", number ? QVariant(*number) : QVariant());
    c("TranDate", isoDate(d.date));
    c("DueDate", isoDate(d.date));
    c("Nature", QStringLiteral(""));
    c("EmpID", d.empId.value_or(0));
    c("Desc", text(d.desc));
    c("TranType", StockDocument::tranType(d.mode));
    for (const char* empty : {"D1", "D1Date", "D2", "D2Date"})
        c(empty, QStringLiteral(""));
    c("partycode", 0);
    c("partycode2", 0);
    for (const char* empty : {"text1", "text2", "text3", "text4", "text5", "text6", "text7", "text8", "text9",
                              "text10", "text11", "text12"})
        c(empty, QStringLiteral(""));
    for (const char* zero : {"Numeric1", "Numeric2", "Discount"})
        c(zero, 0.0);
    c("Tax1", t.tQty);
    c("Tax2", t.tCtn);
    c("AdditionalTax", t.tBonus);
    c("carriage", 0.0);
    c("tramount", Amount::round2(t.grTot));
    c("Received", 0.0);
    c("Balance", 0.0);
    c("WordsAmt", t.wordsAmt);
    c("LocationFrom", from);
    c("LocationTo", to);
    PostingValues::closeHeader(doc, ctx, now, d.cancelled);

    doc.lines = SaleInvoicePosting::itemLines(d.lines, StockDocument::moved(d.mode), from);
    if (transfer) {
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
