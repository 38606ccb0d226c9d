#include "documents/purchases/PurchaseBillPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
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
    heading.termCaptions = {QStringLiteral("Terms of Payment"), QStringLiteral("Vendor Invoice No."),
                            QStringLiteral("Vendor Invoice Date"), QStringLiteral("Purchase Order No."),
                            QStringLiteral("Purchase Order Date")};
    heading.termValues = {v.terms, v.d1, v.d1Date, v.d2, v.d2Date};
    heading.stampTop = 2880; // over the party boxes
    heading.cancelled = v.cancelled;
    a4Header(l, ctx, QSize(2580, 1575), heading);

    l.detail.setHeight(285);
    a4LineColumns(l, 285);
    rule(l.pageHeader, 0, 4752, 10080);

    Section& f = l.reportFooter;
    f.setHeight(3453);
    a4LineSums(f, caption(ctx, QStringLiteral("Totals")));
    const struct
    {
        const char* word;
        const QString& box;
    } boxes[] = {
        {"Additional Discount", v.discount}, {"Gross Total", v.gTotal}, {"Carriage & Freight", v.carriage},
        {"Net Total", v.netTotal},           {"Amount Paid", v.paid},   {"Balance", v.balance}};
    QList<TotalRow> rows;
    for (const auto& b : boxes)
        rows << TotalRow{QLatin1String(b.word), Format::number(number(b.box), Format::Grid)};
    a4Totals(f, ctx, v.words, 4185, rows);
    return l;
}

Document render(const AppContext& ctx, const Shown& shown, const Recordset& lines)
{
    return Renderer(layout(ctx, shown)).render(ReportData(lines));
}

void preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent)
{
    DocumentPrint::preview(ctx, DocType, layout(ctx, shown), lines, parent);
}

} // namespace PurchaseBillPrint
