#pragma once

#include "print/PageModel.h"

#include <QtGlobal>

#include <functional>

class QWidget;
class Recordset;
struct AppContext;

// The accounting voucher's print hand-over: the voucher query goes into ctx.VoucherRst, ctx.DocType
// says the document type, Voucher1 or Voucher2 is shown in the preview, and VoucherRst is released
// when the preview closes.
namespace VoucherPrint {

// The voucher of the document tranNo. A failing query or layout is told to the user; false then.
bool preview(AppContext& ctx, qint64 tranNo, int docType, QWidget* parent);

// The same hand-over for any query of voucher rows (the batch print).
bool show(AppContext& ctx, const std::function<Recordset()>& query, int docType, QWidget* parent);

// The hand-over of any layout: ctx.DocType is set, the query fills ctx.VoucherRst, render lays
// the rows out, the preview shows them, and VoucherRst is released however the print ends.
bool handOver(AppContext& ctx, int docType, const std::function<Recordset()>& query,
              const std::function<Print::Document(const Recordset&)>& render, QWidget* parent);

} // namespace VoucherPrint
