/*
 * Prints a petty voucher from its stored rows. query() reads the header and lines as one flat
 * recordset, report() nests the lines under their voucher, and layout() describes the note;
 * render() runs the three directly, while preview() passes them to the print hand-over as
 * callbacks. They are tied together by column names alone: an alias changed in the query must also
 * change in HeaderColumns, in report()'s mapping or in the layout's bound fields.
 */
#include "documents/cash/RecPayPettyPrint.h"

#include "data/Database.h"
#include "documents/common/DocumentPrint.h"
#include "documents/common/VoucherPrint.h"
#include "documents/common/VoucherQuery.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;
using namespace DocumentPrint;

namespace {

// The query's columns that belong to the voucher as a whole. Its line columns are left out here
// and mapped in report(); "Desc" in this list is the voucher's own description, not a line's.
const QStringList HeaderColumns = {"TranNo",   "DocNo",   "TranDate",    "Nature",   "Desc",     "ChqNo",
                                   "ChqDt",    "D2",      "D2Date",      "text1",    "text2",    "text3",
                                   "ChqBank",  "text5",   "text6",       "Discount", "carriage", "tramount",
                                   "Received", "Balance", "WordsAmount", "CStatus"};

Control& place(Section& s, const char* name, const QRect& r, const QString& text, const Font& f)
{
    return s.label(QLatin1String(name), r, text).font(f);
}

// The control's name and its column are separate: "Text5" shows "chqno". The returned reference
// lets the caller chain alignment, growth and format.
Control& bound(Section& s, const char* name, const char* column, const QRect& r, const Font& f)
{
    return s.field(QLatin1String(column), r).named(QLatin1String(name)).font(f);
}

// The layout goes by type number instead of Mode because it also accepts 38 and 28. A type that
// neither this nor isPayment() knows leaves the title empty.
bool isReceipt(int docType)
{
    return docType == 39 || docType == 38;
}

bool isPayment(int docType)
{
    return docType == 29 || docType == 28;
}

} // namespace

