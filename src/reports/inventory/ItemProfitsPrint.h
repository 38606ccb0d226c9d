#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"
#include "reports/inventory/ItemProfitQuery.h"

#include <QDate>

class Database;
struct AppContext;

// The printed item-wise profit (ItemProfits): a group per sub-category of the scope, also one
// without items, with its items' quantity, cost, sale value and profit and their sums, and the
// sums of every item at the end.
namespace ItemProfitsPrint {

// Sub-categories (subcatid, catid, scat) by their heading, each with its items as "level3".
// Throws DbError.
Print::ReportData data(const Database& db, int fyid, const ItemProfitQuery::Filter& filter);

struct Heading
{
    bool period = false;
    QDate from, to;
    QDate ended; // the end date the heading names without a period
};
Print::Layout layout(const AppContext& ctx, const Heading& heading);
Print::Document render(const AppContext& ctx, const Heading& heading, const Print::ReportData& data,
                       const QDate& printDate = QDate::currentDate());

} // namespace ItemProfitsPrint
