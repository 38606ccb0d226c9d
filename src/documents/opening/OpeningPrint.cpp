/*
 * Prints a year's opening balances as two reports, one of account lines under their types and one
 * of a single location's stock by category. Each report takes the same path: a data function runs
 * grouped queries and nests the results, a layout function places the fields in sections, and an
 * entry function hands both to the renderer. The two halves meet only by name, so a field in a
 * layout must match a lower-case SQL alias, and a group must match the member name given to
 * relate(). The caller must pass the number of the opening transaction that belongs to the given
 * year, because headings are picked by year and lines by transaction.
 */
#include "documents/opening/OpeningPrint.h"

#include "data/Database.h"
#include "documents/opening/OpeningStore.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

// The pattern is meant for Format::date. QDate::toString would read mm as minutes and want MMM for
// the month, so the two kinds of pattern cannot be exchanged.
const QString AsOnDate = QStringLiteral("mmm dd, yyyy");

// The seven measures of a level over the year's opening lines; the balance is rounded to the
// cent first, so an even level shows 0.00 "Debit" rather than a stray "Credit".
QString measures()
{
    // Debits of 500 and credits of 750 give diff -250, bal 250 and status Credit. Debits of
    // 100.004 against credits of 100.006 differ by -0.002, which rounds to 0 and so shows as
    // Debit. The plain sums stay null when a level has no figure on that side, while drs and crs
    // turn that into 0. The closing space matters, since YearLines is joined on directly.
    return QStringLiteral(
        "SUM(s.Debit) AS debits, SUM(s.Credit) AS credits, COALESCE(SUM(s.Debit), 0) AS drs, "
        "COALESCE(SUM(s.Credit), 0) AS crs, ROUND(COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0), 2) "
        "AS diff, ABS(ROUND(COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0), 2)) AS bal, "
        "CASE WHEN ROUND(COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0), 2) < 0 THEN 'Credit' "
        "ELSE 'Debit' END AS status ");
}

