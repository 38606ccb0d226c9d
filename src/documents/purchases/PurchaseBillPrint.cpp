/*
 * Prints a purchase bill from the header and money values in Shown and the saved line rows.
 * layout() writes the header values and totals into the page, and both render and preview use it,
 * so the two give the same page. The rows are joined to it only when the pages are made.
 */
#include "documents/purchases/PurchaseBillPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrint.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using namespace DocumentPrint;

namespace {

constexpr int DocType = 22;

} // namespace

namespace PurchaseBillPrint {

Layout layout(const AppContext& ctx, const Shown& v)
{
    Layout l(QStringLiteral("PurchaseBill"), QStringLiteral("Purchase Bill"));
    l.page(10095, {1000, 500, 300, 200});
    l.font = arial(8.25);

    l.pageHeader.setHeight(4890);
    A4Heading heading;
    heading.numberCaption = QStringLiteral("Purchase No.");
    heading.dateCaption = QStringLiteral("Purchase Date");
    heading.title = QStringLiteral("PURCHASE INVOICE");
    heading.docNo = v.docNo;
    heading.date = v.date;
    heading.partyCaption = QStringLiteral("From: M/s");
    heading.partyName = v.partyName;
    heading.partyAddress = v.partyAddress;
    heading.partyTel = v.partyTel;
    // Five captions matched by position with the five values below, the vendor's invoice before
    // the purchase order. Keep both lists in step.
    heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Vendor Invoice No."),
                            QStringLiteral("Vendor Invoice Date"), QStringLiteral("Purchase Order No."),
                            QStringLiteral("Purchase Order Date")};
    heading.termValues = {v.terms, v.d1, v.d1Date, v.d2, v.d2Date};
    heading.stampTop = 2880; // over the party boxes
    heading.cancelled = v.cancelled;
    a4Header(l, ctx, QSize(2580, 1575), heading);

    // The rows run in the order of the sum: discount, gross total, carriage, net total, then paid
    // and balance. The amounts come ready from the caller; nothing is added up here.
    a4TradeBody(l, ctx, v.words,
                {{QStringLiteral("Additional Discount"), v.discount},
                 {QStringLiteral("Gross Total"), v.gTotal},
                 {QStringLiteral("Carriage & Freight"), v.carriage},
                 {QStringLiteral("Net Total"), v.netTotal},
                 {QStringLiteral("Amount Paid"), v.paid},
                 {QStringLiteral("Balance"), v.balance}});
    return l;
}

Document render(const AppContext& ctx, const Shown& shown, const Recordset& lines)
{
    return Renderer(layout(ctx, shown)).render(ReportData(lines));
}

// Passes this document's own type number, so the common preview can tell it from other documents.
void preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent)
{
    DocumentPrint::preview(ctx, DocType, layout(ctx, shown), lines, parent);
}

} // namespace PurchaseBillPrint
