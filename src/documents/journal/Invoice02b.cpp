/*
 * Supplies the batch invoice print in three steps: headers() reads the selected invoices, report()
 * attaches their item lines, and layout() describes how one invoice looks. The parts meet through
 * names alone: "childcmd" is both the relation made in report() and the group in layout(), and the
 * fields placed on the page name columns of the two queries. A column or relation renamed in one
 * place must be renamed in the other. The figures are printed as stored, except for the three
 * column sums in the footer.
 */
#include "documents/journal/Invoice02b.h"

#include "data/Database.h"
#include "documents/common/BatchSelection.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/LogoFile.h"

using namespace Print;

Recordset Invoice02b::headers(const Database& db, const QString& currencyName,
                              const BatchSelection& selection)
{
    // The currency name must be the first value because its mark stands in the select list, ahead
    // of those in the WHERE clause.
    QVariantList params{currencyName};
    const QString where = selection.where(QStringLiteral("t"), params);
    // With the currency name "Dollars" and the stored words "Five only.", WordsAmt reads "Dollars
    // Five only."; COALESCE keeps a null from turning the whole text null. TranNo in the ordering
    // settles the sequence of invoices that share a DocNo.
    return db.query(
        QStringLiteral(
            "SELECT t.TranNo, t.DocNo, t.TranDate, t.D1, t.D1Date, t.D2, t.D2Date, t.Nature, "
            "t.text1 AS Text1, t.text2 AS Text2, t.text3 AS Text3, t.text4 AS Text4, t.text5 AS Text5, "
            "t.\"Desc\", ? || ' ' || COALESCE(t.WordsAmt, '') AS WordsAmt, t.TranType, t.Discount, "
            "t.carriage, t.tramount, t.Received, t.Balance, t.\"Cancel\", "
            "CASE WHEN t.\"Cancel\" = 1 THEN 'CANCELLED' ELSE '' END AS CStatus "
            "FROM Transactions t WHERE ") +
            where + QStringLiteral(" ORDER BY t.DocNo, t.TranNo"),
        params);
}