// Holds the joins that both type queries need, and its alias s is the one measures() refers to. It
// stops before WHERE so that each query can add its own level table first. The inner join on
// AccLevel3 leaves out a line whose account is not in the chart, and the query for the single
// lines joins the same way, so totals and lines cover the same accounts.
const QString YearLines = QStringLiteral("FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                         "JOIN AccLevel3 a3 ON a3.AccCode = s.AccCode ");

// Shared by both reports. The right side is left free for the caller's "Printed By" label: the
// page number ends at 4032 + 2010 = 6042 and that label starts at 6192.
void pageFooter(Layout& l, int width)
{
    const Font foot("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(384);
    l.pageFooter.line(0, 144, width, 144).named("Line1");
    l.pageFooter.pageInfo("Label7", {0, 144, 1725, 240}, "Date %d").font(foot);
    l.pageFooter.pageInfo("Label10", {4032, 144, 2010, 240}, "Page  %p  of  %P").font(foot).center();
}

} // namespace

namespace OpeningPrint {

// The totals of the types are computed in SQL from fyid and the opening type, and the lines are
// read by tranNo. The headings therefore add up to the lines below them only when tranNo is the
// opening transaction of fyid.
ReportData accountsData(const Database& db, int fyid, qint64 tranNo)
{
    const int type = OpeningStore::OpeningType;
    ReportData level1(db.query(
        QStringLiteral("SELECT a3.Level1ID AS level1id, a1.\"Type\" AS \"type\", ") + measures() + YearLines +
            QStringLiteral("JOIN AccLevel1 a1 ON a1.TypeID = a3.Level1ID WHERE t.TranType = ? AND t.FYID = ? "
                           "GROUP BY a3.Level1ID, a1.\"Type\" ORDER BY a3.Level1ID"),
        {type, fyid}));
    // Level1ID is selected and grouped here although no sub type heading prints it, because it is
    // the key that places each sub type under its main type.
    ReportData level2(
        db.query(QStringLiteral(
                     "SELECT a3.Level2ID AS level2id, a3.Level1ID AS level1id, a2.L2AccName AS l2accname, ") +
                     measures() + YearLines +
                     QStringLiteral(
                         "JOIN AccLevel2 a2 ON a2.Level2ID = a3.Level2ID WHERE t.TranType = ? AND t.FYID = ? "
                         "GROUP BY a3.Level2ID, a3.Level1ID, a2.L2AccName ORDER BY a3.Level2ID"),
                 {type, fyid}));
    // The account's name as the chart now has it.
    const ReportData level3(
        db.query(QStringLiteral("SELECT s.AccCode AS acccode, a3.AccName AS accname, s.Debit "
                                "AS debit, s.Credit AS credit, a3.Level2ID AS level2id FROM "
                                "SubTransactions s JOIN AccLevel3 a3 ON a3.AccCode = s.AccCode "
                                "WHERE s.TranNo = ? ORDER BY s.AccCode, s.Serial"),
                 {tranNo}));
    // Built from the bottom up: the sub types already hold their lines when they are put under the
    // main types, so the finished tree does not depend on whether relate() keeps a copy.
    level2.relate(QStringLiteral("level3"), level3, QStringLiteral("level2id"), QStringLiteral("level2id"));
    level1.relate(QStringLiteral("level2"), level2, QStringLiteral("level1id"), QStringLiteral("level1id"));
    return level1;
}

// The groups must be opened in the order in which accountsData() nests its members, level2 outside
// and level3 inside. The detail section then prints the rows of level3.
Layout accountsLayout(const AppContext& ctx)
{
    Layout l(QStringLiteral("AccOB"), QStringLiteral("Accounts Opening Balances"));
    constexpr int W = 10080;
    l.page(10086, {1000, 500, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(1005);
    l.reportHeader.label("CoName", {0, 0, W, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("ReportLabel", {0, 432, W, 288}, QStringLiteral("Accounts Opening Balances"))
        .font({"Arial", 12, Font::Bold | Font::Italic})
        .grow();
    // The date comes from the context and not from the data, so it fits only data read for the
    // context's own year, which is what accounts() asks for.
    l.reportHeader.label("ReportDate", {0, 720, W, 285}, "As On " + Format::date(ctx.FYStart, AsOnDate))
        .font({"Arial", 12, Font::Bold | Font::Italic});

    const Font typeFont("Arial", 11.25, Font::Bold | Font::Italic);
    const Font typeFigure("Arial", 11.25, Font::Bold);
    // The group is named after the member it goes down into, while its header shows fields of the
    // row that owns that member. Here that row is the main type, with level1id, type and its own
    // bal.
    Group& mainType = l.groupEach(QStringLiteral("level2"));
    Section& m = mainType.header;
    m.setHeight(700).keep();
    m.box({0, 288, W, 285}).named("Shape1").fill(BandGrey);
    m.field("level1id", {40, 288, 870, 285}).named("Text14").font(typeFont).grow();
    m.field("type", {1008, 288, 6192, 285}).named("Text2").font(typeFont).grow();
    // bal is an absolute value, so the status beside it is the only sign of which side the balance
    // is on. The two fields have to stay together.
    m.field("bal", {7200, 288, 2148, 285}).named("Text7").font(typeFigure).right().formatted(Format::Money);
    m.field("status", {9360, 288, 720, 285}).named("Text8").font(typeFigure).center();

    const Font subFont("Arial", 9.75, Font::Bold | Font::Italic);
    const Font subFigure("Arial", 9.75, Font::Bold);
    const Font caption("Arial", 8.25, Font::Italic);
    // The sub type rows use the aliases bal and status too, as both queries share measures(), and
    // this header reads those of its own level. It also carries the column captions, which are
    // therefore repeated for each sub type.
    Group& subType = l.groupEach(QStringLiteral("level3"));
    Section& s = subType.header;
    s.setHeight(575).keep();
    s.field("level2id", {0, 0, 1005, 285}).named("Text16").font(subFont).grow();
    s.field("l2accname", {1008, 0, 6765, 285}).named("Text11").font(subFont).grow();
    s.field("bal", {7776, 0, 1590, 285}).named("Text12").font(subFigure).right().formatted(Format::Money);
    s.field("status", {9360, 0, 720, 285}).named("Text13").font(subFigure).center();
    s.label("Label3", {0, 288, 1005, 285}, QStringLiteral("Acc Code")).font(caption).fill(BandGrey);
    s.label("Label2", {1008, 288, 3570, 285}, QStringLiteral("Account Name")).font(caption).fill(BandGrey);
    s.label("Lbl1", {6912, 288, 1590, 285}, "Debit " + ctx.CurrencySymbol)
        .font(caption)
        .fill(BandGrey)
        .right();
    s.label("Lbl2", {8496, 288, 1590, 285}, "Credit " + ctx.CurrencySymbol)
        .font(caption)
        .fill(BandGrey)
        .right();

    const Font line("Arial", 9);
    // The detail is exactly as high as its fields, so lines follow without a gap. The debit and
    // credit columns start at 6912 and 8496 in the captions, here and in the report totals; move
    // one and the others must follow.
    l.detail.setHeight(285);
    l.detail.field("acccode", {0, 0, 1005, 285}).named("Text4").font(line);
    l.detail.field("accname", {1008, 0, 5910, 285}).named("Text1").font(line);
    l.detail.field("debit", {6912, 0, 1590, 285}).named("Text3").font(line).right().formatted(Format::Money);
    l.detail.field("credit", {8496, 0, 1560, 285}).named("Text5").font(line).right().formatted(Format::Money);

    pageFooter(l, W);
    l.pageFooter.label("PrintByLbl", {6192, 144, 3885, 240}, "Printed By: " + ctx.UName)
        .font({"Arial", 8.25, Font::Italic})
        .right()
        .grow();

    const Font total("Arial", 9, Font::Bold);
    l.reportFooter.setHeight(435).keep();
    l.reportFooter.box({0, 144, W, 288}).named("Shape2").fill(BandGrey);
    l.reportFooter.label("TtlLbl", {5472, 144, 1290, 285}, "Totals  " + ctx.CurrencySymbol)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // Adds up the debit field of the printed lines over the whole report, not the bal of the
    // types, which has lost its sign and could not be added.
    l.reportFooter.sum("debit", {6912, 144, 1590, 285})
        .named("Function1")
        .over(Scope::Report)
        .font(total)
        .right()
        .formatted(Format::Money);
    l.reportFooter.sum("credit", {8496, 144, 1575, 285})
        .named("Function2")
        .over(Scope::Report)
        .font(total)
        .right()
        .formatted(Format::Money);
    return l;
}

// Dereferences ctx.AppConn, so a connection must be set before the call. The year is taken from
// the context, and tranNo must be that year's opening.
Document accounts(const AppContext& ctx, qint64 tranNo, const QDate& printDate)
{
    return Renderer(accountsLayout(ctx))
        .printDate(printDate)
        .render(accountsData(*ctx.AppConn, ctx.FYID, tranNo));
}

// Returns one row per category that has an opening line at the location. Without the location in
// the filter, categories stocked only elsewhere would print as headings with nothing below them. A
// location with no lines gives no categories at all.
ReportData stockData(const Database& db, int fyid, qint64 tranNo, int locationId)
{
    ReportData level1(db.query(
        QStringLiteral(
            "SELECT s3.CatID AS catid, l1.CatName AS catname FROM StockFlow f "
            "JOIN Transactions t ON t.TranNo = f.TranNo JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode "
            "JOIN StockLevel1 l1 ON l1.CatID = s3.CatID WHERE t.FYID = ? AND t.TranType = ? AND "
            "f.LocationID = ? GROUP BY s3.CatID, l1.CatName ORDER BY s3.CatID"),
        {fyid, OpeningStore::OpeningType, locationId}));
    // The item name is the one stored on the line, unlike the accounts report, which takes names
    // from the chart. The category comes from the chart, as in the query above, so that catid
    // matches on both sides.
    const ReportData level3(db.query(
        QStringLiteral(
            "SELECT f.ItemCode AS itemcode, f.ItemName AS itemname, f.StockIn AS stockin, f.Unit AS "
            "unit, f.Rate AS rate, f.ItemValue AS itemvalue, s3.CatID AS catid FROM StockFlow f "
            "JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode WHERE f.TranNo = ? AND f.LocationID = ? "
            "ORDER BY f.ItemCode, f.Serial"),
        {tranNo, locationId}));
    // There is no level between category and line here, so the lines hang directly on the category
    // under the member name that stockLayout() groups by.
    level1.relate(QStringLiteral("level3"), level3, QStringLiteral("catid"), QStringLiteral("catid"));
    return level1;
}

// locationName is only printed. Nothing here compares it with the location whose lines are read,
// so the caller must pass a name and an id that belong together.
Layout stockLayout(const AppContext& ctx, const QString& locationName)
{
    Layout l(QStringLiteral("InvOB"), QStringLiteral("Inventory Opening Balances"));
    constexpr int W = 10080;
    l.page(10086, {600, 500, 700, 500});
    l.font = Font(QStringLiteral("Arial"), 8.25);
    const Font heading("Arial", 12, Font::Bold | Font::Italic);

    l.reportHeader.setHeight(1005);
    l.reportHeader.label("CoName", {0, 0, W, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("ReportLabel", {0, 432, W, 288}, QStringLiteral("Inventory Opening Balances"))
        .font(heading);
    // The date and the location share one row, each with half the width: 5040 from the left edge
    // and 5040 from the middle.
    l.reportHeader.label("ReportDate", {0, 720, W / 2, 285}, "As On " + Format::date(ctx.FYStart, AsOnDate))
        .font(heading);
    l.reportHeader.label("LocLbl", {W / 2, 720, W / 2, 285}, "Inventory Location: " + locationName)
        .font(heading)
        .right();

    const Font caption("Arial", 8.25, Font::Italic);
    Group& category = l.groupEach(QStringLiteral("level3"));
    Section& h = category.header;
    h.setHeight(861).keep();
    h.box({0, 144, W, 288}).named("CatBar").fill(BandGrey);
    h.field("catname", {0, 144, W, 285}).named("CatName").font({"Arial", 11.25, Font::Bold | Font::Italic});
    h.box({0, 432, W, 285}).named("CaptionBar").fill(BandGrey);
    h.label({0, 432, 1440, 285}, QStringLiteral("Item Code")).font(caption).center();
    h.label({1728, 432, 3750, 285}, QStringLiteral("Item Name")).font(caption);
    h.label({5472, 432, 1575, 285}, QStringLiteral("Quantity")).font(caption).right();
    h.label("CLbl", {7344, 432, 1290, 285}, "Cost " + ctx.CurrencySymbol).font(caption).right();
    h.label("VLbl", {8640, 432, 1440, 285}, "Amount " + ctx.CurrencySymbol).font(caption).right();

    const Font line("Arial", 9);
    // The fields are 285 high, so 429 leaves a space of 144 under each item.
    l.detail.setHeight(429);
    l.detail.field("itemcode", {0, 0, 1440, 285}).font(line).center();
    l.detail.field("itemname", {1440, 0, 4035, 285}).font(line);
    l.detail.field("stockin", {5472, 0, 1575, 285}).font(line).right().formatted(Format::Money);
    l.detail.field("rate", {7344, 0, 1290, 285}).font(line).right().formatted(Format::Money);
    l.detail.field("itemvalue", {8640, 0, 1440, 285}).font(line).right().formatted(Format::Money);

    const Font bold9("Arial", 9, Font::Bold);
    Section& f = category.footer;
    f.setHeight(400);
    f.label("CatTotLbl", {3744, 0, 1440, 285}, QStringLiteral("Totals"))
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    // These sums set no scope and stand in the footer of the category group, while the value total
    // at the end of the report asks for Scope::Report.
    f.sum("stockin", {5328, 0, 1440, 285}).named("CatQty").font(bold9).right().formatted(Format::Money);
    f.sum("itemvalue", {8640, 0, 1434, 285}).named("CatValue").font(bold9).right().formatted(Format::Money);

    pageFooter(l, W);
    l.pageFooter.label("PrintByLbl", {6192, 144, 3885, 240}, "Printed By: " + ctx.UName)
        .font({"Arial", 8.25, Font::Italic})
        .right();

    l.reportFooter.setHeight(429).keep();
    l.reportFooter.box({0, 0, W, 429}).named("TotalBar").fill(BandGrey);
    l.reportFooter
        .label("TtlLbl", {3168, 72, 4608, 285}, "Total Value of Opening Inventory  " + ctx.CurrencySymbol)
        .font({"Arial", 11.25, Font::Bold | Font::Italic})
        .right();
    // With categories worth 1,200 and 800 this shows 2,000. Only the value is totalled for the
    // report; quantities are added up within a category and no further.
    l.reportFooter.sum("itemvalue", {7920, 72, 2166, 285})
        .named("TotValue")
        .over(Scope::Report)
        .font({"Arial", 11.25, Font::Bold})
        .right()
        .formatted(Format::Money);
    return l;
}

// locationId selects the lines and locationName fills the heading. As in accounts(), the context
// must hold an open connection and the year that tranNo belongs to.
Document stock(const AppContext& ctx, qint64 tranNo, int locationId, const QString& locationName,
               const QDate& printDate)
{
    return Renderer(stockLayout(ctx, locationName))
        .printDate(printDate)
        .render(stockData(*ctx.AppConn, ctx.FYID, tranNo, locationId));
}

} // namespace OpeningPrint
