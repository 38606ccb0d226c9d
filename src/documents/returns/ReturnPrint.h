#pragma once

#include "documents/invoicing/ReturnSide.h"
#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>
#include <QString>

class QWidget;
class Recordset;
struct AppContext;

// The printed credit note (layout SReturn) and debit note (layout PReturn), A4. The lines are
// the saved ones; the header and the totals are read from the window as it shows the saved
// return.
namespace ReturnPrint {

// The window's boxes as they show the saved return; amounts as their boxes show them.
struct Shown
{
    QString docNo;
    QDate date;
    QString partyName, partyAddress, partyTel;
    QString terms;      // credit days
    QString d1, d1Date; // sale invoice; on a debit note the vendor's invoice
    QString d2, d2Date; // the purchase of a debit note
    QString discount;
    QString gTotal, carriage, netTotal, received, balance;
    QString words; // the amount in words, currency name and " only." included
    QString desc;  // the remarks
    bool cancelled = false;
};

Print::Layout layout(const AppContext& ctx, const ReturnSide& side, const Shown& shown);
Print::Document render(const AppContext& ctx, const ReturnSide& side, const Shown& shown,
                       const Recordset& lines);
// Hands the lines over through ctx.VoucherRst (DocType 35 or 25) and shows the note modally.
void preview(AppContext& ctx, const ReturnSide& side, const Shown& shown, const Recordset& lines,
             QWidget* parent);

} // namespace ReturnPrint
