/*
 * Prints a receipt or payment note from a document and its totals in memory, without a query.
 * shown() gathers the values as texts, noteRow() turns them into a single row, and layout() binds
 * that row's columns. The layout depends on the values too, since nil deductions collapse and a
 * repeated total is hidden. So layout() and noteRow() must get the same Shown, as they do in
 * render() and preview().
 */
#include "documents/cash/RecPayPrint.h"

#include "data/Recordset.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/DocumentPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "shell/AppContext.h"

using namespace Print;
using namespace DocumentPrint;

namespace {

constexpr int ReceiptType = 38;
constexpr int PaymentType = 28;

// Only the preview needs the type number; the layout chooses its captions by mode.
int docType(RecPayPrint::Mode mode)
{
    return mode == RecPayPrint::Mode::Receipt ? ReceiptType : PaymentType;
}

bool sameAmount(double a, double b)
{
    return Amount::cents(a) == Amount::cents(b);
}

// A label of the note in its font.
Control& place(Section& s, const char* name, const QRect& r, const QString& text, const Font& f)
{
    return s.label(QLatin1String(name), r, text).font(f);
}

Control& bound(Section& s, const char* name, const char* column, const QRect& r, const Font& f)
{
    return s.field(QLatin1String(column), r).named(QLatin1String(name)).font(f);
}

} // namespace

