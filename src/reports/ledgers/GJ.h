#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>

struct AppContext;

// The printed journal report, landscape: the period's lines as the journal report lists them,
// cancelled documents' lines printed like the others, with the period's totals at the end.
namespace GJ {

Print::Layout layout(const AppContext& ctx, const QDate& from, const QDate& to);
Print::Document render(const AppContext& ctx, const QDate& from, const QDate& to,
                       const Print::ReportData& data, const QDate& printDate = QDate::currentDate());

} // namespace GJ
