#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>

class Database;
struct AppContext;

// The printed lists of the opening balances: AccOB, the account lines under their sub type and
// main type with the balance of each, and InvOB, one location's opening stock by category.
namespace OpeningPrint {

// Main types with their sub types (member level2) and the lines of the opening (member level3).
Print::ReportData accountsData(const Database& db, int fyid, qint64 tranNo);
Print::Layout accountsLayout(const AppContext& ctx);
Print::Document accounts(const AppContext& ctx, qint64 tranNo, const QDate& printDate = QDate::currentDate());

// Categories with the location's opening lines (member level3).
Print::ReportData stockData(const Database& db, int fyid, qint64 tranNo, int locationId);
Print::Layout stockLayout(const AppContext& ctx, const QString& locationName);
Print::Document stock(const AppContext& ctx, qint64 tranNo, int locationId, const QString& locationName,
                      const QDate& printDate = QDate::currentDate());

} // namespace OpeningPrint
