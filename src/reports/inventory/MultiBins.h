#pragma once

#include "print/ReportData.h"
#include "reports/common/LedgerPeriod.h"

#include <QDate>
#include <QVariant>

class Database;

// The data of the multiple item ledgers print: one flat row per printed stock line, in item,
// date and FlowId order, each with its item's columns (ItemCode, ItemName, InvName, OpBalance,
// ClBalance) and its own (FlowId, TranNo, TranDate, TranRefShort, Text1, StockIn, StockOut,
// Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Balance, LocationName), Balance being the
// stored running balance. An item without printed lines has one row whose line columns are null
// (FlowId among them). Lines of cancelled documents, of types that do not move stock and at a
// location that is not in StockLocation are not printed; the last still count in the balances.
namespace MultiBins {

struct Selection
{
    enum class Kind { All, Category, SubCategory, Range };
    Kind kind = Kind::All;
    QVariant catId;
    QVariant subCatId;
    QString codeFrom, codeTo; // Range, both included, compared as text
};

using Period = LedgerPeriod;

inline const QString LineKey = QStringLiteral("FlowId");

// Every chosen item but those of category Service is listed, also one without lines. The
// balances come from the kept sums; the lines are read as the print asks for them, each item's a
// page of `pageLines` at a time, so a year's lines are never held. Throws DbError.
Print::ReportData data(const Database& db, int fyid, const QString& invMove, const Selection& selection,
                       const Period& period, int pageLines = 5000);

} // namespace MultiBins
