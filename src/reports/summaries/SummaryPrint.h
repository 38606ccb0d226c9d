#pragma once

#include "print/Layout.h"
#include "print/ReportData.h"
#include "print/XlsxExport.h"
#include "reports/common/TradeHeading.h"
#include "reports/summaries/ItemSummary.h"
#include "reports/summaries/PartySummary.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Database;
struct AppContext;

// The party and item summaries' prints (SalePurchParty by document type, SalePurchItems by item
// category and sub-category) and sheets.
namespace SummaryPrint {

Print::Layout partyLayout(const AppContext& ctx, const TradePrint::Heading& h,
                          const QDate& today = QDate::currentDate());
Print::Layout itemLayout(const AppContext& ctx, const TradePrint::Heading& h,
                         const QDate& today = QDate::currentDate());

// The party print's rows: the side's two types (TranType, TypeName), whether or not they have
// documents, each with its parties as the member "Details" (PartySummary::printFields()).
Print::ReportData partyRows(const PartySummary& query, const PartySummary::Run& run);

// The item print's rows: the categories (CatID, CatName; the one chosen, else all but Service),
// each with its sub-categories as "level2" (SubCatID, SubCatName, CatID; the one chosen, else
// all), each with its items as "level3" (ItemSummary::fields()) from a run made without the
// category filters. Throws DbError.
Print::ReportData itemRows(const Database& db, const ItemSummary& query, const ItemSummary::Run& run,
                           const TradeFilter& filter);

// The sheets: the grid's rows (fields as the query's) and under them the totals boxes' texts
// (party: TotInv, TotGr, TotDisc, TotExc, TotFr, TotInc; items: Tot).
XlsxExport partySheet(const TradePrint::Heading& h, const QList<QVariantList>& rows,
                      const QStringList& totals, const QDate& today = QDate::currentDate());
XlsxExport itemSheet(const TradePrint::Heading& h, const QList<QVariantList>& rows, const QStringList& totals,
                     const QDate& today = QDate::currentDate());

} // namespace SummaryPrint