Print::ReportData Invoice02b::report(const Database& db, const Recordset& headers)
{
    ReportData out(headers);
    // With no invoices the IN list would have no marks and the query would not be valid SQL, so
    // the report goes back without a "childcmd" relation.
    if (headers.isEmpty())
        return out;
    // The lines of every selected invoice at once; the keys are bound values.
    QVariantList keys;
    for (int r = 0; r < headers.recordCount(); ++r)
        keys << headers.value(r, QStringLiteral("TranNo"));
    // One mark is made for each key, so three invoices give three marks and three values. The
    // order by Serial within TranNo sets the sequence in which an invoice's lines print.
    const ReportData lines(db.query(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo IN (") +
                                        Database::marks(keys.size()) +
                                        QStringLiteral(") ORDER BY TranNo, Serial"),
                                    keys));
    // Both sides are matched on TranNo, the transaction key, and not on the printed DocNo.
    out.relate(QStringLiteral("childcmd"), lines, QStringLiteral("TranNo"), QStringLiteral("TranNo"));
    return out;
}

Print::Layout Invoice02b::layout(const AppContext& ctx)
{
    Layout l(QStringLiteral("Invoice02b"), QStringLiteral("Invoice"));
    // The first number is the width the controls are laid out in: the net total, for one, starts
    // at 5328 and is 1590 wide, ending exactly at 6918.
    l.page(6918, {2400, 2400, 200, 5500});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    const QColor light(247, 247, 247);
    const QColor grey(224, 224, 224);
    const QColor rule(128, 128, 128);
    const Font italic("Arial", 8.25, Font::Italic);
    const Font bold("Arial", 8.25, Font::Bold);
    const Font boldItalic("Arial", 8.25, Font::Bold | Font::Italic);
    const Font bold9("Arial", 9, Font::Bold);

    // The header and footer belong to each invoice, not to the page or the whole batch, and the
    // detail lines print between them.
    Group& invoice = l.groupEach(QStringLiteral("childcmd"));
    Section& h = invoice.header;
    h.setHeight(2130);
    // The logo control is created even when there is no file and is then hidden. The company lines
    // start at 2160, clear of its right edge at 1872, so they don't move either way.
    Control& logo = h.image(QStringLiteral("Logo"), {0, 0, 1872, 864});
    if (LogoFile::exists(ctx.ProgramDir))
        logo.imagePath = LogoFile::path(ctx.ProgramDir);
    else
        logo.hidden();
    // The names CoName, CoAdd and CoTel are repeated in the letterhead call at the end, which
    // finds these labels by them.
    h.label("CoName", {2160, 0, 4740, 285}, ctx.BizName)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    h.label("CoAdd", {2160, 288, 4740, 285}, ctx.BizAdd).right();
    h.label("CoTel", {2160, 528, 4740, 285}, ctx.BizTel).right();
    h.label({0, 1008, 720, 300}, QStringLiteral("Serial")).font(italic);
    h.field("DocNo", {720, 1008, 1440, 285}).font(bold9);
    h.label({5040, 1008, 570, 300}, QStringLiteral("Date")).font(italic);
    h.field("TranDate", {5616, 1008, 1296, 285}).font(bold9).formatted(Format::VoucherDate);
    h.label({0, 1296, 720, 285}, QStringLiteral("To: M/s")).font(italic);
    h.field("Text1", {720, 1296, 6192, 285}).font(bold9).grow();
    // A cancelled invoice is marked as the single print marks it.
    h.field("CStatus", {0, 1008, 6918, 720})
        .named("CLbl")
        .font({"Arial", 27.75, Font::Bold | Font::Italic})
        .center()
        .stamp();
    h.box({0, 1728, 6900, 45}).named("HeadLine").fill(rule);
    // The left edges repeat those of the detail fields below, so moving a column means changing
    // both. The last member right-aligns a heading over a column of figures.
    const struct
    {
        int left, width;
        const char* text;
        bool right;
    } heads[] = {{0, 420, "S.No", false},    {432, 1305, "Particulars", false}, {2736, 870, "Quantity", true},
                 {3600, 885, "Bonus", true}, {4464, 1155, "Rate", true},        {5616, 1290, "Amount", true}};
    for (const auto& c : heads) {
        Control& head =
            h.label({c.left, 1800, c.width, 285}, QString::fromLatin1(c.text)).font(boldItalic).fill(grey);
        if (c.right)
            head.right();
    }
    h.line(0, 2050, 6900, 2050).fore(rule);

    l.detail.setHeight(240);
    l.detail.field("Serial", {0, 0, 420, 240}).center();
    // A long item name makes the line taller instead of being cut at 2310.
    l.detail.field("ItemName", {432, 0, 2310, 240}).grow();
    l.detail.field("Crtn", {2736, 0, 870, 240}).right().formatted(Format::Money);
    l.detail.field("Bonus", {3600, 0, 870, 240}).right().formatted(Format::Money);
    l.detail.field("Rate", {4464, 0, 1155, 240}).right().formatted(Format::Plain);
    l.detail.field("GrossAmt", {5616, 0, 1245, 240}).right().formatted(Format::Plain);

    Section& f = invoice.footer;
    // The footer is kept in one piece, and the break after it starts the next invoice on a new
    // page.
    f.setHeight(2445).keep().breakAfter();
    f.line(0, 144, 6900, 144).fore(rule);
    f.label("TotLbl", {1008, 144, 1590, 285}, QStringLiteral("Totals")).font(boldItalic).right().fill(light);
    f.sum("Crtn", {2736, 144, 864, 285})
        .named("TotCrtn")
        .font(bold)
        .right()
        .formatted(QStringLiteral("#,##0.00"));
    f.sum("Bonus", {3600, 144, 864, 285})
        .named("TotBonus")
        .font(bold)
        .right()
        .formatted(QStringLiteral("#,##0.00"));
    // This adds up the gross line amounts, before the discount and trade offer shown beneath. The
    // net total is the stored tramount and isn't worked out from this sum.
    f.sum("GrossAmt", {5616, 144, 1296, 285})
        .named("TotAmount")
        .font(bold)
        .right()
        .formatted(QStringLiteral("#,##0.00"));
    f.box({0, 432, 6900, 45}).named("FootLine").fill(rule);
    f.label({0, 576, 1875, 285}, QStringLiteral("Amount in Words :"))
        .font({"Arial", 9, Font::Bold | Font::Italic});
    f.field("WordsAmt", {0, 864, 2592, 1155}).font({"Arial", 9}).grow();
    const QString sym = ctx.CurrencySymbol;
    // Each row pairs a caption with the header column printed beside it. The caption is a QString
    // because the currency symbol is joined on at run time, while the names are plain literals.
    const struct
    {
        const char* name;
        QString caption;
        const char* column;
        int top, height;
    } totals[] = {{"TLbl1", "Discount  " + sym, "Discount", 576, 300},
                  {"TLbl3", "Trade Offer  " + sym, "carriage", 864, 285},
                  {"TLbl4", "Net Total  " + sym, "tramount", 1152, 285}};
    for (const auto& t : totals) {
        f.label(QString::fromLatin1(t.name), {3024, t.top, 2295, 285}, t.caption)
            .font(boldItalic)
            .right()
            .fill(light);
        f.field(QString::fromLatin1(t.column), {5328, t.top, 1590, t.height})
            .font(bold)
            .right()
            .formatted(Format::Money);
    }
    // The name comes from the context at the time of printing, not from the invoice's own row.
    f.label("PrintByLbl", {0, 2160, 5040, 285}, "Prepared By: " + ctx.UName).font({"Arial", 9, Font::Italic});
    f.line(0, 2160, 1875, 2160).fore(rule);
    f.line(5040, 2160, 6915, 2160).fore(rule);
    f.label({5040, 2160, 1875, 285}, QStringLiteral("Received By")).font({"Arial", 9, Font::Italic}).center();

    // Only code 14 prints on the letterhead here; the logo stays.
    if (ctx.InvoiceType == 14)
        l.letterhead(ctx.InvoiceTM,
                     {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel")});
    return l;
}
