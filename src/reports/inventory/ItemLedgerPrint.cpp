/*
 * Makes the bin card and the spreadsheet of an item ledger from the captions of one run. The card
 * is a set of bands whose detail fields are bound by name to the rows handed to the preview. The
 * sheet instead pulls its rows through a callback and picks the values by their ItemLedger field
 * position. Neither queries the database, so both repeat what the window showed.
 */
#include "reports/inventory/ItemLedgerPrint.h"

#include "documents/common/DocumentPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "reports/common/LedgerPeriod.h"
#include "reports/common/LedgerSheet.h"
#include "reports/inventory/ItemLedger.h"
#include "shell/AppContext.h"

using namespace Print;

namespace ItemLedgerPrint {

QString periodTitle(const Heading& h, bool sheet)
{
    return LedgerPeriod{h.period, h.from, h.to}.title(h.periodEnd, sheet);
}

namespace {

// The window's texts read back as numbers for the print's format; empty stays empty.
QString reformatted(const QString& text, const QString& pattern)
{
    // Text that yields no number is returned unchanged instead of being printed as 0.
    const std::optional<double> v = Amount::read(text);
    return v ? Format::number(*v, pattern) : text;
}

} // namespace

Layout layout(const AppContext& ctx, const Heading& h)
{
    Layout l(QStringLiteral("StockBinRpt"), QStringLiteral("Inventory Ledgers"));
    const int w = 10080;
    l.page(10086, {1000, 500, 300, 200});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(1440);
    l.reportHeader.label("CoName", {0, 0, w, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    const Font head2("Arial", 12, Font::Bold | Font::Italic);
    l.reportHeader.label("BinItem", {0, 432, w, 288}, h.code + QStringLiteral("   ") + h.name).font(head2);
    l.reportHeader.label("BinDate", {0, 720, w, 288}, periodTitle(h, false)).font(head2);
    l.reportHeader
        .label("LocLbl", {0, 1152, w, 285},
               h.location ? QStringLiteral("Inventory Location: ") + h.locationName
                          : QStringLiteral("All Inventory Locations"))
        .font({"Arial", 9.75, Font::Bold | Font::Italic});

    // Left edges of the columns, shared by the headings, lines and totals to keep them aligned.
    // Widths are written out at each use: the party field starts at 2304 and is 2880 wide, ending
    // at 5184 where the quantity in begins.
    const int date = 0, tran = 1152, party = 2304, in = 5184, out = 6624, bal = 8064, unit = 9504;
    const QColor grey(128, 128, 128);
    // Tall enough for two rows: the headings at 0 and the brought-forward line at 288, 285 high,
    // which together make 573.
    l.pageHeader.setHeight(573);
    l.pageHeader.box({0, 0, w, 285}).named("Shape1").fill(DocumentPrint::HeadingGround).border(grey);
    const Font cap("Arial", 9, Font::Bold | Font::Italic);
    l.pageHeader.label("Label1", {date, 0, 1152, 285}, "Date").font(cap).center();
    l.pageHeader.label("Label2", {tran, 0, 1152, 285}, "Tran. No.").font(cap).center();
    l.pageHeader.label("Label3", {2448, 0, 2025, 285}, "Party Name").font(cap);
    l.pageHeader.label("Label4", {in, 0, 1446, 285}, "Qty In").font(cap).right();
    l.pageHeader.label("Label5", {out, 0, 1446, 285}, "Qty Out").font(cap).right();
    l.pageHeader.label("Label6", {bal, 0, 1440, 285}, "Balance").font(cap).right();
    l.pageHeader.label("Label7", {unit, 0, 570, 285}, "Unit").font(cap).center();
    const Font second("Arial", 9, Font::Italic);
    // Both texts are empty when nothing was brought forward, which leaves this row blank without
    // changing the band's height.
    l.pageHeader.label("Bal1", {2304, 288, 4320, 285}, h.bf1).font(second).right();
    l.pageHeader.label("Bal2", {bal, 288, 1440, 285}, reformatted(h.bf2, Format::Grid)).font(second).right();

    l.detail.setHeight(288);
    const Font line("Arial", 9);
    // The names are those of the columns InventoryLedgers::print() passes on, in lower case.
    l.detail.field("trandate", {date, 0, 1152, 288}).formatted(Format::LineDate).center().font(line);
    l.detail.field("tranrefshort", {tran, 0, 1152, 288}).center().font(line);
    l.detail.field("text1", {party, 0, 2880, 288}).grow().font(line);
    l.detail.field("stockin", {in, 0, 1446, 288}).formatted(Format::Plain).right().font(line);
    l.detail.field("stockout", {out, 0, 1446, 288}).formatted(Format::Plain).right().font(line);
    l.detail.field("balance", {bal, 0, 1440, 288}).formatted(Format::Plain).right().font(line);
    l.detail.field("unit", {unit, 0, 570, 288}).center().font(line);

    const Font foot("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(384);
    l.pageFooter.line(0, 144, w, 144).named("Line1").fore(grey);
    l.pageFooter.pageInfo("Label8", {0, 144, 1725, 240}, "Date %d").font(foot);
    l.pageFooter.pageInfo("Label9", {4176, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    l.pageFooter.label("PrintByLbl", {6480, 144, 3600, 240}, "Printed By: " + ctx.UName)
        .font(foot)
        .right()
        .grow();

    l.reportFooter.setHeight(435).keep();
    l.reportFooter.box({0, 144, w, 285}).named("Shape2").fill(DocumentPrint::HeadingGround).border(grey);
    const Font total("Arial", 9, Font::Bold);
    l.reportFooter.label("Label10", {3456, 144, 1575, 285}, "Totals")
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // Quantities in and out are added up from the printed rows, not taken from the window's totals
    // boxes.
    l.reportFooter.sum("stockin", {in, 144, 1437, 285})
        .formatted(Format::Thousands + ".00")
        .font(total)
        .right()
        .named("SumIn");
    l.reportFooter.sum("stockout", {out, 144, 1443, 285})
        .formatted(Format::Thousands + ".00")
        .font(total)
        .right()
        .named("SumOut");
    // The closing balance cannot be summed like its neighbours, because the column above holds
    // running balances. It is the window's own figure, opening plus in less out.
    l.reportFooter.label("Total1", {bal, 144, 1440, 285}, reformatted(h.balance, Format::Grid))
        .font(total)
        .right();
    return l;
}

XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 lines)
{
    using Kind = XlsxExport::Kind;
    XlsxExport x;
    x.titles = {h.name, periodTitle(h, true)};
    // Quantities as the grid shows them: at the cent, two decimals, whatever a running sum's tail.
    const QString qty = Format::Plain;
    x.columns = {{"Date", 12, Kind::Date},
                 {"Tran No", 10, Kind::Text},
                 {"Party Name", 30, Kind::Text},
                 {"Location", 20, Kind::Text},
                 {"Quantity In", 12, Kind::Money, qty},
                 {"Quantity Out", 12, Kind::Money, qty},
                 {"Unit", 12, Kind::Text},
                 {"Rate", 12, Kind::Money},
                 {"Gross Amount", 12, Kind::Money},
                 {"Discount", 12, Kind::Money},
                 {"Net Amount", 12, Kind::Money},
                 {"Balance Quantity", 12, Kind::Money, qty}};
    // One cell for each of the 12 columns, counted from zero: the caption goes under Location (3)
    // and the amount under Balance Quantity (11). Inserting a column shifts these positions and
    // those of the totals below.
    QVariantList broughtForward(12);
    broughtForward[3] = h.bf1;
    broughtForward[11] = h.bf2;
    using F = ItemLedger::Field;
    // The field list follows the order of x.columns, not that of the ledger row: Unit is seventh
    // here but ninth in the row. A mismatch would put values under the wrong heading.
    LedgerSheet::rows(x, broughtForward, std::move(read),
                      {F::TranDate, F::TranRefShort, F::Text1, F::LocationName, F::StockIn, F::StockOut,
                       F::Unit, F::Rate, F::GrossAmt, F::DiscAmt, F::ItemValue, F::Balance},
                      lines);
    // A ledger without lines gets no totals row, though its brought-forward row is still passed
    // on.
    if (h.hasLines) {
        x.totals = QVariantList(12);
        x.totals[4] = h.totalIn;
        x.totals[5] = h.totalOut;
        x.totals[11] = h.balance;
    }
    return x;
}

} // namespace ItemLedgerPrint
