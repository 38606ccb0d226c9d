#pragma once

#include "data/Recordset.h"
#include "print/ReportData.h"

class Database;
struct BatchSelection;

// The voucher query: each document's header with its non-zero ledger lines, debits first, largest
// first, then credits, largest first (an empty side after every amount). The rows are flat, one per line (a
// document without such a line gives one row with empty line fields); report() turns them into headers with
// their lines under "childcmd".
namespace VoucherQuery {

// The one document tranNo.
Recordset one(const Database& db, const QString& currencyName, qint64 tranNo);
// The documents a batch print selects, in DocNo order.
Recordset batch(const Database& db, const QString& currencyName, const BatchSelection& selection);

Print::ReportData report(const Recordset& rows);

} // namespace VoucherQuery
