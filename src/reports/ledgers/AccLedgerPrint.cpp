/*
 * Turns what the ledger window showed into a print layout and a spreadsheet. Both take the
 * heading, the balance brought forward and the closing figures from the Heading as text, so paper,
 * sheet and screen agree. The ledger lines come separately: the layout names the fields that the
 * rendered rows must have, and the sheet draws its rows through the reader it is given. The eight
 * columns stand in the same order in both.
 */
#include "reports/ledgers/AccLedgerPrint.h"

#include "documents/common/DocumentPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "reports/common/LedgerPeriod.h"
#include "reports/common/LedgerSheet.h"
#include "reports/ledgers/AccountLedger.h"
#include "shell/AppContext.h"

using namespace Print;

namespace AccLedgerPrint {

// Serves both outputs, the flag telling which spacing the title gets. With the period off, the
// title is dated by `today`, so the caller decides which day that is.
QString periodTitle(const Heading& h, const QDate& today, bool sheet)
{
    return LedgerPeriod{h.period, h.from, h.to}.title(today, sheet);
}

namespace {

// The window's texts read back as numbers for the thousands format; empty stays empty.
QString thousands(const QString& text)
{
    // A text that cannot be read as a number is passed through unchanged and not printed as zero;
    // "1234.5" becomes "1,234.50".
    const std::optional<double> v = Amount::read(text);
    return v ? Format::number(*v, QStringLiteral("#,##0.00")) : text;
}

} // namespace

Layout layout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    Layout l(QStringLiteral("AccLedger"), QStringLiteral("Accounts Ledgers"));
    // The right-hand parts are sized from this width, so the status column takes what is left:
    // 10815 - 9850 = 965.
    const int w = 10815;
    l.page(w, {500, 500, 300, 200});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(1150);
    l.reportHeader.label("CoName", {0, 0, w, 400}, ctx.BizName).font({"Arial", 14.25, Font::Bold}).center();
    const Font head2("Arial", 12, Font::Bold | Font::Italic);
    l.reportHeader.label("LedgerCode", {0, 420, 1400, 330}, h.code).font(head2);
    l.reportHeader.label("LedgerAcc", {1440, 420, w - 1440, 330}, h.name).font(head2);
    l.reportHeader.label("LedgerDate", {0, 780, w, 330}, periodTitle(h, today, false)).font(head2).center();

    // Columns: date, number, reference, description, debit, credit, balance, status.
    const int date = 0, tran = 900, ref = 1900, desc = 2950, debit = 6250, credit = 7450, bal = 8650,
              status = 9850;
    // Holds the caption band down to 285 and the brought-forward row from there to 545.
    l.pageHeader.setHeight(560);
    l.pageHeader.box({0, 0, w, 285}).named("Shape3").fill(DocumentPrint::HeadingGround);
    const Font cap("Arial", 9, Font::Bold | Font::Italic);
    l.pageHeader.label("Label7", {date, 0, 900, 285}, "Date").font({"Arial", 9, Font::Bold}).center();
    l.pageHeader.label("Label1", {tran, 0, 1000, 285}, "Tran. No.").font(cap).center();
    l.pageHeader.label("Label5", {ref, 0, 1050, 285}, "Ref. No.").font(cap).center();
    l.pageHeader.label("Label2", {desc, 0, 3300, 285}, "Description").font(cap);
    l.pageHeader.label("Lbl1", {debit, 0, 1150, 285}, "Debit " + ctx.CurrencySymbol).font(cap).right();
    l.pageHeader.label("Lbl2", {credit, 0, 1150, 285}, "Credit " + ctx.CurrencySymbol).font(cap).right();
    // One caption covers the balance and the status, 10815 - 8650 = 2165 units.
    l.pageHeader.label("Lbl3", {bal, 0, w - bal, 285}, "Balance " + ctx.CurrencySymbol).font(cap).right();
    // The balance brought forward is printed as captions here and not as a detail line, so the
    // sums in the report footer leave it out. Without one the texts are empty and the row stays
    // blank.
    l.pageHeader.label("Bal1", {desc, 285, 3300, 260}, h.bf1).font({"Arial", 8.25, Font::Italic});
    l.pageHeader.label("Bal2", {bal, 285, 1150, 260}, thousands(h.bf2))
        .font({"Arial", 8.25, Font::Bold})
        .right();
    l.pageHeader.label("Bal3", {status, 285, w - status, 260}, h.bf3)
        .font({"Arial", 8.25, Font::Bold})
        .center();

