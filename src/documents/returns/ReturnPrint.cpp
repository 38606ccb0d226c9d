/*
 * Turns a return as its window shows it into an A4 note. The layout is built anew for each call
 * with the header and total texts already written into it, and the saved lines are joined to it
 * afterwards, either rendered to a document or handed to the preview. Both ways use the same
 * layout builder, so they start from the same page. The side chooses captions, title, margin and
 * reference rows, and nothing is kept between calls.
 */
#include "documents/returns/ReturnPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrint.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using namespace DocumentPrint;

namespace ReturnPrint {

namespace {

// Dates the boxes show (dd/MM/yyyy, or stored ISO text) print as dd-MM-yyyy; other text as it is.
QString printedDate(const QString& text)
{
    // No text fits both patterns, so their order does not matter: 03/02/2024 fits the first,
    // 2024-02-03 the second, and both print as 03-02-2024. An empty text fits neither and comes
    // back empty.
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(text.trimmed(), format);
        if (d.isValid())
            return d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return text;
}

} // namespace

Layout layout(const AppContext& ctx, const ReturnSide& side, const Shown& v)
{
    Layout l(side.sale ? QStringLiteral("SReturn") : QStringLiteral("PReturn"),
             side.sale ? QStringLiteral("Sale Return / Credit Note")
                       : QStringLiteral("Purchase Return / Debit Note"));
    l.page(10095, {side.sale ? 700 : 1000, 500, 300, 200});
    l.font = arial(8.25);

    // The remarks row under the boxes puts the column headings at 5040.
    constexpr int BandTop = 4896;
    // The header ends 564 below the band top (5460 - 4896), and the column headings at 5040 lie
    // inside that strip. A change of BandTop therefore needs this height looked at as well.
    l.pageHeader.setHeight(5460);
    A4Heading heading;
    heading.numberCaption = QStringLiteral("Serial No.");
    heading.dateCaption = QStringLiteral("Date");
    heading.title = side.sale ? QStringLiteral("CREDIT NOTE") : QStringLiteral("DEBIT NOTE");
    heading.docNo = v.docNo;
    heading.date = v.date;
    heading.partyCaption = side.sale ? QStringLiteral("From: M/s") : QStringLiteral("To: M/s");
    heading.partyName = v.partyName;
    heading.partyAddress = v.partyAddress;
    heading.partyTel = v.partyTel;
    if (side.sale) {
        // Captions and values are matched by position, so a row added to one list needs its
        // partner at the same place in the other.
        heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Sale Invoice No."),
                                QStringLiteral("Sale Invoice Date")};
        heading.termValues = {v.terms, v.d1, printedDate(v.d1Date)};
    } else {
        // Here d2 is the purchase and d1 the vendor's own invoice, so d2 comes first.
        heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Purchase No."),
                                QStringLiteral("Purchase Date"), QStringLiteral("Vendor Invoice No."),
                                QStringLiteral("Vendor Invoice Date")};
        heading.termValues = {v.terms, v.d2, printedDate(v.d2Date), v.d1, printedDate(v.d1Date)};
    }
    heading.stampTop = 2880; // over the party boxes
    heading.cancelled = v.cancelled;
    heading.description = v.desc;
    heading.bandTop = BandTop;
    a4Header(l, ctx, QSize(2580, 1575), heading);

    // The credit note calls the refund "Amount Paid", the debit note "Amount Received".
    a4TradeBody(l, ctx, v.words,
                {{QStringLiteral("Additional Discount"), v.discount},
                 {QStringLiteral("Gross Total"), v.gTotal},
                 {QStringLiteral("Carriage & Freight"), v.carriage},
                 {QStringLiteral("Net Total"), v.netTotal},
                 {side.sale ? QStringLiteral("Amount Paid") : QStringLiteral("Amount Received"), v.received},
                 {QStringLiteral("Balance"), v.balance}},
                BandTop);
    return l;
}

Document render(const AppContext& ctx, const ReturnSide& side, const Shown& shown, const Recordset& lines)
{
    return Renderer(layout(ctx, side, shown)).render(ReportData(lines));
}

void preview(AppContext& ctx, const ReturnSide& side, const Shown& shown, const Recordset& lines,
             QWidget* parent)
{
    // Qualified because the plain name would find this namespace's own preview, which takes other
    // arguments.
    DocumentPrint::preview(ctx, side.tranType, layout(ctx, side, shown), lines, parent);
}

} // namespace ReturnPrint
