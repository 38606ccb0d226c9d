#pragma once

#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The kept rows (grain 0 the year, 1 a month, 2 a day) that cover a filter's period with as few
// rows as can be: the year's; or the months wholly inside the period and the days of the months
// it cuts. A table without year rows reads every month for the year.
namespace KeptPeriods {

struct Piece
{
    int grain;
    QString from, to; // the "Period" texts, both included
};

QList<Piece> of(const TradeFilter& filter, bool yearRows);
// The same for a period given by its ends (both or neither).
QList<Piece> of(const std::optional<QDate>& from, const std::optional<QDate>& to, bool yearRows);

// Each "Period" text of a piece, from its first to its last: for a read of one key's rows by
// their whole key rather than a stretch of every key's.
QStringList periods(const Piece& piece);

} // namespace KeptPeriods
