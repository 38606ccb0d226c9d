#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/XlsxExport.h"

#include <QDate>
#include <QString>

#include <functional>

namespace Print {
class ReportData;
}
class Recordset;
struct AppContext;

// The printed inventory balances (StockBalRpt, StockBalRpt2: grouped by category and
// sub-category; StockBalRptRange, StockBalRptRange2: a flat list of a code range), quantities
// alone or with cost and value, and the balances' spreadsheet.
namespace InventoryBalancesPrint {

enum class Shape { Grouped, Range };

// What the window's filters were when the rows were made.
struct Heading
{
    QDate from, to;
    QString brand;    // the chosen brand's name; empty: every brand
    QString location; // the chosen location's name; empty: every location
};

QString layoutName(Shape shape, bool values);
Print::Layout layout(const AppContext& ctx, Shape shape, bool values, const Heading& h);
// Grouped: the rows of InventoryBalancesQuery::byCategory(); Range: its run().
Print::Document render(const AppContext& ctx, Shape shape, bool values, const Heading& h,
                       const Print::ReportData& rows, const QDate& printDate = QDate::currentDate());

// "From January 01, 2026 To March 31, 2026": the sheet's period line.
QString sheetPeriod(const QDate& from, const QDate& to);

// The sheet of the balance rows (InventoryBalancesQuery::fields(), read one at a time) with the
// totals line: `totalCaption` under Opening Balance and the window's total text under Value.
XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 rows,
                 const QString& totalCaption, const QString& totalText);

} // namespace InventoryBalancesPrint
