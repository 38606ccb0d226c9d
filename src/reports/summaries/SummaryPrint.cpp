/*
 * Builds the printed layouts, the nested rows under them and the spreadsheet sheets of the party
 * and item summaries. Layouts and rows are made apart and meet by name, so partyLayout() must
 * agree with partyRows() on "Details", and itemLayout() with itemRows() on "level2" and "level3".
 * Small tables of control names, columns and positions drive the helpers that place fields, sums
 * and captions. The sheets go another way: the rows handed in are cut down to the wanted columns
 * by field name, with the texts of the totals boxes set beneath.
 */
#include "reports/summaries/SummaryPrint.h"

#include "data/Database.h"
#include "print/Format.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

constexpr int BI = Font::Bold | Font::Italic;
// A layout this wide or wider is printed across the page.
constexpr int LandscapeFrom = 12960;

Font arial(double size, int style = Font::Plain)
{
    return Font(QStringLiteral("Arial"), size, style);
}

// Turns the paper for a wide layout and otherwise leaves the layout's own paper setting alone: the
// party print at 10095 is under LandscapeFrom, the item print at 13248 is over it and goes on
// landscape A4.
void setPage(Layout& l, int width, const Margins& m)
{
    l.page(width, m);
    l.font = arial(8.25);
    if (width >= LandscapeFrom)
        l.onPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape);
}

struct Header
{
    // Filled by position, so two members swapped would still compile and misplace the header. The
    // party print's {1155, 10080, 435, 300} is a section 1155 high and 10080 wide, with 435 for
    // the business name and 300 for the period.
    int height, width, nameHeight, dateHeight;
};

void reportHeader(Layout& l, const AppContext& ctx, const Header& s, const QString& title,
                  const QString& period)
{
    Section& h = l.reportHeader;
    h.setHeight(s.height);
    const int width = s.width;
    h.label("CoName", {0, 0, width, s.nameHeight}, ctx.BizName).font(arial(14.25, Font::Bold));
    h.label("ReportLabel", {0, 432, width, 285}, title).font(arial(12, BI)).grow();
    h.label("ReportDate", {0, 720, width, s.dateHeight}, period).font(arial(12, BI));
}

struct Footer
{
    // The page number's control has a name of its own in each layout ("Label5" for parties,
    // "Label6" for items), so it is passed in; the other controls of the footer keep fixed names.
    int height, width;
    const char* pageName;
    int pageLeft, pageWidth, byLeft, byWidth;
};

void pageFooter(Layout& l, const AppContext& ctx, const Footer& s)
{
    const Font foot = arial(8.25, Font::Italic);
    Section& f = l.pageFooter;
    f.setHeight(s.height);
    f.line(0, 144, s.width, 144).named("Line5");
    f.pageInfo("Label7", {0, 144, 1725, 240}, "Date %d").font(foot);
    f.pageInfo(s.pageName, {s.pageLeft, 144, s.pageWidth, 240}, "Page  %p  of  %P").font(foot).center();
    f.label("PrintByLbl", {s.byLeft, 144, s.byWidth, 240}, QStringLiteral("Printed By: ") + ctx.UName)
        .font(foot)
        .right()
        .grow();
}

struct Num
{
    const char* name;
    const char* column;
    int left, width;
    bool money = true;
};

// Places one field per entry, `top` below the section's upper edge. An entry that leaves out its
// last member is money, set right in the money format; a count passes false and is centred without
// a format.
void fields(Section& s, int top, std::initializer_list<Num> nums, const Font& font)
{
    for (const Num& n : nums) {
        Control& c = s.field(n.column, {n.left, top, n.width, 285}).named(n.name).font(font);
        if (n.money)
            c.right().formatted(Format::Money);
        else
            c.center();
    }
}

// Places its controls as fields() does, but each adds up its column over `scope`. Group feet pass
// Scope::Section and the party report's foot Scope::Report; the wrong one would print a plausible
// but different figure.
void sums(Section& s, int top, std::initializer_list<Num> nums, const Font& font, Scope scope)
{
    for (const Num& n : nums) {
        Control& c = s.sum(n.column, {n.left, top, n.width, 285}).named(n.name).font(font).over(scope);
        if (n.money)
            c.right().formatted(Format::Money);
        else
            c.center();
    }
}

