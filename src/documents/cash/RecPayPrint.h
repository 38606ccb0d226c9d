#pragma once

#include "documents/cash/ReceiptPayment.h"
#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>
#include <QString>

class QWidget;
class Recordset;
struct AppContext;

// The printed receipt or payment note (layout RecPay): one page per note, its deduction rows
// closing up when they are nil and the total row hidden when it equals the amount paid in.
namespace RecPayPrint {

using Mode = ReceiptPayment::Mode;

// The window's boxes as they show the saved document; amounts as their boxes show them.
struct Shown
{
    Mode mode = Mode::Receipt;
    QString docNo;
    QDate date;
    QString party;  // the customer or vendor name
    QString nature; // "Cash" or "Cheque"
    QString chqNo, chqDate;
    QString drawnOn;  // receipts: the customer's bank; payments: the cash or bank account paid from
    QString invoices; // the settled invoices' or bills' numbers, each followed by ", "
    QString remarks;
    QString received; // paid in cash or by cheque
    QString wht, advance, discount;
    QString total; // settled with the party
    QString words; // the stored words of the total, " only." included, without the currency name
    bool cancelled = false;
};

// The boxes of a saved document and its totals as the note prints them.
Shown shown(const ReceiptPayment& doc, const ReceiptPaymentTotals& totals);

// The note's one row, as the layout binds it.
Recordset noteRow(const AppContext& ctx, const Shown& shown);

// The layout titled for the mode, its rows collapsed by the shown amounts.
Print::Layout layout(const AppContext& ctx, const Shown& shown);

Print::Document render(const AppContext& ctx, const Shown& shown);

// Hands the note row over through ctx.VoucherRst (DocType 38 or 28) and shows the note modally;
// VoucherRst is released when the preview closes.
void preview(AppContext& ctx, const Shown& shown, QWidget* parent);

} // namespace RecPayPrint