    l.detail.setHeight(250);
    l.detail.field("trandate", {date, 0, 900, 250}).formatted(Format::LineDate).center().named("Text7");
    l.detail.field("tranrefshort", {tran, 0, 1000, 250}).center().named("Text2");
    l.detail.field("d1", {ref, 0, 1050, 250}).center().named("Text8");
    l.detail.field("desc", {desc, 0, 3300, 250}).grow().named("Text1");
    l.detail.field("debit", {debit, 0, 1150, 250}).formatted(Format::Money).right().named("Text3");
    l.detail.field("credit", {credit, 0, 1150, 250}).formatted(Format::Money).right().named("Text5");
    l.detail.field("balance", {bal, 0, 1150, 250}).formatted(Format::Money).right().named("Text4");
    l.detail.field("status", {status, 0, w - status, 250}).center().named("Text6");

    const Font foot("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(400);
    DocumentPrint::rule(l.pageFooter, 0, 100, w).named("Line1");
    l.pageFooter.pageInfo("Label4", {0, 140, 2500, 240}, "Date %d").font(foot);
    l.pageFooter.pageInfo("Label3", {4000, 140, 2800, 240}, "Page  %p  of  %P").font(foot).center();
    l.pageFooter.label("PrintByLbl", {w - 4000, 140, 4000, 240}, "Printed By: " + ctx.UName)
        .font(foot)
        .right();

    l.reportFooter.setHeight(330).keep();
    l.reportFooter.box({0, 0, w, 300}).named("Shape2").fill(DocumentPrint::HeadingGround);
    const Font total("Arial", 9, Font::Bold);
    // Ends 60 units short of the debit column, at 6190, so the right-aligned caption does not
    // touch the figure.
    l.reportFooter.label("TtlLbl", {desc, 0, debit - desc - 60, 300}, "Totals  " + ctx.CurrencySymbol)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // The debit and credit totals are added up from the rendered rows, whereas the balance and
    // status beside them are the window's texts. The rows must therefore come from the same run as
    // the heading.
    l.reportFooter.sum("debit", {debit, 0, 1150, 300})
        .formatted(Format::Money)
        .font(total)
        .right()
        .named("Function1");
    l.reportFooter.sum("credit", {credit, 0, 1150, 300})
        .formatted(Format::Money)
        .font(total)
        .right()
        .named("Function2");
    // The window's figure already includes the opening balance, which the sums to its left do not;
    // it cannot be replaced by debit less credit once a balance is brought forward.
    l.reportFooter.label("Total1", {bal, 0, 1150, 300}, thousands(h.total1)).font(total).right();
    l.reportFooter.label("Total2", {status, 0, w - status, 300}, h.total2).font(total).center();
    return l;
}

XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 lines, const QDate& today)
{
    using Kind = XlsxExport::Kind;
    XlsxExport x;
    x.titles = {h.name, periodTitle(h, today, true)};
    // This order is binding: the brought-forward row, the field list and the totals below are all
    // matched to it by position, so a new column needs an entry in each.
    x.columns = {{"Date", 12, Kind::Date},          {"Tran No", 10, Kind::Text},
                 {"Reference No.", 12, Kind::Text}, {"Description", 50, Kind::Text},
                 {"Debit", 10, Kind::Money},        {"Credit", 10, Kind::Money},
                 {"Balance", 10, Kind::Money},      {"Status", 10, Kind::Text}};
    using F = AccountLedger::Field;
    // The brought-forward texts sit under Description, Balance and Status, the fourth, seventh and
    // eighth columns. The reader is moved in, so it must not be used again after this call.
    LedgerSheet::rows(
        x, {QVariant(), QVariant(), QVariant(), h.bf1, QVariant(), QVariant(), h.bf2, h.bf3}, std::move(read),
        {F::TranDate, F::TranRefShort, F::D1, F::Desc, F::Debit, F::Credit, F::Balance, F::Status}, lines);
    // A ledger without lines gets no totals row. The four blanks put the totals under Debit,
    // Credit, Balance and Status.
    if (h.hasLines)
        x.totals = {QVariant(), QVariant(), QVariant(), QVariant(), h.totalDr, h.totalCr, h.total1, h.total2};
    return x;
}

} // namespace AccLedgerPrint
