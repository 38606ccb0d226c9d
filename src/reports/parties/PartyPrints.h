#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "reports/parties/PartyBalances.h"

#include <QDate>
#include <QStringList>

namespace Print {
class ReportData;
}
class Recordset;
struct AppContext;

// The printed party balances (AccBalRptCus, AccBalRptSup, AccBalRptCash) and aging
// (AgingReport10, AgingReport30). Each prints the rows its window shows and copies the totals
// the window's boxes show, so the print always matches the window's last run.
namespace PartyPrints {

// What a balance window hands its layout: its dates and its opening and closing boxes' texts.
struct BalanceHeading
{
    QDate from;
    QDate to;
    QString openBalance;
    QString closeBalance;
};

Print::Layout balanceLayout(const AppContext& ctx, PartyBalances::Kind kind, const BalanceHeading& h);
Print::Document renderBalances(const AppContext& ctx, PartyBalances::Kind kind, const BalanceHeading& h,
                               const Recordset& rows, const QDate& printDate = QDate::currentDate());

// The side comes from ctx.SaleOrPurchase (2 payables, 4 receivables); bucketTotals are the texts
// of the window's four total boxes of the set printed (T1..T4 or T5..T8).
enum class Gap { Ten, Thirty };
Print::Layout agingLayout(const AppContext& ctx, Gap gap, const QStringList& bucketTotals);
Print::Document renderAging(const AppContext& ctx, Gap gap, const QStringList& bucketTotals,
                            const Print::ReportData& rows, const QDate& printDate = QDate::currentDate());

} // namespace PartyPrints
