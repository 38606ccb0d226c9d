#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>
#include <QString>

class QWidget;
class Recordset;
struct AppContext;

// The printed purchase bill (layout PurchaseBill, A4). The lines are the saved ones; the header
// and the totals are read from the window as it shows the saved bill.
namespace PurchaseBillPrint {

// The window's boxes as they show the saved bill; amounts as their boxes show them.
struct Shown
{
    QString docNo;
    QDate date;
    QString partyName, partyAddress, partyTel; // the vendor
    QString terms;                             // credit days
    QString d1, d1Date;                        // vendor invoice number and date
    QString d2, d2Date;                        // purchase order number and date
    QString discount;                          // the additional discount
    QString gTotal, carriage, netTotal, paid, balance;
    QString words; // the amount in words, currency name and " only." included
    bool cancelled = false;
};

// The layout filled from the window and the context.
Print::Layout layout(const AppContext& ctx, const Shown& shown);

// The bill laid out over the saved lines.
Print::Document render(const AppContext& ctx, const Shown& shown, const Recordset& lines);

// Hands the lines over through ctx.VoucherRst (DocType 22) and shows the bill modally;
// VoucherRst is released when the preview closes.
void preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent);

} // namespace PurchaseBillPrint
