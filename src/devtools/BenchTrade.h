#pragma once

#include "devtools/BenchOperations.h"
#include "reports/common/TradeFilter.h"

#include <QList>

class BenchBook;

// The benchmark's rows of the sale summary and register: the queries the windows run, each for
// a month (its first page and totals) and for the whole year.
namespace BenchTrade {

QList<BenchOperation> operations(BenchBook& book);

// The period of the month of the year's latest sale: a month as full as the book has.
TradeFilter latestMonth(BenchBook& book);

// The year's filter of the customer with the most sale invoices (from the kept party sums); no
// party when the year has none.
TradeFilter busiestCustomer(BenchBook& book);

} // namespace BenchTrade
