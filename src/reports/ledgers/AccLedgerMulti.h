#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"
#include "reports/common/LedgerPeriod.h"

struct AppContext;

// The multi-ledger print: per account a heading with the period, the column captions and (with
// a period) the balance brought forward, its lines with their stored running balances, and a
// totals line with the closing balance. Runs over MultiLedgers::data, grouped by account.
namespace AccLedgerMulti {

using Options = LedgerPrintOptions;

Print::Layout layout(const AppContext& ctx, const Options& options);
Print::Document render(const AppContext& ctx, const Options& options, const Print::ReportData& data,
                       const QDate& printDate = QDate::currentDate());

} // namespace AccLedgerMulti
