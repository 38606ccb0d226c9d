#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>

struct AppContext;

// The multi-ledger print: per account a heading with the period, the column captions and (with
// a period) the balance brought forward, its lines with their stored running balances, and a
// totals line with the closing balance. Runs over MultiLedgers::data, grouped by account.
namespace AccLedgerMulti {

struct Options
{
    bool period = false;
    QDate from;
    QDate to;
    bool newPage = false; // every ledger after the first starts a page
    QDate today;          // of the heading without a period
};

Print::Layout layout(const AppContext& ctx, const Options& options);
Print::Document render(const AppContext& ctx, const Options& options, const Print::ReportData& data,
                       const QDate& printDate = QDate::currentDate());

} // namespace AccLedgerMulti
