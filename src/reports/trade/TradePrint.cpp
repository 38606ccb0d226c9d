/*
 * Builds the prints and sheets of the trade summary and the trade register. The layouts group by
 * TranType, and the rows come as one flat stream in which each type is opened by a row holding
 * only its type and title. That stream is read from the query a page at a time as the print asks
 * for it, after a count made up front. The sheets are fed by a reader from the caller, whose rows
 * are cut down to the wanted fields one by one.
 */
#include "reports/trade/TradePrint.h"

#include "print/Format.h"
#include "reports/trade/TradeRegister.h"
#include "reports/trade/TradeSummary.h"
#include "shell/AppContext.h"

#include <memory>

using namespace Print;

namespace {

constexpr int BI = Font::Bold | Font::Italic;

Font arial(double size, int style = Font::Plain)
{
    return Font(QStringLiteral("Arial"), size, style);
}

// The page of the wide layouts turns to landscape.
constexpr int LandscapeFrom = 12960;

void reportHeader(Layout& l, const AppContext& ctx, const QString& title, const QString& period)
{
    Section& h = l.reportHeader;
    h.setHeight(1155);
    // Depends on the width, so the callers set the page first. The summary at 12975 gets titles
    // 12960 wide, the register at 10803 gets 10800.
    const int w = l.width >= LandscapeFrom ? 12960 : 10800;
    h.label("CoName", {0, 0, w, 435}, ctx.BizName).font(arial(14.25, Font::Bold));
    h.label("ReportLabel", {0, 432, w, 285}, title).font(arial(12, BI)).grow();
    h.label("ReportDate", {0, 720, w, 300}, period).font(arial(12, BI));
}

void pageFooter(Layout& l, const AppContext& ctx, int pageLeft, int byLeft, int byWidth)
{
    const Font foot = arial(8.25, Font::Italic);
    Section& f = l.pageFooter;
    f.setHeight(390);
    // The rule ends where the "Printed By" box does: 8640 + 4305 = 12945 on the summary, 6480 +
    // 4320 = 10800 on the register.
    f.line(0, 144, byLeft + byWidth, 144);
    f.pageInfo("DateLbl", {0, 144, 1725, 240}, "Date %d").font(foot);
    f.pageInfo("PageLbl", {pageLeft, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
    f.label("PrintByLbl", {byLeft, 144, byWidth, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(foot)
        .right()
        .grow();
}

// A type's group opens on a grey bar with the type's title.
Section& typeHeader(Group& g, int width, const char* bar)
{
    Section& gh = g.header;
    gh.setHeight(1005).keep();
    gh.box({0, 144, width, 285}).named(bar).fill(BandGrey);
    gh.field("TypeName", {144, 144, width - 144, 285}).named("Text5").font(arial(12, BI)).grow();
    return gh;
}

// The report ends on a grey bar with the net total's caption; the sums go on it.
Section& netTotalBand(Layout& l, const AppContext& ctx, int height, int width, const char* bar,
                      const QRect& caption, double captionSize)
{
    Section& rf = l.reportFooter;
    rf.setHeight(height).keep();
    rf.box({0, 144, width, 285}).named(bar).fill(BandGrey);
    rf.label("TLbl", caption, QStringLiteral("Net Total  ") + ctx.CurrencySymbol)
        .font(arial(captionSize, BI))
        .right();
    return rf;
}

// A money column of the summary: its control's name, its column and where it stands.
struct Num
{
    const char* name;
    const char* column;
    int left, width;
};

// Bold money sums on a band, each over `scope`.
void boldSums(Section& s, int top, std::initializer_list<Num> sums, Scope scope)
{
    for (const Num& n : sums)
        s.sum(n.column, {n.left, top, n.width, 285})
            .named(n.name)
            .font(arial(9, Font::Bold))
            .right()
            .formatted(Format::Money)
            .over(scope);
}

// Tests the width that page() was given and so is called after it: the summary at 12975 turns to
// landscape, the register at 10803 keeps the layout's own paper setting.
void orientation(Layout& l)
{
    if (l.width >= LandscapeFrom)
        l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
}

// The rows of one type after another, each type opened by a row with only its type and title.
ReportData byType(const QStringList& columns, const QList<int>& types, int count,
                  std::function<QList<QVariantList>(int type, const QVariantList* after)> page,
                  std::function<QVariantList(int type, const QVariantList& row)> pick)
{
    // Makes a new reader with a state of its own at each call, so that every pass over the rows
    // begins at the first type. Types and callbacks are captured by value because the reading
    // happens after byType() has returned.
    auto start = [types, page, pick]() -> ReportData::Reader {
        struct State
        {
            // Together with `next` this is the reader's whole position. `more` says that the last
            // page had rows, so another may follow; it turns false only on an empty page.
            int type = -1; // index into types; -1 before the first
            QList<QVariantList> rows;
            qsizetype next = 0;
            bool more = false;
        };
        // Held through a shared pointer so that copies of the reader move one common position, and
        // so that the lambda can change it without being mutable.
        auto s = std::make_shared<State>();
        return [s, types, page, pick](QVariantList& out) {
            // Each call gives one row. With 3000 rows of the first type and pages of 2000, the
            // calls give its title row, then 2000 rows, then 1000; a third read comes back empty,
            // and the loop goes on to the second type's title row within the same call.
            for (;;) {
                if (s->next < s->rows.size()) {
                    out = pick(types.at(s->type), s->rows.at(s->next++));
                    return true;
                }
                if (s->type >= 0 && s->more) {
                    // `more` is set only after a page with rows, so last() has one to return. It
                    // is copied because the list it comes from is about to be replaced, and the
                    // query needs it as the place to go on from.
                    const QVariantList last = s->rows.last();
                    s->rows = page(types.at(s->type), &last);
                    s->next = 0;
                    s->more = !s->rows.isEmpty();
                    continue;
                }
                // The first call takes the index from -1 to 0. Past the last type the rows are
                // empty and `more` is false, so a further call ends here again.
                if (++s->type >= types.size())
                    return false;
                s->rows = page(types.at(s->type), nullptr);
                s->next = 0;
                s->more = !s->rows.isEmpty();
                // The title row comes out even if the type has no rows, so both types appear in
                // the print. The empty list makes pick() leave all columns after the title null.
                out = pick(types.at(s->type), {});
                return true;
            }
        };
    };
    return ReportData(columns, count, start);
}

// Rows read per query. It bounds what the reader holds in memory at one time; the rows printed are
// the same whatever the value.
constexpr int PrintPage = 2000;

// Every row of the query's side by type: the type and its title, then `columns` from the third
// on as the query's fields name them; `rows` the rows the filter keeps.
template <class Query>
ReportData typeRows(const QStringList& columns, const Query& query, const TradeFilter& filter, qint64 rows)
{
    // Starts at the third column because the type and its title are made up in the row callback
    // below, not read from the query.
    QList<int> at;
    for (int c = 2; c < columns.size(); ++c)
        at << Query::fields().indexOf(columns.at(c));
    const TradeSql::Sides types = TradeSql::types(query.side());
    // The count is the filter's rows plus one title row for each of the two types: 120 invoices
    // and 5 returns make 127. Query and filter are copied into the callback, which runs later, but
    // the copied query still refers to the same Database, which must outlive the rows.
    return byType(
        columns, {types.main, types.returned}, int(2 + rows),
        [query, filter](int type, const QVariantList* after) {
            return query.typePage(filter, type, after, PrintPage);
        },
        [at](int type, const QVariantList& row) {
            QVariantList out{type, TradePrint::typeName(type)};
            for (const int i : at)
                out << (row.isEmpty() ? QVariant() : row.value(i));
            return out;
        });
}

// A sheet's rows: the `names` of the rows `read` gives, in that order; under the last columns the
// first `totalCount` of `totals`.
void fillSheet(XlsxExport& x, const QStringList& fields, const QStringList& names, TradePrint::Reader read,
               qint64 rows, const QStringList& totals, int totalCount)
{
    // Positions in the reader's rows, in the order of the sheet's columns; `names` must therefore
    // follow x.columns. An unknown name gives -1 and so a blank cell.
    QList<int> at;
    for (const QString& f : names)
        at << int(fields.indexOf(f));
    // Passes rows through one at a time, so a long report is never gathered here as a whole. `out`
    // is left untouched when the reader has come to its end.
    x.source = [read, at](QVariantList& out) {
        QVariantList row;
        if (!read(row))
            return false;
        out.clear();
        for (const int i : at)
            out << row.value(i);
        return true;
    };
    // The reader cannot say beforehand how many rows it will give, so the caller's count is passed
    // on, and it also decides whether there are totals at all.
    x.sourceRows = rows;
    if (rows > 0) {
        x.totals.clear();
        // Blanks push the totals to the right: the summary has 8 columns and 5 totals, so 3 blanks
        // come first; the register has 10 and 3, so 7 do. A text missing from `totals` becomes an
        // empty one.
        for (qsizetype i = 0; i < x.columns.size() - totalCount; ++i)
            x.totals << QVariant();
        for (int i = 0; i < totalCount; ++i)
            x.totals << totals.value(i);
    }
}

} // namespace

namespace TradePrint {

// One line per document, grouped by type. The page is set before orientation() and reportHeader(),
// as both read its width.
Layout summaryLayout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    const QString title = sale ? QStringLiteral("Sale Report") : QStringLiteral("Purchase Report");
    Layout l(QStringLiteral("SalePurch"), title);
    l.page(12975, {1440, 1000, 300, 300});
    orientation(l);
    l.font = arial(8.25);
    reportHeader(l, ctx, title, periodLine(h, today));
    const QString money = Format::Money;

    Group& g = l.groupBy(QStringLiteral("TranType"));
    // The row that opens a type has no TranNo, which marks it as there for the group's heading and
    // not as a document to print. summaryRows() must keep TranNo among its columns for this to
    // work.
    g.headingOnlyWhenNull = QStringLiteral("TranNo");
    Section& gh = typeHeader(g, 12960, "Shape2");
    const Font caption = arial(8.25, Font::Italic);
    struct Head
    {
        const char* name;
        const char* text;
        int left, width;
        Qt::Alignment align;
    };
    for (const Head& c : {Head{"Doc", "Invoice No.", 0, 1152, Qt::AlignHCenter},
                          Head{"Label1", "Date", 1152, 1008, Qt::AlignHCenter},
                          Head{"Label2", "Party Name", 2160, 2880, Qt::AlignLeft},
                          Head{"Label8", "Quantity", 5040, 1005, Qt::AlignRight},
                          Head{"Label10", "Bonus", 6048, 999, Qt::AlignRight},
                          Head{"Label9", "Gross Amount", 6912, 1575, Qt::AlignRight},
                          Head{"Label6", "Discount", 8496, 1302, Qt::AlignRight},
                          Head{"Label3", "Carriage / Freight", 9792, 1590, Qt::AlignRight},
                          Head{"Lbl6", "Net Amount", 11376, 1584, Qt::AlignRight}}) {
        Control& c2 = gh.label(c.name, {c.left, 576, c.width, 285}, c.text).font(caption);
        c2.align = c.align;
    }

    Section& d = l.detail;
    d.setHeight(290);
    const Font line = arial(9);
    // Both number fields are placed on the same spot, and just one is made visible. The two
    // visible flags must stay opposite, or the numbers would print over each other or not at all.
    Control& ref = d.field("TranRefShort", {0, 0, 1155, 285}).named("Text1").font(line).center();
    Control& d1 = d.field("D1", {0, 0, 1155, 285}).named("Text10").font(line).center();
    // One number column or the other, by the side printed.
    ref.visible = sale;
    d1.visible = !sale;
    d.field("TranDate", {1152, 0, 1008, 285}).named("Text2").font(line).center().formatted(Format::LineDate);
    d.field("Text1", {2160, 0, 2880, 285}).named("Text4").font(line).grow();
    for (const Num& n : {Num{"Text8", "TotCrtn", 5040, 1005}, Num{"Text11", "TotBonus", 6048, 1005},
                         Num{"Text9", "TrGross", 7056, 1431}, Num{"Text6", "Discount", 8496, 1302},
                         Num{"Text3", "Carriage", 9792, 1578}, Num{"Text12", "TrAmount", 11376, 1584}})
        d.field(n.column, {n.left, 0, n.width, 285}).named(n.name).font(line).right().formatted(money);

    // Each type's documents as they stand; the net total sets returns against the rest.
    Section& gf = g.footer;
    gf.setHeight(401);
    gf.field("TypeName", {576, 0, 2304, 285}).named("Text7").font(arial(9, BI)).right().grow();
    // Wide enough for the caption with the currency on one line.
    gf.label("Label4", {2880, 0, 2028, 285}, QStringLiteral("-- Gross Total  ") + ctx.CurrencySymbol)
        .font(arial(9, BI))
        .right();
    // The sums reuse the columns, left edges and widths of the detail fields, so each stands under
    // its own figures.
    boldSums(gf, 0,
             {{"Function8", "TotCrtn", 5040, 1005},
              {"Function9", "TotBonus", 6048, 1005},
              {"Function5", "TrGross", 7056, 1431},
              {"Function3", "Discount", 8496, 1302},
              {"Function2", "Carriage", 9792, 1578},
              {"Function1", "TrAmount", 11376, 1584}},
             Scope::Section);

    pageFooter(l, ctx, 5472, 8640, 4305);

    Section& rf = netTotalBand(l, ctx, 435, 12960, "Shape3", {2016, 144, 2880, 285}, 9);
    // Money here comes from the signed Tot... columns: invoices of 900 and returns of 150 leave
    // 900 and 150 in the group feet and 750 in this band. Quantity and bonus read the same columns
    // in both places.
    boldSums(rf, 144,
             {{"Function11", "TotCrtn", 5040, 1008},
              {"Function12", "TotBonus", 6048, 999},
              {"Function10", "TotGross", 7056, 1416},
              {"Function4", "TotDiscount", 8496, 1272},
              {"Function7", "TotCarriage", 9792, 1569},
              {"Function6", "TotAmount", 11376, 1584}},
             Scope::Report);
    return l;
}

// One line per item of a document, grouped by type as in the summary but on a narrower, upright
// page. It sets up its page in the same order, for the same reason.
Layout registerLayout(const AppContext& ctx, const Heading& h, const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    Layout l(QStringLiteral("SalePurchDetail"),
             sale ? QStringLiteral("Sale Report") : QStringLiteral("Purchase Report"));
    l.page(10803, {500, 300, 300, 300});
    orientation(l);
    l.font = arial(8.25);
    reportHeader(l, ctx,
                 sale ? QStringLiteral("Sale Report Detail") : QStringLiteral("Purchase Report Detail"),
                 periodLine(h, today));
    l.pageHeader.setHeight(5);

    Group& g = l.groupBy(QStringLiteral("TranType"));
    // FlowId plays the part TranNo has in the summary: it is null in the row that opens a type, so
    // that row gives the heading and no line.
    g.headingOnlyWhenNull = QStringLiteral("FlowId");
    Section& gh = typeHeader(g, 10800, "Shape4");
    struct Head
    {
        const char* name;
        const char* text;
        int left, width;
        Qt::Alignment align;
        bool grey;
    };
    for (const Head& c : {Head{"Label21", "Invoice No.", 0, 1008, Qt::AlignHCenter, false},
                          Head{"Label14", "Date", 1008, 870, Qt::AlignHCenter, false},
                          Head{"Label15", "Party Name", 1872, 2592, Qt::AlignLeft, false},
                          Head{"Label16", "Item Description", 4464, 2595, Qt::AlignLeft, false},
                          Head{"Label1", "Qty", 7056, 735, Qt::AlignHCenter, true},
                          Head{"Label18", "Bonus", 7776, 735, Qt::AlignHCenter, true},
                          Head{"Lbl5", "Rate", 8496, 1005, Qt::AlignRight, true},
                          Head{"Lbl1", "Amount", 9504, 1293, Qt::AlignRight, true}}) {
        Control& k = gh.label(c.name, {c.left, 576, c.width, 285}, c.text).font(arial(8.25, BI));
        k.align = c.align;
        if (c.grey)
            k.fill(BandGrey);
    }

    Section& d = l.detail;
    d.setHeight(285);
    // As in the summary, two number fields share one place and the side decides which is shown:
    // DocNo for sales, D1 for purchases.
    Control& doc = d.field("DocNo", {0, 0, 1005, 285}).named("Text1").center();
    Control& d1 = d.field("D1", {0, 0, 1005, 285}).named("Text6").center();
    doc.visible = sale;
    d1.visible = !sale;
    d.field("TranDate", {1008, 0, 870, 285}).named("Text2").center().formatted(Format::LineDate);
    d.field("Text1", {1872, 0, 2448, 285}).named("Text4").grow();
    d.field("ItemName", {4464, 0, 2595, 285}).named("Text18").grow();
    d.field("TotCrtn", {7056, 0, 735, 285}).named("Text3").center().formatted(Format::TwoPlaces);
    d.field("TotBonus", {7776, 0, 735, 285}).named("Text29").center().formatted(Format::TwoPlaces);
    d.field("Rate", {8496, 0, 1005, 285}).named("Text30").right().formatted(Format::Money);
    d.field("ItemValue", {9504, 0, 1293, 285}).named("Text31").right().formatted(Format::Whole);

    Section& gf = g.footer;
    gf.setHeight(573);
    gf.box({0, 144, 10800, 285}).named("Shape3").fill(BandGrey);
    gf.field("TypeName", {2880, 144, 4035, 285}).named("Text14").font(arial(8.25, BI)).right().grow();
    gf.label("Label11", {7200, 144, 1725, 285}, QStringLiteral("-- Gross Total  ") + ctx.CurrencySymbol)
        .font(arial(8.25, BI))
        .right();
    // Adds up the same column as the Amount lines above, without regard to the other type. Its
    // right edge, 9504 + 1299 = 10803, is also that of the net total below.
    gf.sum("ItemValue", {9504, 144, 1299, 285}).named("Function3").right().formatted(Format::Money);

    pageFooter(l, ctx, 4032, 6480, 4320);

    // The band sums TotInAmt where the group feet sum ItemValue, so its figure need not be the
    // first foot less the second.
    Section& rf = netTotalBand(l, ctx, 432, 10800, "Shape1", {6192, 144, 2730, 285}, 9.75);
    // The lines' signed net values: returns taken from the rest.
    rf.sum("TotInAmt", {9360, 144, 1443, 285})
        .named("Function8")
        .font(arial(8.25, Font::Bold))
        .right()
        .formatted(Format::Money)
        .over(Scope::Report);
    return l;
}

// Counts the documents at once and leaves the rows to be read while printing. TranType and
// TypeName must stay the first two columns, since typeRows() fills those itself; the others are
// found by name among the query's fields.
ReportData summaryRows(const TradeSummary& query, const TradeFilter& filter)
{
    const QStringList columns{"TranType", "TypeName", "TranNo",      "TranRefShort", "D1",       "TranDate",
                              "Text1",    "TotCrtn",  "TotBonus",    "TrGross",      "Discount", "Carriage",
                              "TrAmount", "TotGross", "TotDiscount", "TotCarriage",  "TotAmount"};
    const TradeSummary::Totals counted = query.totals(filter, false);
    return typeRows(columns, query, filter, counted.mainDocuments + counted.returnDocuments);
}

ReportData registerRows(const TradeRegister& query, const TradeFilter& filter)
{
    const QStringList columns{"TranType", "TypeName", "FlowId",   "DocNo", "D1",        "TranDate", "Text1",
                              "ItemName", "TotCrtn",  "TotBonus", "Rate",  "ItemValue", "TotInAmt"};
    // Lines are counted, not documents, because each item line is a row of the register; a count
    // of documents would fall short of the rows that follow.
    const TradeRegister::Totals counted = query.totals(filter, false);
    return typeRows(columns, query, filter, counted.mainLines + counted.returnLines);
}

XlsxExport summarySheet(const Heading& h, Reader read, qint64 rows, const QStringList& totals,
                        const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    XlsxExport x;
    x.titles = {sale ? QStringLiteral("SALE REPORT") : QStringLiteral("PURCHASE REPORT"),
                periodLine(h, today)};
    using K = XlsxExport::Kind;
    x.columns = {{"Invoice No", 15, K::Text},   {"Date", 10, K::Date},      {"Party Name", 30, K::Text},
                 {"Gross Total", 15, K::Money}, {"Discount", 15, K::Money}, {"Total", 15, K::Money},
                 {"Carriage", 15, K::Money},    {"Net Total", 15, K::Money}};
    // The last five names are the money columns from Gross Total to Net Total, and the five texts
    // in `totals` must come in that order. The first name depends on the side, as the number field
    // does in the print.
    fillSheet(x, TradeSummary::fields(),
              {sale ? "TranRefShort" : "D1", "TranDate", "Text1", "TotGross", "TotDiscount", "TotExTax",
               "TotCarriage", "TotAmount"},
              read, rows, totals, 5);
    return x;
}

XlsxExport registerSheet(const Heading& h, Reader read, qint64 rows, const QStringList& totals,
                         const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    XlsxExport x;
    x.titles = {sale ? QStringLiteral("REGISTER OF SUPPLIES AND SALES")
                     : QStringLiteral("REGISTER OF PURCHASES"),
                periodLine(h, today)};
    using K = XlsxExport::Kind;
    x.columns = {{"Date", 12, K::Date},       {"Invoice No", 10, K::Text},
                 {"Party Name", 30, K::Text}, {"Item Description", 35, K::Text},
                 {"Quantity", 10, K::Number}, {"Unit", 6, K::Text},
                 {"Rate", 10, K::Money},      {"Gross Amount", 15, K::Money},
                 {"Discount", 15, K::Money},  {"Net Amount", 15, K::Money}};
    // Only the last three columns get totals: gross, discount and net. Quantity and rate stay
    // blank below, so a column added at the right end would shift the totals under the wrong
    // headings.
    fillSheet(x, TradeRegister::fields(),
              {"TranDate", sale ? "DocNo" : "D1", "Text1", "ItemName", "TotQty", "Unit", "Rate", "TotExAmt",
               "TotDiscount", "TotInAmt"},
              read, rows, totals, 3);
    return x;
}

} // namespace TradePrint
