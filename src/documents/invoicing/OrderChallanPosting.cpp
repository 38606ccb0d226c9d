/*
 * Turns an order, challan or purchase order into the header columns and item lines to be stored,
 * and builds the checks that a save has to pass. One set of columns serves the three types, so
 * post() chooses by type what goes into the shared text columns and which location applies. The
 * figures come from the document's own totals(), and the money columns that do not apply are
 * written as zero. The default terms of purchase orders are read and written here too.
 */
#include "documents/invoicing/OrderChallanPosting.h"

#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/TradeChecks.h"
#include "documents/invoicing/TradePosting.h"
#include "shell/AppContext.h"

#include <algorithm>
#include <memory>

namespace OrderChallanPosting {

using PostingValues::code;
using PostingValues::isoDate;
using PostingValues::text;

PostedDocument post(const OrderChallan& d, const AppContext& ctx, bool adding, const QDateTime& now)
{
    const SaleInvoiceTotals t = d.totals();
    PostedDocument doc;
    // Zero stands for a document that has no number yet; an edit keeps the number it was loaded
    // with.
    doc.tranNo = adding || !d.stored ? 0 : d.stored->tranNo;

    const std::optional<qint64> docNo = DocumentStore::parseDocNo(d.docNo);
    // An order's credit days are checked whole; a challan's come from the chart, unchecked.
    const int days = TradePosting::creditDays(d.terms).value_or(0);
    // A challan names its own location, NULL when none is chosen; the other types take the
    // context's. The same value goes into both location columns and the item lines.
    const QVariant location =
        d.isChallan() ? (d.locationId ? QVariant(*d.locationId) : QVariant()) : QVariant(ctx.SLocation);
    auto c = [&doc](const char* column, const QVariant& value) {
        doc.header << ColumnValue{QString::fromLatin1(column), value};
    };
    c("DocNo", docNo ? QVariant(*docNo) : QVariant());
    c("TranDate", isoDate(d.date));
    // With 30 credit days a document of 1 March falls due on 31 March. Terms that give no number
    // of days make it due on its own date.
    c("DueDate", isoDate(d.date.addDays(days)));
    c("Nature", text(d.terms));
    c("EmpID", d.isChallan() ? 0 : d.empId.value_or(0));
    c("Desc", text(d.desc));
    c("TranType", d.tranType);
    c("D1", text(d.d1));
    c("D1Date", text(d.d1Date));
    c("D2", text(d.d2));
    c("D2Date", text(d.d2Date));
    c("partycode", code(d.partyCode));
    c("partycode2", code(d.partyCode));
    c("text1", text(d.partyName));
    c("text2", text(d.partyAddress));
    c("text3", text(d.partyTel));
    c("text4", QStringLiteral(""));
    c("text5", QStringLiteral(""));
    c("text6", text(d.convertedAt));
    c("text7", text(d.isChallan() ? d.vehicle : QString()));
    // One column with two meanings: the driver on a challan, the conditions on a purchase order,
    // nothing on a sale order. OrderChallan::fromLoaded() tells them apart by the type, so both
    // places must change together.
    c("text8", text(d.isChallan() ? d.driver : d.isPurchaseOrder() ? d.conditions : QString()));
    c("text9", text(d.isChallan() ? QString() : d.dcNo));
    c("text10", text(d.invoiceNo));
    c("text11", QStringLiteral(""));
    c("text12", QStringLiteral(""));
    c("Numeric1", 0.0);
    c("Numeric2", 0.0);
    c("Discount", 0.0);
    // The two tax columns and AdditionalTax hold the sums of the lines' quantities here, not
    // taxes.
    c("Tax1", t.tQty);
    c("Tax2", t.tCtn);
    c("AdditionalTax", t.tBonus);
    c("carriage", 0.0);
    c("tramount", t.tExc);
    c("Received", 0.0);
    c("Balance", 0.0);
    c("WordsAmt", t.wordsAmt);
    c("LocationFrom", location);
    c("LocationTo", location);
    PostingValues::closeHeader(doc, ctx, now, d.cancelled);
    // Links written by conversions stay as they are when the document is saved again.
    doc.keptOnEdit += {QStringLiteral("text6"), QStringLiteral("D2"), QStringLiteral("D2Date")};

    // The stock column follows the type: StockIn for a purchase order, StockOut otherwise.
    doc.lines = TradePosting::itemLines(d.lines, OrderChallan::moved(d.tranType), location);
    doc.postsLegs = true; // none, trivially balanced
    ConversionLinks::whenCancelled(doc, d.cancelled);
    return doc;
}

QString noun(int tranType)
{
    // Any type other than 92 and 94 is called a sale order.
    switch (tranType) {
    case OrderChallan::PurchaseOrderType:
        return QStringLiteral("purchase order");
    case OrderChallan::ChallanType:
        return QStringLiteral("delivery challan");
    default:
        return QStringLiteral("sale order");
    }
}

ValidationChain chain(const OrderChallan& doc, const AppContext& ctx, const DocumentStore& store)
{
    // The steps run after this function has returned, so they share one copy of the document
    // instead of referring to the caller's.
    const auto d = std::make_shared<const OrderChallan>(doc);
    using Result = std::optional<Refusal>;
    ValidationChain chain;
    chain.add(commonSteps(store, ctx,
                          {d->docNo, d->date, d->stored ? d->stored->tranNo : 0, DuplicateDocNo().text()}));
    if (d->tranType == OrderChallan::OrderType)
        chain.add([d]() -> Result {
            if (d->d1.isEmpty())
                return Refusal{QStringLiteral("Select a correct sale order customer reference no.")};
            return std::nullopt;
        });
    chain.add([d]() -> Result {
        if (d->partyName.isEmpty())
            return Refusal{d->isPurchaseOrder() ? QStringLiteral("Select a correct vendor.")
                                                : QStringLiteral("Select a correct customer.")};
        return std::nullopt;
    });
    // A challan is checked for its location and not for employee or credit days, matching post(),
    // which writes employee 0 for it.
    if (d->isChallan()) {
        chain.add(TradeChecks::location(d->locationId));
    } else {
        chain.add(TradeChecks::employee(d->empId));
        chain.add(TradeChecks::creditDays(d->terms));
    }
    chain.add(TradeChecks::items(*ctx.AppConn, d->lines));
    // A header alone orders or hands over nothing, and converted it would post an empty invoice.
    chain.add([d]() -> Result {
        // The test is also true for a document with no lines at all, so that one is refused as
        // well.
        if (std::all_of(d->lines.cbegin(), d->lines.cend(),
                        [](const SaleInvoiceLine& l) { return l.isBlank(); }))
            return Refusal{QStringLiteral("Select at least one item. A %1 without items cannot be saved.")
                               .arg(noun(d->tranType)),
                           QStringLiteral("Grid")};
        return std::nullopt;
    });
    return chain;
}

QString defaultTerms(const Database& db)
{
    // A NULL in the column is returned as an empty string.
    const QVariant terms = db.scalar(QStringLiteral("SELECT termspo FROM businessinfo LIMIT 1"));
    return terms.isNull() ? QString() : terms.toString();
}

void setDefaultTerms(const Database& db, const QString& terms)
{
    // Without a WHERE clause the terms go into every row of businessinfo, so the read above finds
    // them whichever row it gets. If the table has no row, nothing is stored.
    db.exec(QStringLiteral("UPDATE businessinfo SET termspo = ?"), {text(terms)});
}

} // namespace OrderChallanPosting
