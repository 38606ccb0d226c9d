#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>

class QWidget;
struct AppContext;

// The two statements on paper, in whole units: BalSheet (side by side down the page, by nature
// and main type) and IncStatement (by statement, nature and main type, with the net profit).
namespace StatementPrint {

// heading: the balance sheet's "As On" line or the income statement's period.
Print::Layout balanceSheet(const AppContext& ctx, const QString& heading);
Print::Layout incomeStatement(const AppContext& ctx, const QString& heading);

Print::Document render(const Print::Layout& layout, const Print::ReportData& data,
                       const QDate& printDate = QDate::currentDate());

void preview(const Print::Layout& layout, const Print::ReportData& data, QWidget* parent);

} // namespace StatementPrint