namespace RecPayPrint {

// Takes the totals as given and doesn't recompute them. They must belong to this same document, or
// the note would mix two states.
Shown shown(const ReceiptPayment& doc, const ReceiptPaymentTotals& t)
{
    Shown v;
    v.mode = doc.mode;
    v.docNo = doc.docNo;
    v.date = doc.date;
    v.party = doc.partyName;
    v.nature = ReceiptPaymentPosting::nature(doc);
    v.chqNo = doc.chqNo;
    v.chqDate = doc.chqDt;
    // A receipt names the bank of the cheque received, a payment the account it is paid from.
    v.drawnOn = doc.mode == Mode::Receipt ? doc.chqBank : doc.bankName;
    v.invoices = ReceiptPaymentPosting::settledList(doc);
    v.remarks = doc.desc;
    v.received = t.amtText;
    v.wht = t.whTaxText;
    v.advance = t.advAdjText;
    v.discount = t.discText;
    v.total = t.amt2PartyText;
    v.words = t.wordsAmt;
    v.cancelled = doc.cancelled;
    return v;
}

Recordset noteRow(const AppContext& ctx, const Shown& v)
{
    // Names and values are matched by position alone, 16 of each, so a column must be added or
    // moved in both lists. Some names don't tell their content: the advance goes under
    // "additionaltax" and the withholding tax under "carriage", and layout() binds them by those
    // names.
    const QStringList columns{
        QStringLiteral("DocNo"),    QStringLiteral("TranDate"),      QStringLiteral("text1"),
        QStringLiteral("text3"),    QStringLiteral("ChqNo"),         QStringLiteral("ChqDt"),
        QStringLiteral("ChqBank"),  QStringLiteral("text8"),         QStringLiteral("Desc"),
        QStringLiteral("Discount"), QStringLiteral("additionaltax"), QStringLiteral("carriage"),
        QStringLiteral("tramount"), QStringLiteral("Received"),      QStringLiteral("WordsAmount"),
        QStringLiteral("CStatus")};
    // The amounts come as texts and are read back to numbers here, because the layout applies its
    // own number formats. A document number that isn't numeric becomes 0.
    const Recordset::Row row{v.docNo.toLongLong(),
                             v.date,
                             v.party,
                             v.nature,
                             v.chqNo,
                             v.chqDate,
                             v.drawnOn,
                             v.invoices,
                             v.remarks,
                             number(v.discount),
                             number(v.advance),
                             number(v.wht),
                             number(v.total),
                             number(v.received),
                             ctx.CurrencyName + QLatin1Char(' ') + v.words,
                             v.cancelled ? QStringLiteral("CANCELLED") : QString()};
    return Recordset(columns, {row});
}

Layout layout(const AppContext& ctx, const Shown& v)
{
    const bool receipt = v.mode == Mode::Receipt;
    Layout l(QStringLiteral("RecPay"),
             receipt ? QStringLiteral("Receipt Note") : QStringLiteral("Payment Note"));
    l.page(9795, {1000, 500, 300, 300});
    l.font = arial(8.25);
    l.reportFooter.keep().breakAfter();

    Section& d = l.detail;
    // The whole note stands in the detail section, as there is just one row; it is kept on one
    // page and followed by a break.
    d.setHeight(6480).keep().breakAfter();

    const Font big = arial(15.75, Font::Bold);
    const Font plain9 = arial(9);
    const Font cap = arial(9, Font::Italic);
    const Font capBI = arial(9, BI);
    const Font val = arial(9, Font::Bold);
    const Font valBig = arial(9.75, Font::Bold);
    const Font words = arial(9.75);

    place(d, "CoName", {0, 0, 9792, 435}, ctx.BizName, big);
    place(d, "CoAdd", {0, 432, 9792, 285}, ctx.BizAdd, plain9);
    place(d, "CoTel", {0, 720, 9792, 255}, ctx.BizTel, plain9);
    bar(d, 0, 1008, 9792).named(QStringLiteral("HeadLine"));

    const QString sym = ctx.CurrencySymbol;
    place(d, "VLabel", {4896, 1224, 4899, 420},
          receipt ? QStringLiteral("RECEIPT NOTE") : QStringLiteral("PAYMENT NOTE"), arial(15.75, BI))
        .center()
        .grow()
        .border(RuleGrey);
    place(d, "Label3", {0, 1296, 570, 285}, QStringLiteral("Date"), cap);
    bound(d, "Text1", "TranDate", {576, 1296, 1440, 285}, valBig).formatted(Format::NoteDate);
    place(d, "Label4", {2448, 1296, 1005, 285}, QStringLiteral("Serial No"), cap);
    bound(d, "Text2", "DocNo", {3456, 1296, 1290, 285}, valBig).formatted(QStringLiteral("0"));

    place(d, "PartyName", {0, 1872, 1584, 285},
          receipt ? QStringLiteral("Received From:") : QStringLiteral("Payment To:"), cap);
    bound(d, "Text4", "text1", {1584, 1872, 8205, 288}, val).grow();
    place(d, "NatureLbl", {0, 2160, 1584, 285},
          receipt ? QStringLiteral("Receipt Type:") : QStringLiteral("Payment Type:"), cap);
    bound(d, "Text14", "text3", {1584, 2160, 2016, 285}, val).grow();
    place(d, "NatureType", {3744, 2160, 1155, 285}, QStringLiteral("Cheque No."), cap);
    bound(d, "Text5", "chqno", {4896, 2160, 2298, 285}, val).grow();
    place(d, "Label1", {7632, 2160, 720, 285}, QStringLiteral("Dated"), cap);
    bound(d, "Text8", "chqdt", {8352, 2160, 1437, 285}, val).grow();
    // The stamp is decided by the flag when the layout is built, not by the row's CStatus column,
    // which this layout doesn't bind.
    stamp(d, 2304, 9795, v.cancelled);
    place(d, "Label2", {0, 2448, 1584, 285}, QStringLiteral("Drawn On"), cap);
    bound(d, "Text9", "chqbank", {1584, 2448, 8211, 288}, val).grow();
    place(d, "Label7", {0, 2736, 1584, 288}, QStringLiteral("Against Invoices"), cap);
    bound(d, "Text17", "text8", {1584, 2736, 8211, 288}, val).grow();
    place(d, "Label5", {0, 3024, 1584, 285}, QStringLiteral("Remarks"), cap);
    bound(d, "Text3", "Desc", {1584, 3024, 8211, 285}, val).grow();
    rule(d, 0, 3456, 9795).named(QStringLiteral("Line2"));

    place(d, "Label6", {0, 3600, 2010, 285}, QStringLiteral("Amount in Words"), capBI);
    place(d, "AmtLbl", {4752, 3600, 2880, 288},
          (receipt ? QStringLiteral("Amount Received ") : QStringLiteral("Amount Paid ")) + sym, capBI)
        .right();
    bound(d, "Amt1", "received", {7632, 3600, 2160, 288}, valBig).formatted(Format::Money).right().grow();
    // Ends at 4320, left of the deduction captions that begin at 4752, so long words can grow
    // downwards beside those rows.
    bound(d, "Text10", "wordsamount", {0, 3888, 4320, 870}, words).grow();

    // The deduction rows, each under the one before; a nil one collapses so the rest close up.
    const struct
    {
        const char* capName;
        const char* word;
        const char* valName;
        const char* column;
        // Refers to the text inside v without copying it, so this table is valid only while v is.
        // The text decides whether the row is nil; the printed figure comes from the bound column.
        const QString& box;
        QString format;
    } rows[] = {
        {"ITLbl", "With-holding Tax Deducted ", "Amt2", "carriage", v.wht, QStringLiteral("#,##0.00")},
        {"AdvLbl", "Advance Adjusted ", "Amt5", "additionaltax", v.advance, Format::Money},
        {"DiscLbl", "Discount ", "Amt6", "discount", v.discount, Format::Money},
        {"TLbl", "Total ", "Amt7", "tramount", v.total, Format::Money}};
    // Starts directly under the amount row: 3600 + 288 = 3888.
    int top = 3888;
    // With no tax, an advance of 50.00 and no discount, the tax row shrinks to nothing at 3888,
    // the advance takes 3888 to 4173, the discount shrinks at 4173 and the total lands at 4173.
    for (const auto& r : rows) {
        Control& c = place(d, r.capName, {4752, top, 2880, 285}, QLatin1String(r.word) + sym, capBI).right();
        Control& f =
            bound(d, r.valName, r.column, {7632, top, 2160, 285}, valBig).formatted(r.format).right().grow();
        // Recognises the total by its address, which works because the loop takes the rows by
        // reference. The total must stay at index 3; another row placed there would escape
        // collapsing.
        const bool isTotal = &r == &rows[3];
        if (!isTotal && sameAmount(number(r.box), 0)) {
            c.visible = f.visible = false;
            c.rect.setHeight(0);
            f.rect.setHeight(0);
        }
        // Read after the height may have been set to 0, so a collapsed row takes no space. top() +
        // height() is used because QRect::bottom() gives one less.
        top = f.rect.top() + f.rect.height();
    }
    // Deductions that come to nothing: the total would repeat the amount row.
    if (sameAmount(number(v.total), number(v.received))) {
        // Found by control name, so these two must match the last entry of the table above. As the
        // total is the last of the stacked rows, nothing below it has to move up.
        l.hide(QStringLiteral("TLbl"));
        l.hide(QStringLiteral("Amt7"));
    }

    // Placed at a fixed height within the 6480 of the section, so the signatures don't move when
    // deduction rows collapse.
    signatures(d, ctx, 5904,
               {{0, 1155, QStringLiteral("Prepared By")},
                {4032, 1155, QStringLiteral("Received By")},
                {8064, 1290, QStringLiteral("Approved By")}},
               2880);
    return l;
}

Document render(const AppContext& ctx, const Shown& shown)
{
    return Renderer(layout(ctx, shown)).render(ReportData(noteRow(ctx, shown)));
}

// Passes the layout and the row separately, both built from the same values, with the type number
// for the mode.
void preview(AppContext& ctx, const Shown& shown, QWidget* parent)
{
    DocumentPrint::preview(ctx, docType(shown.mode), layout(ctx, shown), noteRow(ctx, shown), parent);
}

} // namespace RecPayPrint
