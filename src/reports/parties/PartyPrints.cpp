/*
 * Describes the printed balances and aging as layouts of controls at fixed positions, and renders
 * them with a set of rows. Both layouts set the page first, because the shared helpers for header,
 * footer and totals place things by the layout's width; then come the columns and last the report
 * totals. Some totals are summed from the rows while printing and the others arrive as text from
 * the caller, so text and rows have to belong to the same run.
 */
#include "reports/parties/PartyPrints.h"

#include "documents/common/DocumentPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using DocumentPrint::arial;
using DocumentPrint::BI;

namespace {

const Font HeadFont = arial(9, BI);
const Font FootFont = arial(8.25, Font::Italic);

// The aging's amount columns: the invoice amount, four buckets, the balance to the right edge.
constexpr int AmountWidth = 1600;
// The invoice amount starts at 5900 and is 1600 wide, so the buckets begin at 7500; four of 1350
// end at 12900, where the balance starts.
constexpr int BucketLeft = 7500;
constexpr int BucketWidth = 1350;
constexpr int BalanceLeft = BucketLeft + 4 * BucketWidth;

// Company name and title across the width, the date line under them when given.
void reportHeader(Layout& l, const AppContext& ctx, const QString& title, const QString& dateLine)
{
    Section& h = l.reportHeader;
    // This test and the one below ask for a null string, not an empty one: an empty date line that
    // is not null would still get its place and the taller header.
    h.setHeight(dateLine.isNull() ? 861 : 1230);
    h.label("CoName", {0, 0, l.width, 420}, ctx.BizName).font(arial(14.25, Font::Bold));
    h.label("ReportLabel", {0, 432, l.width, 375}, title).font(arial(12, BI)).grow();
    if (!dateLine.isNull())
        h.label("ReportDate", {0, 816, l.width, 375}, dateLine).font(arial(12, BI));
}

// A rule, then the print date, the page of pages and who printed.
void pageFooter(Layout& l, const AppContext& ctx)
{
    Section& f = l.pageFooter;
    f.setHeight(390);
    f.line(0, 100, l.width, 100);
    f.pageInfo("DateLbl", {0, 144, 2400, 240}, "Date %d").font(FootFont);
    // Half the width less half of 2400 centres the box: on a width of 10080 it runs from 3840 to
    // 6240, between the date ending at 2400 and the printed-by label starting at 6480.
    f.pageInfo("PageLbl", {l.width / 2 - 1200, 144, 2400, 240}, "Page  %p  of  %P").font(FootFont).center();
    f.label("PrintByLbl", {l.width - 3600, 144, 3600, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(FootFont)
        .right()
        .grow();
}

void greyBand(Section& s, int width, int height)
{
    s.box({0, 0, width, height}).named("Band").fill(DocumentPrint::HeadingGround);
}

// The report footer's grey band with "Totals  " and the currency right-aligned, ending at `right`.
Section& totalsFooter(Layout& l, const AppContext& ctx, const QString& labelName, int right)
{
    Section& f = l.reportFooter;
    f.setHeight(330);
    greyBand(f, l.width, 285);
    // With right at 3650 the label runs from 1100 to 3650, leaving 50 before the first total at
    // 3700. The section is returned so that the caller can add its totals to the same band.
    f.label(labelName, {right - 2550, 0, 2550, 285}, DocumentPrint::caption(ctx, QStringLiteral("Totals")))
        .font(HeadFont)
        .right();
    return f;
}

QString kindTitle(PartyBalances::Kind kind)
{
    switch (kind) {
    case PartyBalances::Kind::Customers:
        return QStringLiteral("Customers' Balances");
    case PartyBalances::Kind::Vendors:
        return QStringLiteral("Vendors' Balances");
    case PartyBalances::Kind::Cash:
        break;
    }
    return QStringLiteral("Cash & Banks Balances");
}

} // namespace

namespace PartyPrints {

Layout balanceLayout(const AppContext& ctx, PartyBalances::Kind kind, const BalanceHeading& h)
{
    // Indexed by the enum's value, so the order must stay Customers, Vendors, Cash.
    static const QString names[] = {QStringLiteral("AccBalRptCus"), QStringLiteral("AccBalRptSup"),
                                    QStringLiteral("AccBalRptCash")};
    const QString title = kindTitle(kind);
    Layout l(names[int(kind)], title);
    l.page(10080, {1000, 500, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4));
    l.font = arial(8.25);
    reportHeader(l, ctx, title,
                 QStringLiteral("From  ") + Format::date(h.from, Format::HeadingDate) +
                     QStringLiteral("  To  ") + Format::date(h.to, Format::HeadingDate));

    const QString nameHeading = kind == PartyBalances::Kind::Customers ? QStringLiteral("Customer Name")
                                : kind == PartyBalances::Kind::Vendors ? QStringLiteral("Vendor Name")
                                                                       : QStringLiteral("Account Name");
    using DocumentPrint::figure;
    using DocumentPrint::text;
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Left edge and width follow each other without gaps from 0 to 10080, the page width. 1900 and
    // 2080 are the width of an amount plus that of the side next to it: 1200 + 700 and 1280 + 800.
    QList<DocumentPrint::Column> cols{
        text("Acc Code", "acccode", 0, 1100, Qt::AlignLeft),
        text(nameHeading, "accname", 1100, 2600, Qt::AlignLeft),
        figure("Opening Balance", "obalance", 3700, 1200, 1900, Format::Money),
        text({}, "ostatus", 4900, 700, centre),
        figure("Debit", "debits", 5600, 1200, -1, Format::Money),
        figure("Credit", "credits", 6800, 1200, -1, Format::Money),
        figure("Closing Balance", "cbalance", 8000, 1280, 2080, Format::Money),
        text({}, "cstatus", 9280, 800, centre),
    };
    cols[0].grow = cols[1].grow = true;
    l.pageHeader.setHeight(330);
    greyBand(l.pageHeader, l.width, 285);
    l.detail.setHeight(255);
    // The two balances' headings stand over the amount and its side together.
    QList<DocumentPrint::Column> headed;
    for (const DocumentPrint::Column& c : cols)
        if (!c.heading.isEmpty())
            headed << c;
    // Also creates the detail fields of the headed columns, so only the two sides, which have no
    // heading, are left for the loop below to place.
    DocumentPrint::columns(l, l.pageHeader, 0, HeadFont, 255, headed);
    for (const DocumentPrint::Column& c : cols)
        if (c.heading.isEmpty()) {
            Control& f = l.detail.field(c.field, {c.left, 0, c.width, 255});
            f.align = c.align;
        }

    pageFooter(l, ctx);

    Section& f = totalsFooter(l, ctx, QStringLiteral("TtlLbl"), 3650);
    const Font sumFont = arial(9, Font::Bold);
    // The side of a balance stands in a field apart from its amount, so the finished text, side
    // included, is printed here. Debits and credits need no side and are summed from the rows.
    f.label("OBLbl", {3700, 0, 1900, 285}, h.openBalance).font(sumFont).right();
    f.sum("debits", {5600, 0, 1200, 285}).named("Function1").formatted(Format::Plain).font(sumFont).right();
    f.sum("credits", {6800, 0, 1200, 285}).named("Function2").formatted(Format::Plain).font(sumFont).right();
    f.label("CBLbl", {8000, 0, 2080, 285}, h.closeBalance).font(sumFont).right();
    return l;
}

Document renderBalances(const AppContext& ctx, PartyBalances::Kind kind, const BalanceHeading& h,
                        const Recordset& rows, const QDate& printDate)
{
    return Renderer(balanceLayout(ctx, kind, h)).printDate(printDate).render(ReportData(rows));
}

Layout agingLayout(const AppContext& ctx, Gap gap, const QStringList& bucketTotals)
{
    const bool ten = gap == Gap::Ten;
    const bool payables = ctx.SaleOrPurchase == 2;
    const QString title =
        payables ? QStringLiteral("Accounts Payables Aging") : QStringLiteral("Accounts Receivables Aging");
    Layout l(ten ? QStringLiteral("AgingReport10") : QStringLiteral("AgingReport30"), title);
    // The balance column takes what lies right of 12900, so it is 1509 wide with the ten-day gap
    // and 1500 with the thirty-day one.
    l.page(ten ? 14409 : 14400, {500, 500, 300, 300});
    l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    l.font = arial(8.25);
    // A null date line leaves the date out and gives the lower header.
    reportHeader(l, ctx, title, QString());

    // Headings, field names and bucketTotals are read with one index and must stay in step: with
    // the ten-day gap, index 1 is "11-20 Days", field 1120days, left edge 7500 + 1350 = 8850 and
    // total T2.
    const QStringList bucketHeads =
        ten ? QStringList{"0-10 Days", "11-20 Days", "21-30 Days", "Above 30 Days"}
            : QStringList{"0-30 Days", "31-60 Days", "61-90 Days", "Above 90 Days"};
    const QStringList bucketFields = ten ? QStringList{"010days", "1120days", "2130days", "above30days"}
                                         : QStringList{"030days", "3160days", "6190days", "above90days"};
    using DocumentPrint::figure;
    using DocumentPrint::text;
    const Qt::Alignment centre = Qt::AlignHCenter;
    QList<DocumentPrint::Column> cols{
        text("Party Name", "accname", 0, 2400, Qt::AlignLeft),
        text("Invoice No.", payables ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"), 2400, 1000,
             centre),
        text("Date", "trandate", 3400, 1000, centre),
        text("Due Date", "Duedate", 4400, 1000, centre),
        text("Days", "DaysPast", 5400, 500, centre),
        figure("Invoice Amount", "TrAmounts", 5900, AmountWidth, -1, Format::Money),
    };
    for (int i = 0; i < 4; ++i)
        cols << figure(bucketHeads[i], bucketFields[i], BucketLeft + BucketWidth * i, BucketWidth, -1,
                       Format::Money);
    cols << figure("Balance", "balamt", BalanceLeft, l.width - BalanceLeft, -1, Format::Money);
    for (int i = 0; i < 5; ++i)
        cols[i].grow = true;
    // Positions 2 and 3 are the date and the due date; a column put in before them would shift
    // these indexes and the range of the loop above.
    cols[2].format = cols[3].format = Format::VoucherDate;
    // One name per column in order: six leading columns, four buckets and the balance make eleven.
    // The loop below names the controls by position, so it has to follow columns(), and a new
    // column needs a new name here.
    static const char* const fieldNames[] = {"Text1", "Text2", "Text3", "Text11", "Text10", "Text9",
                                             "Text8", "Text7", "Text6", "Text5",  "Text4"};

    l.pageHeader.setHeight(330);
    greyBand(l.pageHeader, l.width, 285);
    l.detail.setHeight(255);
    DocumentPrint::columns(l, l.pageHeader, 0, HeadFont, 255, cols);
    for (int i = 0; i < int(l.detail.controls.size()); ++i)
        l.detail.controls[i].name = QLatin1String(fieldNames[i]);

    pageFooter(l, ctx);

    // 5850 leaves 50 before the invoice total at 5900. That total and the balance are summed from
    // the rows, while the buckets come from the caller's texts; value(i) yields an empty text
    // where that list is shorter than four.
    Section& f = totalsFooter(l, ctx, QStringLiteral("TLbl"), 5850);
    const Font sumFont = arial(9, Font::Bold);
    f.sum("TrAmounts", {5900, 0, AmountWidth, 285})
        .named("Function6")
        .formatted(Format::Money)
        .font(sumFont)
        .right();
    // The bucket totals as the window's boxes hold them, with thousands separators.
    for (int i = 0; i < 4; ++i)
        f.label(QStringLiteral("T%1").arg(i + 1), {BucketLeft + BucketWidth * i, 0, BucketWidth, 285},
                Format::number(Amount::value(bucketTotals.value(i)), Format::Grid))
            .font(sumFont)
            .right();
    f.sum("balamt", {BalanceLeft, 0, l.width - BalanceLeft, 285})
        .named("Function2")
        .formatted(Format::Money)
        .font(sumFont)
        .right();
    return l;
}

// The rows need the field names of the chosen gap, for instance 010days with Ten and 030days with
// Thirty.
Document renderAging(const AppContext& ctx, Gap gap, const QStringList& bucketTotals, const ReportData& rows,
                     const QDate& printDate)
{
    return Renderer(agingLayout(ctx, gap, bucketTotals)).printDate(printDate).render(rows);
}

} // namespace PartyPrints
