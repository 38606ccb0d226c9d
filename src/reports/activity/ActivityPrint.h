#pragma once

#include "print/Layout.h"
#include "reports/activity/ActivityFilter.h"

#include <QDate>
#include <QString>

struct AppContext;

// The activity reports' prints: the invoice-wise rows (SaleActivityInvoice /
// PurchaseActivityInvoice) and the party-wise rows (SaleActivityParty / PurchaseActivityParty),
// each a line per row of the window's run with the sums at the end.
namespace ActivityPrint {

struct Heading
{
    TradeSide side = TradeSide::Sale;
    bool period = false; // off: the period ended on the earlier of today and the year's end
    QDate from, to;
};

// "For The Period From  January 01, 2026  To  ..." or "For The Period Ended On  ...".
QString periodLine(const AppContext& ctx, const Heading& h, const QDate& today);

// The fields each layout reads, in the windows' result names.
QStringList invoiceFields(TradeSide side);
QStringList partyFields(TradeSide side);

Print::Layout invoiceLayout(const AppContext& ctx, const Heading& h,
                            const QDate& today = QDate::currentDate());
Print::Layout partyLayout(const AppContext& ctx, const Heading& h, const QDate& today = QDate::currentDate());

} // namespace ActivityPrint
