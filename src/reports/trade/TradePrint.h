#pragma once

#include "print/Layout.h"
#include "print/ReportData.h"
#include "print/XlsxExport.h"
#include "reports/common/TradeHeading.h"

#include <QDate>
#include <QString>

struct AppContext;
class TradeSummary;
class TradeRegister;

// The trade reports' prints (SalePurch for the summaries, SalePurchDetail for the registers) and
// sheets. A print's rows go by type, each type opened by a row of its own, so both types' groups
// print even when one has no documents; the rows are read from the queries as the print goes.
namespace TradePrint {

Print::Layout summaryLayout(const AppContext& ctx, const Heading& h,
                            const QDate& today = QDate::currentDate());
Print::Layout registerLayout(const AppContext& ctx, const Heading& h,
                             const QDate& today = QDate::currentDate());

// Every row the filter keeps, by type (invoices or bills first), read on demand.
Print::ReportData summaryRows(const TradeSummary& query, const TradeFilter& filter);
Print::ReportData registerRows(const TradeRegister& query, const TradeFilter& filter);

// The sheets: `read` gives the report's rows in order (fields as the query's), `rows` about how
// many; `totals` the total boxes' texts.
XlsxExport summarySheet(const Heading& h, Reader read, qint64 rows, const QStringList& totals,
                        const QDate& today = QDate::currentDate());
XlsxExport registerSheet(const Heading& h, Reader read, qint64 rows, const QStringList& totals,
                         const QDate& today = QDate::currentDate());

} // namespace TradePrint
