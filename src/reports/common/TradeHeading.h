#pragma once

#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

// What the prints and sheets of the trade reports (the summaries and registers by document, by
// party and by item) put above their rows: the side's period line and the document types' titles.
namespace TradePrint {

struct Heading
{
    TradeSide side = TradeSide::Sale;
    bool period = false; // off: the period ended on the earlier of today and the year's end
    QDate from, to;
    QDate yearEnd;
};

// "For The Period From  January 01, 2026  To  ..." or "For The Period Ended On  ...".
QString periodLine(const Heading& h, const QDate& today);

// The group title of a type: "SALES INVOICES", "SALE RETURNS", "PURCHASES", "PURCHASE RETURNS".
QString typeName(int tranType);

// A report's rows in order, one per call (fills the row, true; false after the last).
using Reader = std::function<bool(QVariantList& row)>;

} // namespace TradePrint
