#pragma once

#include "documents/cash/PettyVoucher.h"
#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

class Database;
class QWidget;
class Recordset;
struct AppContext;

// The petty voucher's note (layout RecPayPetty, "RECEIPT NOTE" or "PAYMENT NOTE"): the voucher's
// header with the cheque details as stored, its account lines on the voucher's side in line order
// (never the balancing line, never a nil line), the total and the words. One page per voucher.
namespace RecPayPettyPrint {

// The note query: one row per printed line (one row with empty line fields for a voucher without
// such a line), the header's columns first.
Recordset query(const Database& db, const QString& currencyName, qint64 tranNo, PettyVoucher::Mode mode);
// The rows as the layout binds them: the vouchers with their lines under "childcmd".
Print::ReportData report(const Recordset& rows);

// The layout titled by the document type (39 and 38 receipts, 29 and 28 payments).
Print::Layout layout(const AppContext& ctx, int docType);

Print::Document render(const AppContext& ctx, qint64 tranNo, PettyVoucher::Mode mode);

// The print hand-over (DocType 39 or 29, the rows in VoucherRst) and the modal preview.
bool preview(AppContext& ctx, qint64 tranNo, PettyVoucher::Mode mode, QWidget* parent);

} // namespace RecPayPettyPrint
