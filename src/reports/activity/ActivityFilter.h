#pragma once

#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

// The filters of the activity reports: on the sale side customers' invoices over the receivables
// rows, on the purchase side vendors' bills over the payables rows.

struct ActivityFilter
{
    std::optional<qint64> party;     // the party's account code
    std::optional<qint64> employee;  // EmpID
    std::optional<qint64> partyType; // Level2ID: the first five digits of the party's code
    std::optional<QDate> from, to;   // whole days, both or neither

    bool hasPeriod() const { return from.has_value() && to.has_value(); }
};

namespace ActivitySql {

// The table of the side's rows (AgingDr / AgingCr) and of its kept invoices (OpenItemsDr / Cr).
QString rows(TradeSide side);
QString kept(TradeSide side);
// The kept sums of its rows per year and party (OpenItemsPartyDr / Cr).
QString keptByParty(TradeSide side);
// The kept sums of its rows per year, party (purchase: and document employee) and month or day
// (OpenItemsPeriodDr / Cr).
QString keptByPeriod(TradeSide side);

// " AND ..." for the party and the party type on the column `party`; values appended.
QString partyConditions(const ActivityFilter& f, const QString& party, QVariantList& params);
// " AND column >= ? AND column <= ?" when the filter has a period.
QString periodCondition(const ActivityFilter& f, const QString& column, QVariantList& params);

// A sum rounded to whole cents.
double cents(double v);

} // namespace ActivitySql
