#pragma once

#include "print/Layout.h"
#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct AppContext;

// The item analysis print (PurchSaleAnalysis): one line per analysis row with the grid's
// columns and the five sums at the end; the side printed picks the title, the party heading and
// the first column (the document reference, or the vendor's invoice number).
namespace AnalysisPrint {

struct Heading
{
    TradeSide side = TradeSide::Sale;
    QString itemName;
    bool period = false; // off: the period ended on the earlier of today and the year's end
    QDate from, to;
};

// "For The Period From  ...  To  ..." or "For The Period Ended On  ...".
QString periodLine(const AppContext& ctx, const Heading& h, const QDate& today);

// The analysis fields the layout reads.
const QStringList& columns();

Print::Layout layout(const AppContext& ctx, const Heading& h, const QDate& today = QDate::currentDate());

} // namespace AnalysisPrint
