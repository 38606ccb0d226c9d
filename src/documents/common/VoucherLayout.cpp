/*
 * Describes the printed voucher as a layout of sections: a header with the business and document
 * data, one detail row per account line, and a footer with totals, amount in words and signatures.
 * The document type selects one of two kinds through kindOf, and title and layout then take that
 * kind. Both kinds share one description, and `one` switches the few measures and the line
 * description that differ.
 */
#include "documents/common/VoucherLayout.h"

#include "documents/common/DocumentPrint.h"
#include "print/Format.h"
#include "shell/AppContext.h"

#include <QHash>

using namespace Print;

namespace {

// These keys do double duty: they give the titles, and kindOf uses them to decide which types
// print as Voucher1. Adding a type here also changes its layout.
const QHash<int, QString>& voucher1Titles()
{
    static const QHash<int, QString> t = {
        {38, QStringLiteral("CUSTOMER RECEIPT VOUCHER")}, {39, QStringLiteral("PETTY RECEIPT VOUCHER")},
        {28, QStringLiteral("VENDOR PAYMENT VOUCHER")},   {29, QStringLiteral("PETTY PAYMENT VOUCHER")},
        {41, QStringLiteral("GENERAL JOURNAL VOUCHER")},
    };
    return t;
}

const QHash<int, QString>& voucher2Titles()
{
    static const QHash<int, QString> t = {
        {22, QStringLiteral("PURCHASE VOUCHER")},
        {25, QStringLiteral("PURCHASE RETURN VOUCHER")},
        {32, QStringLiteral("SALE VOUCHER")},
        {35, QStringLiteral("SALE RETURN VOUCHER")},
        {45, QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER")},
        {47, QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER")},
    };
    return t;
}

const QColor Rule(128, 128, 128);

} // namespace

// Any type missing from the first table becomes Voucher2, even one that has no title there either.
VoucherLayout::Kind VoucherLayout::kindOf(int docType)
{
    return voucher1Titles().contains(docType) ? Kind::Voucher1 : Kind::Voucher2;
}

// A type missing from the kind's table gives an empty title, for example 38 asked for as Voucher2.
QString VoucherLayout::title(Kind kind, int docType)
{
    return (kind == Kind::Voucher1 ? voucher1Titles() : voucher2Titles()).value(docType);
}

Layout VoucherLayout::layout(Kind kind, const AppContext& ctx, int docType)
{
    const bool one = kind == Kind::Voucher1;
    Layout l(one ? QStringLiteral("Voucher1") : QStringLiteral("Voucher2"), QStringLiteral("Voucher"));
    // The second kind's page is slightly wider because its words field ends at 1584 + 8505 =
    // 10089, past 10080; in the first kind it ends at 1584 + 8496 = 10080.
    const int w = one ? 10080 : 10095;
    l.page(w, {1000, 500, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    const Font caption("Arial", 9, Font::Italic);
    const Font bold9("Arial", 9, Font::Bold);
    const Font head("Arial", 9, Font::Bold | Font::Italic);
    const Font line("Arial", 9.75);
    const Font total("Arial", 9.75, Font::Bold);

    Group& doc = l.groupEach(QStringLiteral("childcmd"));
    Section& h = doc.header;
    h.setHeight(2880);
    if (!one)
        h.keep();
    h.label("CoName", {0, 0, 10080, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    h.label("CoAdd", {0, 432, 10080, 285}, ctx.BizAdd).font({"Arial", 9.75});
    h.label("CoTel", {0, 672, 10080, 285}, ctx.BizTel).font({"Arial", 9.75});
    h.box({0, 1008, 10080, 45}).named("HeadLine").fill(Rule);
    // The longer titles, such as the one for type 47, do not fit the box on one line at this size,
    // hence grow.
    h.label("VLabel", {4752, 1224, 5325, 360}, title(kind, docType))
        .font({"Arial", 15.75, Font::Bold | Font::Italic})
        .center()
        .border(Rule)
        .grow();
    const int serialHeight = one ? 285 : 300;
    h.label({0, 1296, 1155, serialHeight}, QStringLiteral("Serial No :")).font(caption);
    h.field("DocNo", {1152, 1296, 1155, serialHeight}).font(bold9).formatted(QStringLiteral("0"));
    h.label({2448, 1296, 570, 285}, QStringLiteral("Date :")).font(caption);
    h.field("TranDate", {3024, 1296, 1305, 285}).font(bold9).formatted(Format::VoucherDate);
    h.label({0, 1872, 1155, 285}, QStringLiteral("Description :")).font(caption);
    h.field("Desc", {1152, 1872, 8925, 285}).font(bold9).grow();
    // Lies across the description and the top of the grey bar on purpose: it runs from 1872 to
    // 1872 + 855 = 2727, and the bar starts at 2592.
    h.field("CStatus", {0, 1872, 10080, 855}).font({"Arial", 36, Font::Bold | Font::Italic}).center().stamp();
    h.box({0, 2592, 10080, 285}).named("HeadBar").fill(BandGrey).border(Rule);
    h.label({144, 2592, 1305, 285}, QStringLiteral("Acc Code")).font(head);
    h.label({1440, 2592, 2895, 285}, QStringLiteral("Account Name")).font(head);
    // The amount columns start at 6768 and 8352 in the header, the detail and the footer totals
    // alike; move one and the other two must follow.
    h.label("DrLbl", {6768, 2592, one ? 1590 : 1575, 285}, "Debit (" + ctx.CurrencySymbol + ")")
        .font(head)
        .right();
    h.label("CrLbl", {8352, 2592, one ? 1575 : 1590, 285}, "Credit (" + ctx.CurrencySymbol + ")")
        .font(head)
        .right();

    // Voucher1 rows are taller to hold a second line, which ends at 432 + 135 = 567. Voucher2 rows
    // need only 144 + 285 = 429.
    l.detail.setHeight(one ? 570 : 435);
    l.detail.field("AccCode", {144, 144, 1290, 285}).font(line).grow();
    // In Voucher1 the name ends where the debit column begins, 1440 + 5328 = 6768; in Voucher2 it
    // stops 144 short of it.
    l.detail.field("AccName", {1440, 144, one ? 5328 : 5184, 285}).font(line).grow();
    // Reads a field called Desc like the header does, so it gets a name of its own to keep the two
    // apart.
    if (one)
        l.detail.field("Desc", {1440, 432, 5328, 135})
            .named("LineDesc")
            .font({"Arial", 9, Font::Italic})
            .grow();
    l.detail.field("Debit", {6768, 144, 1590, 285}).font(line).right().formatted(Format::Money);
    l.detail.field("Credit", {8352, 144, 1575, 285}).font(line).right().formatted(Format::Money);

    Section& f = doc.footer;
    f.setHeight(one ? 2593 : 2589).keep().breakAfter();
    f.box({0, 144, 10080, one ? 288 : 285}).named("FootBar").fill(BandGrey).border(Rule);
    f.label("TotLbl", {5184, 144, 1443, 285}, QStringLiteral("Totals"))
        .font({"Arial", 9.75, Font::Bold | Font::Italic})
        .right();
    // Sums the field the detail rows print. The separate name tells the total from the Debit field
    // of the rows, and the same goes for the credit total below.
    f.sum("Debit", {6768, 144, one ? 1581 : 1575, 285})
        .named("TotDebit")
        .font(total)
        .right()
        .formatted(Format::Money);
    f.sum("Credit", {8352, 144, one ? 1581 : 1590, 285})
        .named("TotCredit")
        .font(total)
        .right()
        .formatted(Format::Money);
    f.label({0, 576, 1590, 285}, QStringLiteral("Amount in Words :")).font(caption);
    f.field("WordsAmt", {1584, 576, one ? 8496 : 8505, 585}).font(bold9).grow();
    // The first and last signature places start at 0 and 8352, the latter in line with the credit
    // column.
    DocumentPrint::signatures(f, ctx, 2016,
                              {{0, 1155, QStringLiteral("Prepared By")},
                               {4176, 1155, QStringLiteral("Checked By")},
                               {8352, 1290, QStringLiteral("Approved By")}},
                              one ? 3456 : 3450);
    return l;
}
