#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"
#include "stock/BelowReorder.h"

#include <QDate>

class Database;
struct AppContext;

// The printed re-order list (InvBelowReorderRep): every category but Service as a group, also one
// without listed items, its items at or below their level under it.
namespace BelowReorderPrint {

// Categories (catid, catname) by code, each with its listed items as "level3". Throws DbError.
Print::ReportData data(const Database& db, int fyid, const QString& invMove, BelowReorder::Levels levels);
Print::Layout layout(const AppContext& ctx);
Print::Document render(const AppContext& ctx, const Print::ReportData& data,
                       const QDate& printDate = QDate::currentDate());

} // namespace BelowReorderPrint
