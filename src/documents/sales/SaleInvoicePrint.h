#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;
class Recordset;
struct AppContext;

// The printed sale invoice in the five layouts the invoice print code chooses: Invoice (A4),
// Invoice0 (A4 without the discount column), Invoice01 (A5 landscape), Invoice02 (A5 portrait)
// and Invoice6 (80 mm point-of-sale roll). The lines are the saved ones; the header and the
// totals are read from the window as it shows the saved invoice.
namespace SaleInvoicePrint {

// The window's boxes as they show the saved invoice; amounts as their boxes show them.
struct Shown
{
    QString docNo;
    QDate date;
    QString partyName, partyAddress, partyTel;
    QString terms;
    QString d1, d1Date, d2, d2Date;
    QString discount; // the invoice discount
    QString disc;     // the lines' discounts together
    QString gTotal, carriage, netTotal, received, balance;
    QString tCtn, tBonus, grTot, tExc;
    QString words; // the amount in words, currency name and " only." included
    bool cancelled = false;
};

// The layout's name for a print code; empty when the code names none.
QString layoutName(int invoiceType);

// The layout for ctx.InvoiceType filled from the window and the context; none when the code
// names no layout.
std::optional<Print::Layout> layout(const AppContext& ctx, const Shown& shown);

// The invoice laid out; none when the print code names no layout.
std::optional<Print::Document> render(const AppContext& ctx, const Shown& shown, const Recordset& lines);

// Hands the lines over through ctx.VoucherRst (DocType 32) and shows the layout of
// ctx.InvoiceType modally; VoucherRst is released when the preview closes. False, with nothing
// shown, when the code names no layout.
bool preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent);

} // namespace SaleInvoicePrint
