#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>
#include <QString>

class QWidget;
class Recordset;
struct AppContext;

// The printed sale order (layout SaleOrder), delivery challan (layout DeliveryChallan) and purchase
// order (layout PurchaseOrder), the last two on the business's letterhead when their print code
// is 2. The lines are the saved ones; the
// header is read from the window as it shows the saved document.
namespace OrderChallanPrint {

struct Shown
{
    bool challan = false;
    bool purchaseOrder = false;
    QString docNo;
    QDate date;
    QString partyName, partyAddress, partyTel;
    QString terms, d1, d1Date;
    QString vehicle, driver, desc;
    QString conditions; // a purchase order's terms and conditions
    QString words;      // the order's amount in words as the window shows it
    bool cancelled = false;
};

Print::Layout layout(const AppContext& ctx, const Shown& shown);
Print::Document render(const AppContext& ctx, const Shown& shown, const Recordset& lines);
// The document print hand-over (DocType 92, 93 or 94), modal.
void preview(AppContext& ctx, const Shown& shown, const Recordset& lines, QWidget* parent);

} // namespace OrderChallanPrint