struct Head
{
    // The text is a QString, not a literal as the name is, because the item print joins the
    // currency symbol to some captions when the layout is built.
    const char* name;
    QString text;
    int left, width;
    Qt::Alignment align;
};

void captions(Section& s, int top, const QList<Head>& heads, const Font& font)
{
    for (const Head& h : heads)
        s.label(h.name, {h.left, top, h.width, 285}, h.text).font(font).align = h.align;
}

} // namespace

namespace SummaryPrint {

// Prints one line per party under a band for each of the side's two types. Lines and group feet
// read the unsigned columns, the report's foot the signed ones, so the three column lists below
// must not be made alike.
Layout partyLayout(const AppContext& ctx, const TradePrint::Heading& h, const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    Layout l(QStringLiteral("SalePurchParty"),
             sale ? QStringLiteral("Party Sale Summary") : QStringLiteral("Party Purchase Summary"));
    setPage(l, 10095, {600, 600, 300, 300});
    reportHeader(l, ctx, {1155, 10080, 435, 300},
                 sale ? QStringLiteral("Sale Report - Party Summary")
                      : QStringLiteral("Purchase Report - Party Summary"),
                 TradePrint::periodLine(h, today));

    // Each type prints its parties as they stand; only the report's foot sets returns against the rest.
    Group& g = l.groupEach(QStringLiteral("Details"));
    Section& gh = g.header;
    gh.setHeight(1011).keep();
    gh.box({0, 144, 10080, 285}).named("Shape2").fill(BandGrey);
    gh.field("TypeName", {144, 144, 9936, 285}).named("Text5").font(arial(12, BI)).grow();
    captions(gh, 576,
             {{"Label2", "Party", 0, 2160, Qt::AlignLeft},
              {"Label3", "No of Inv.", 3600, 1005, Qt::AlignHCenter},
              {"Label6", "Gross Total", 4752, 1290, Qt::AlignRight},
              {"Label1", "Discount", 6048, 1293, Qt::AlignRight},
              {"Label10", "Carriage", 7344, 1293, Qt::AlignRight},
              {"Lbl6", "Net Total", 8784, 1305, Qt::AlignRight}},
             arial(9, BI));

    Section& d = l.detail;
    d.setHeight(285);
    d.field("Text1", {0, 0, 3600, 285}).named("Text4").font(arial(9)).grow();
    // Unsigned columns: a return of 100 prints as 100 under its own type's band, not as a
    // deduction. TotExcAmount is the gross here, which is why it stands under the Gross Total
    // caption.
    fields(d, 0,
           {{"Text1", "TotInvoices", 3600, 1005, false},
            {"Text8", "TotExcAmount", 4608, 1440},
            {"Text3", "TtlDiscount", 6048, 1290},
            {"Text2", "TtlCarriage", 7344, 1290},
            {"Text12", "TotIncAmount", 8640, 1440}},
           arial(9));

    Section& gf = g.footer;
    gf.setHeight(435);
    gf.label("Label4", {0, 72, 3312, 285}, QStringLiteral("Gross Total  ") + ctx.CurrencySymbol)
        .font(arial(9, BI))
        .right();
    // The same columns and left edges as the detail lines, so that each sum stands under the
    // figures it adds up. The count is 3 wider than its field and stays centred like it.
    sums(gf, 72,
         {{"Function7", "TotInvoices", 3600, 1008, false},
          {"Function5", "TotExcAmount", 4608, 1440},
          {"Function3", "TtlDiscount", 6048, 1296},
          {"Function2", "TtlCarriage", 7344, 1296},
          {"Function1", "TotIncAmount", 8640, 1440}},
         arial(9, Font::Bold), Scope::Section);

    pageFooter(l, ctx, {390, 10080, "Label5", 4176, 1725, 6192, 3885});

    Section& rf = l.reportFooter;
    rf.setHeight(429).keep();
    rf.box({0, 144, 10080, 285}).named("Shape3").fill(BandGrey);
    rf.label("TLbl", {288, 144, 3024, 285}, QStringLiteral("Net Total  ") + ctx.CurrencySymbol)
        .font(arial(9, BI))
        .right();
    // Signed columns over both types: with sales of 500 and returns of 100 the group feet show 500
    // and 100, and this band 400. In the print's rows TotExTax is the signed gross, whereas the
    // grid's rows have TotGross for that. The number of invoices is not summed here.
    sums(rf, 144,
         {{"Function11", "TotExTax", 4608, 1440},
          {"Function4", "TotDiscount", 6048, 1305},
          {"Function8", "TotCarriage", 7344, 1296},
          {"Function6", "TotTrAmount", 8640, 1425}},
         arial(9, Font::Bold), Scope::Report);
    return l;
}

// Nests the sub-category group inside the category group, with the items as detail lines. The two
// group names are those under which itemRows() relates its lists, so a name changed on one side
// must change on the other.
Layout itemLayout(const AppContext& ctx, const TradePrint::Heading& h, const QDate& today)
{
    const bool sale = h.side == TradeSide::Sale;
    Layout l(QStringLiteral("SalePurchItems"),
             sale ? QStringLiteral("Item Sale Summary") : QStringLiteral("Item Purchase Summary"));
    setPage(l, 13248, {1000, 1000, 300, 300});
    reportHeader(l, ctx, {1150, 13248, 432, 285},
                 sale ? QStringLiteral("Sale Report - Item Details")
                      : QStringLiteral("Purchase Report - Item Details"),
                 TradePrint::periodLine(h, today));
    const QString& cur = ctx.CurrencySymbol;

    Group& cat = l.groupEach(QStringLiteral("level2"));
    cat.header.setHeight(429).keep();
    cat.header.box({0, 144, 13245, 285}).named("Shape2").fill(BandGrey);
    const Font band = arial(11.25, BI);
    cat.header.field("CatID", {0, 144, 1440, 285}).named("Text9").font(band).center();
    cat.header.field("CatName", {1440, 144, 11805, 285}).named("Text8").font(band).grow();

    Group& sub = l.groupEach(QStringLiteral("level3"));
    Section& sh = sub.header;
    sh.setHeight(836).keep();
    const QColor border(128, 128, 128);
    sh.field("SubCatID", {0, 144, 1440, 285}).named("Text11").font(arial(9.75, BI)).center().border(border);
    sh.field("SubCatName", {1440, 144, 11805, 285})
        .named("Text10")
        .font(arial(9.75, BI))
        .grow()
        .border(border);
    // The captions sit in the sub-category's header rather than in a page header, so they are
    // printed anew above the items of each sub-category.
    captions(sh, 432,
             {{"Doc", "Item Code", 0, 1440, Qt::AlignHCenter},
              {"Label1", "Item Name", 1440, 3888, Qt::AlignLeft},
              {"Label9", "Quantity", 5328, 1020, Qt::AlignRight},
              {"Label10", "Bonus", 6336, 1020, Qt::AlignRight},
              {"Label2", "Amount " + cur, 7344, 1440, Qt::AlignRight},
              {"Label3", "Min. Rate " + cur, 8928, 1440, Qt::AlignRight},
              {"Label4", "Max. Rate " + cur, 10368, 1440, Qt::AlignRight},
              {"Label5", "Avg. Rate " + cur, 11808, 1425, Qt::AlignRight}},
             arial(8.25, Font::Italic));

    Section& d = l.detail;
    d.setHeight(288);
    d.field("ItemCode", {0, 0, 1440, 285}).named("Text1").font(arial(9)).center();
    d.field("ItemName", {1440, 0, 3888, 285}).named("Text2").font(arial(9));
    fields(d, 0,
           {{"Text4", "Crtns", 5328, 1005},
            {"Text3", "Bonuss", 6336, 1005},
            {"Text12", "ItemValues", 7344, 1440},
            {"Text5", "MinRate", 8928, 1440},
            {"Text6", "MaxRate", 10368, 1440},
            {"Text7", "AvgRate", 11808, 1440}},
           arial(9));

    sub.footer.setHeight(285);
    // Quantity, bonus and amount are added up here and again in the category's foot; the lowest,
    // highest and average rates are left out, since a sum of rates would mean nothing.
    sums(sub.footer, 0,
         {{"Function5", "Crtns", 5328, 1005},
          {"Function4", "Bonuss", 6336, 1005},
          {"Function3", "ItemValues", 7344, 1440}},
         arial(9, Font::Bold), Scope::Section);

    cat.footer.setHeight(573);
    cat.footer.label("Label8", {3456, 144, 1725, 285}, QStringLiteral("Gross Total  ") + cur)
        .font(arial(9, BI))
        .right();
    sums(cat.footer, 144,
         {{"Function7", "Crtns", 5328, 1005},
          {"Function2", "Bonuss", 6336, 1005},
          {"Function1", "ItemValues", 7344, 1440}},
         arial(9, Font::Bold), Scope::Section);

    pageFooter(l, ctx, {384, 13248, "Label6", 5616, 2010, 8640, 4605});

    Section& rf = l.reportFooter;
    rf.setHeight(435).keep();
    rf.box({0, 144, 13248, 285}).named("Shape3").fill(BandGrey);
    rf.label("TLbl", {2592, 144, 2730, 285}, QStringLiteral("Grand Total  ") + cur)
        .font(arial(9.75, BI))
        .right();
    // The box is 1872 wide against 1440 for the amounts above, yet both end at 8784 (6912 + 1872
    // and 7344 + 1440), so a longer grand total still lines up on the right.
    rf.sum("ItemValues", {6912, 144, 1872, 285})
        .named("Function6")
        .font(arial(9.75, Font::Bold))
        .right()
        .formatted(Format::Money)
        .over(Scope::Report);
    return l;
}

// Builds a two-row table, the main type first and the returns second, and hangs each type's
// parties under its row. The parties come from `run`, so the print is built on the sums the caller
// already holds.
ReportData partyRows(const PartySummary& query, const PartySummary::Run& run)
{
    const TradeSql::Sides types = TradeSql::types(query.side());
    ReportData out({QStringLiteral("TranType"), QStringLiteral("TypeName")}, {});
    for (const int type : {types.main, types.returned}) {
        out.appendRow({type, TradePrint::typeName(type)});
        // The children go to the row just appended, hence rowCount() - 1. "Details" is the name
        // partyLayout() groups by, and a type without parties gets an empty list under its row.
        out.setChildren(out.rowCount() - 1, QStringLiteral("Details"),
                        ReportData(PartySummary::printFields(), query.printRows(run, type)));
    }
    return out;
}

// Reads categories and sub-categories from their tables, takes the items from `run`, and links the
// three levels by lower-cased codes. The filter narrows the two upper levels only; items are not
// filtered here but find their place through the sub-category they belong to.
ReportData itemRows(const Database& db, const ItemSummary& query, const ItemSummary::Run& run,
                    const TradeFilter& filter)
{
    // The categories and sub-categories chosen, compared as codes with letter case ignored.
    QVariantList params;
    QString cats = QStringLiteral("SELECT CatID, CatName, lower(CatID) AS CatKey FROM StockLevel1");
    if (filter.category) {
        cats += QStringLiteral(" WHERE UPPER(CatID) = UPPER(?)");
        params << *filter.category;
    } else {
        // COALESCE gives a null code something to compare: null <> 'SERVICE' is not true in SQL,
        // so a category without a code would otherwise drop out of the list.
        cats += QStringLiteral(" WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'");
    }
    ReportData top(db.query(cats + QStringLiteral(" ORDER BY CatID"), params));

    // The list is used again for the second query; a category code left in it would be bound ahead
    // of the sub-category's code, or with no placeholder at all.
    params.clear();
    // Both keys are read here because this level is linked twice: SubKey downwards to its items
    // and CatKey upwards to its category. The chosen category is not tested, as the link to `top`
    // sorts that out.
    QString subs = QStringLiteral("SELECT SubCatID, SubCatName, CatID, lower(SubCatID) AS SubKey,"
                                  " lower(CatID) AS CatKey FROM StockLevel2");
    if (filter.subCategory) {
        subs += QStringLiteral(" WHERE UPPER(SubCatID) = UPPER(?)");
        params << *filter.subCategory;
    }
    ReportData level2(db.query(subs + QStringLiteral(" ORDER BY SubCatID"), params));

    // Items carry no lower-cased key of their own, so one is added as the last field and, in the
    // loop below, as the last value of each row. Names and values must grow together or the key
    // would be looked up in the wrong place.
    QStringList itemFields = ItemSummary::fields();
    itemFields << QStringLiteral("SubKey");
    const int sub = itemFields.indexOf(QStringLiteral("SubCatID"));
    QList<QVariantList> items = query.rows(run);
    for (QVariantList& r : items)
        r << r.value(sub).toString().toLower();
    // Links items to sub-categories whatever the case of their codes: "Ab1" on an item and "AB1"
    // in StockLevel2 both give "ab1". This comes before level2 is handed to `top`, so that the
    // sub-categories already have their items by then.
    level2.relate(QStringLiteral("level3"), ReportData(itemFields, items), QStringLiteral("SubKey"),
                  QStringLiteral("SubKey"));
    top.relate(QStringLiteral("level2"), level2, QStringLiteral("CatKey"), QStringLiteral("CatKey"));
    return top;
}

namespace {

// Shared by both sheets: `columns` are the headings and `names` the fields that fill them, matched
// by position, so the two lists must be equally long and in the same order.
XlsxExport sheet(const QString& title, const TradePrint::Heading& h, const QDate& today,
                 const QList<XlsxExport::Column>& columns, const QStringList& fields,
                 const QStringList& names, const QList<QVariantList>& rows, const QStringList& totals)
{
    XlsxExport x;
    x.titles = {title, TradePrint::periodLine(h, today)};
    x.columns = columns;
    // The positions are looked up once, before the rows are gone through. A name missing from
    // `fields` gives -1, for which value() returns an empty QVariant: the cell stays blank and the
    // later columns keep their places.
    QList<int> at;
    for (const QString& n : names)
        at << int(fields.indexOf(n));
    for (const QVariantList& r : rows) {
        QVariantList out;
        for (const int i : at)
            out << r.value(i);
        x.rows << out;
    }
    // No totals under an empty sheet; the boxes' texts under the last columns.
    if (!rows.isEmpty()) {
        // One blank per column first, then the texts are written over the last ones. The party
        // sheet has 9 columns and 6 texts, so they start at index 3, under No. of Invoices. There
        // must not be more texts than columns, or the index would fall below 0.
        for (qsizetype i = 0; i < columns.size(); ++i)
            x.totals << QVariant();
        for (qsizetype i = 0; i < totals.size(); ++i)
            x.totals[columns.size() - totals.size() + i] = totals.at(i);
    }
    return x;
}

} // namespace

// The address is in the sheet though the grid does not show it, since the rows carry all the
// query's fields. The last six columns follow the order of the totals boxes, which is what puts
// each text under its own figures.
XlsxExport partySheet(const TradePrint::Heading& h, const QList<QVariantList>& rows,
                      const QStringList& totals, const QDate& today)
{
    using K = XlsxExport::Kind;
    return sheet(h.side == TradeSide::Sale ? QStringLiteral("PARTY SALE SUMMARY")
                                           : QStringLiteral("PARTY PURCHASE SUMMARY"),
                 h, today,
                 {{"Party Code", 15, K::Text},
                  {"Party Name", 30, K::Text},
                  {"Address", 30, K::Text},
                  {"No. of Invoices", 15, K::Number},
                  {"Gross Total", 15, K::Money},
                  {"Discount", 15, K::Money},
                  {"Total", 15, K::Money},
                  {"Carriage", 15, K::Money},
                  {"Net Total", 15, K::Money}},
                 PartySummary::fields(),
                 {"PartyCode2", "Text1", "Text2", "TotInvoices", "TotGross", "TotDiscount", "TotExTax",
                  "TotCarriage", "TotTrAmount"},
                 rows, totals);
}

XlsxExport itemSheet(const TradePrint::Heading& h, const QList<QVariantList>& rows, const QStringList& totals,
                     const QDate& today)
{
    using K = XlsxExport::Kind;
    // No totals are passed to sheet(), which then leaves 8 blanks under a sheet with rows; the one
    // text is put at index 4 afterwards, under Amount. Without rows the list of totals stays
    // empty, so that index may be written only when there are some.
    XlsxExport x =
        sheet(h.side == TradeSide::Sale ? QStringLiteral("ITEM SALE REPORT")
                                        : QStringLiteral("ITEM PURCHASE REPORT"),
              h, today,
              {{"Item Code", 15, K::Text},
               {"Item Name", 30, K::Text},
               {"Quantity", 15, K::Number},
               {"Unit", 8, K::Text},
               {"Amount", 15, K::Money},
               {"Minimum Rate", 15, K::Money},
               {"Maximum Rate", 15, K::Money},
               {"Average Rate", 15, K::Money}},
              ItemSummary::fields(),
              {"ItemCode", "ItemName", "Quantity", "Unit", "ItemValues", "MinRate", "MaxRate", "AvgRate"},
              rows, {});
    // The amount's box stands under the amounts, not under the last column.
    if (!rows.isEmpty())
        x.totals[4] = totals.value(0);
    return x;
}

} // namespace SummaryPrint