namespace RecPayPettyPrint {

// The side's name picks both the printed amount and the rows. For a receipt it is Credit: account
// lines have a credit and are joined, while the balancing row's credit is null and fails the join
// condition.
Recordset query(const Database& db, const QString& currencyName, qint64 tranNo, PettyVoucher::Mode mode)
{
    // The side is a name from code; the currency name and the number are bound values.
    const QString side = PettyVoucher::lineSide(mode);
    // The tests on the side stand in the join, not in WHERE, where they would remove the whole
    // voucher when no line passes. arg() replaces every %1 with the same column. The currency name
    // is bound first because its placeholder comes first in the text. COALESCE keeps missing words
    // from turning the joined text into null.
    return db.query(
        QStringLiteral(
            "SELECT t.TranNo, t.DocNo, t.TranDate, t.Nature, t.\"Desc\", t.D1 AS ChqNo, t.D1Date AS ChqDt, "
            "t.D2, t.D2Date, t.text1, t.text2, t.text3, t.text4 AS ChqBank, t.text5, t.text6, t.Discount, "
            "t.carriage, t.tramount, t.Received, t.Balance, ? || ' ' || COALESCE(t.WordsAmt, '') AS "
            "WordsAmount, CASE WHEN t.\"Cancel\" = 1 THEN 'CANCELLED' ELSE '' END AS CStatus, "
            "s.Serial, s.AccCode, s.AccName, s.\"Desc\" AS LineDesc, s.%1 AS Amt "
            "FROM Transactions t LEFT JOIN SubTransactions s ON s.TranNo = t.TranNo AND s.%1 IS NOT NULL "
            "AND s.%1 <> 0 WHERE t.TranNo = ? ORDER BY s.Serial")
            .arg(side),
        {currencyName, tranNo});
}

// Renames LineDesc to Desc within the lines, so the layout's detail "desc" shows the line's
// description while the footer's "Desc" shows the voucher's. The query needs two names because
// both come in one flat row.
ReportData report(const Recordset& rows)
{
    return VoucherQuery::nest(rows, HeaderColumns,
                              {{QStringLiteral("TranNo"), QStringLiteral("TranNo")},
                               {QStringLiteral("AccCode"), QStringLiteral("AccCode")},
                               {QStringLiteral("AccName"), QStringLiteral("AccName")},
                               {QStringLiteral("Desc"), QStringLiteral("LineDesc")},
                               {QStringLiteral("Amt"), QStringLiteral("Amt")}});
}

Layout layout(const AppContext& ctx, int docType)
{
    Layout l(QStringLiteral("RecPayPetty"), QStringLiteral("Original"));
    l.page(9801, {1000, 1000, 300, 300});
    l.font = arial(8.25);

    const Font cap = arial(9, Font::Italic);
    const Font capBI = arial(9, BI);
    const Font val = arial(9, Font::Bold);
    const Font valBig = arial(9.75, Font::Bold);

    // Other types leave the captions as the layout stores them.
    QString title, party = QStringLiteral("Received From"), nature = QStringLiteral("Payment Type");
    if (isReceipt(docType)) {
        title = QStringLiteral("RECEIPT NOTE");
        party = QStringLiteral("Received From:");
        nature = QStringLiteral("Receipt Type:");
    } else if (isPayment(docType)) {
        title = QStringLiteral("PAYMENT NOTE");
        party = QStringLiteral("Payment To:");
        nature = QStringLiteral("Payment Type:");
    }

    // The group's header and footer hold what is printed once for the voucher; the account lines
    // go in the layout's detail section between them.
    Group& voucher = l.groupEach(QStringLiteral("childcmd"));
    Section& h = voucher.header;
    h.setHeight(2880);
    place(h, "CoName", {0, 0, 9780, 435}, ctx.BizName, arial(15.75, Font::Bold));
    place(h, "CoAdd", {0, 432, 9780, 285}, ctx.BizAdd, arial(9));
    place(h, "CoTel", {0, 720, 9780, 255}, ctx.BizTel, arial(9));
    bar(h, 0, 1008, 9780).named(QStringLiteral("HeadLine"));
    place(h, "VLabel", {4896, 1224, 4905, 420}, title, arial(15.75, BI)).center().grow().border(RuleGrey);
    place(h, "Label3", {0, 1296, 570, 285}, QStringLiteral("Date"), cap);
    bound(h, "Text1", "TranDate", {576, 1296, 1440, 285}, valBig).formatted(Format::NoteDate);
    place(h, "Label4", {2448, 1296, 1005, 285}, QStringLiteral("Serial No"), cap);
    bound(h, "Text2", "DocNo", {3456, 1296, 1290, 285}, valBig).formatted(QStringLiteral("0"));
    place(h, "NatureLbl", {0, 1872, 1440, 285}, nature, cap);
    bound(h, "Text14", "text3", {1440, 1872, 1590, 285}, val).grow();
    place(h, "NatureType", {3744, 1872, 1155, 285}, QStringLiteral("Cheque No."), cap);
    bound(h, "Text5", "chqno", {4896, 1872, 2295, 285}, val).grow();
    place(h, "Label1", {7632, 1872, 720, 285}, QStringLiteral("Dated"), cap);
    bound(h, "Text8", "chqdt", {8352, 1872, 1440, 285}, val).grow();
    // This box lies across the "Drawn On" row and the rule below it. That does no harm on a valid
    // voucher, for which the query gives an empty status.
    bound(h, "Text7", "cstatus", {0, 2016, 9795, 720}, arial(27.75, BI)).center().stamp();
    place(h, "Label2", {0, 2160, 1440, 285}, QStringLiteral("Drawn On"), cap);
    bound(h, "Text9", "chqbank", {1440, 2160, 8355, 300}, val).grow();
    rule(h, 0, 2592, 9780).named(QStringLiteral("Line3"));
    place(h, "PartyName", {0, 2592, 1440, 285}, party, cap);
    place(h, "AmtLbl", {7920, 2592, 1872, 285}, QStringLiteral("Amount ") + ctx.CurrencySymbol, cap).right();

    Section& d = l.detail;
    d.setHeight(435);
    bound(d, "Text4", "accname", {0, 144, 7920, 285}, val).grow();
    bound(d, "Text11", "desc", {144, 432, 7776, 135}, arial(8.25, Font::Italic)).grow();
    bound(d, "Text6", "amt", {7920, 144, 1860, 285}, val).right().grow().formatted(Format::Money);

    Section& f = voucher.footer;
    // Keeps the total, words and signatures together, and ends the page so that a following
    // voucher starts on a new one.
    f.setHeight(3021).keep().breakAfter();
    rule(f, 0, 144, 9780).named(QStringLiteral("Line2"));
    place(f, "TLbl", {6336, 288, 1311, 285}, QStringLiteral("Total ") + ctx.CurrencySymbol, capBI).right();
    // Shows the total stored in the voucher's header; the printed lines are not added up here.
    bound(f, "Text13", "tramount", {7632, 288, 2160, 285}, valBig).right().grow().formatted(Format::Money);
    place(f, "Label6", {0, 720, 1584, 285}, QStringLiteral("Amount in Words"), cap);
    bound(f, "Text10", "wordsamount", {1584, 720, 8208, 288}, val).grow();
    place(f, "Label5", {0, 1152, 1584, 285}, QStringLiteral("Remarks"), cap);
    bound(f, "Text3", "Desc", {1584, 1152, 8208, 285}, val).grow();
    signatures(f, ctx, 2448,
               {{0, 1155, QStringLiteral("Prepared By")},
                {4032, 1155, QStringLiteral("Received By")},
                {8064, 1290, QStringLiteral("Approved By")}},
               2880);
    return l;
}

// Reads the voucher anew and needs an open connection in ctx. It doesn't go through the hand-over
// that preview() uses.
Document render(const AppContext& ctx, qint64 tranNo, PettyVoucher::Mode mode)
{
    const Recordset rows = query(*ctx.AppConn, ctx.CurrencyName, tranNo, mode);
    return Renderer(layout(ctx, PettyVoucher::tranType(mode))).render(report(rows));
}

bool preview(AppContext& ctx, qint64 tranNo, PettyVoucher::Mode mode, QWidget* parent)
{
    const int docType = PettyVoucher::tranType(mode);
    // The first callback fetches the rows and the second renders the rows it is given, without
    // querying again. Both hold ctx by reference, so neither may be kept longer than ctx lives;
    // the number, mode and type are copied.
    return VoucherPrint::handOver(
        ctx, docType, [&ctx, tranNo, mode] { return query(*ctx.AppConn, ctx.CurrencyName, tranNo, mode); },
        [&ctx, docType](const Recordset& rows) {
            return Renderer(layout(ctx, docType)).render(report(rows));
        },
        parent);
}

} // namespace RecPayPettyPrint
