#pragma once

#include "documents/stock/StockDocument.h"
#include "print/Layout.h"
#include "print/PageModel.h"

#include <QDate>
#include <QString>

class QWidget;
class Recordset;
struct AppContext;

// The printed stock documents (AddInvAdjustment, RedInvAdjustment, InvTransfer). The lines are
// the saved ones (a transfer's stock-out lines); the header is read from the window as it shows
// the saved document.
namespace StockDocumentPrint {

// The window's boxes as they show the saved document.
struct Shown
{
    QString docNo;
    QDate date;
    QString location;   // an adjustment's location, a transfer's source
    QString locationTo; // a transfer's target
    QString remarks;
    QString words; // the amount in words, currency name and " only." included
    bool cancelled = false;
};

Print::Layout layout(const AppContext& ctx, StockDocument::Mode mode, const Shown& shown);

// The document laid out over the saved lines.
Print::Document render(const AppContext& ctx, StockDocument::Mode mode, const Shown& shown,
                       const Recordset& lines);

// Hands the lines over through ctx.VoucherRst (DocType 45, 47 or 43) and shows the layout
// modally; VoucherRst is released when the preview closes.
void preview(AppContext& ctx, StockDocument::Mode mode, const Shown& shown, const Recordset& lines,
             QWidget* parent);

} // namespace StockDocumentPrint
